#pragma once
// ElecTerminals: how the circuit core reads an element's terminals and
// kind: its connectors in the order the branches use (the first is a
// branch's start), whether it qualifies as a bench element, and which
// elements count as wires.

#include <vector>

#include "electricity/ElecComp.h"

namespace electricity {

class ElecTerminals {
 public:
  // The element's connectors, in order, by kind (terminals without a
  // connector are left out; a kind whose terminals are incomplete has none).
  static std::vector<Bindinger*> connectors(ElecComp& e);
  // The connector of the terminal in `member`, or null.
  static Bindinger* connector(ElecComp& e, const char* member);
  // Has both terminals of one of the pairs h1_mc/h2_mc, bposter0/bposter1,
  // slidPoster0/slidPoster1, lightPoster0/lightPoster1.
  static bool hasTerminalPair(ElecComp& e);
  // An IElecWire.
  static bool isLineWire(const ElecComp* e);
  // An IElecWire or a BaseElecWire: a wire for grouping, nodes and gates.
  static bool isWire(const ElecComp* e);
  static bool isKind(const ElecComp& e, std::initializer_list<const char*> kinds);
  // A part of a student power supply that is its "bposter0" part, while
  // the supply's power_mode is 1: the supply to stop or start, else null.
  static ElecComp* drivenStudentSupply(ElecComp& e);
};

}  // namespace electricity
