/*
 * Turns a circuit's elements into numbered nodes and the branches between them, each with a
 * resistance and a source. make() runs createNode() first, because createBranch() looks both ends
 * up in nodeArr and a branch with an unknown end is dropped. Joined connectors find a common node
 * through their friend lists: a wire end takes the number of the terminal it sits on, so wires
 * clipped onto one terminal get the same number.
 */
#include "electricity/ElecBranchTable.h"

#include <algorithm>

#include "electricity/Bindinger.h"
#include "electricity/ElecTerminals.h"

namespace electricity {

using T = ElecTerminals;

namespace {
// The wire must be in this circuit's own list; wires of other circuits on the same connector do
// not count.
bool isWireOf(const ElecBranchTable::List& circuit, const ElecComp* e) {
  return T::isWire(e) &&
         std::any_of(circuit.begin(), circuit.end(), [e](const auto& x) { return x.get() == e; });
}

// A two-way switch's terminal that its throw leaves idle, or null.
Bindinger* idleConnector(ElecComp& e) {
  // Type 1 joins bposter0 and bposter1, type 2 joins bposter1 and bposter2, matching
  // createBranch(); for another type no terminal is singled out.
  if (!T::isKind(e, {"ElecSinglePloeDoubleThrowSwitch"})) return nullptr;
  if (e.type == 1) return T::connector(e, "bposter2");
  if (e.type == 2) return T::connector(e, "bposter0");
  return nullptr;
}

bool isGate(const ElecComp& e) { return T::isKind(e, {"ElecAnd", "ElecOr"}); }
}  // namespace

ElecBranchTable ElecBranchTable::make(const List& circuit, const List& pruned) {
  ElecBranchTable table;
  table.createNode(circuit, pruned);
  table.createBranch(circuit);
  return table;
}

// The result points into nodeArr, so it has to be used before the next addNode().
const ElecBranchTable::Node* ElecBranchTable::nodeOf(const Bindinger* c) const {
  if (!c) return nullptr;
  auto it = std::find_if(nodeArr.begin(), nodeArr.end(), [c](const Node& n) { return n.bindinger == c; });
  return it == nodeArr.end() ? nullptr : &*it;
}

// The number is the node's place in nodeArr, counted from 0; removing or reordering nodes would
// break that.
void ElecBranchTable::addNode(Bindinger* c, const std::shared_ptr<ElecComp>& body, bool isWire) {
  nodeArr.push_back(Node{c, body, int(nodeArr.size()), isWire});
}

// The passes go from element terminals to pruned ones to bare wire ends, the later ones filling in
// junctions still without a node. With the wire ends first, a terminal would get a second node for
// the same junction.
void ElecBranchTable::createNode(const List& circuit, const List& pruned) {
  for (const auto& e : circuit) {
    if (T::isWire(e.get())) continue;
    if (isGate(*e)) {
      // The gate's inside: each joined terminal, then the internal connector.
      if (Bindinger* internal = T::connector(*e, "bposter3")) {
        for (Bindinger* f : internal->friendPostersArr)
          if (f) addNode(f, e, false);
        addNode(internal, e, false);
      }
      continue;
    }
    Bindinger* idle = idleConnector(*e);
    for (Bindinger* c : T::connectors(*e))
      if (c != idle) addNode(c, e, false);
    if (!idle) continue;
    auto w = std::find_if(idle->friendPostersArr.begin(), idle->friendPostersArr.end(),
                          [&](const Bindinger* f) { return f && isWireOf(circuit, f->body); });
    if (w == idle->friendPostersArr.end()) continue;
    const Bindinger* end = *w;
    // The idle terminal gets a node just when its junction has none yet; otherwise one junction
    // would carry two numbers.
    const bool known = nodeOf(end) || std::any_of(end->friendPostersArr.begin(), end->friendPostersArr.end(),
                                                  [this](const Bindinger* f) { return nodeOf(f); });
    if (!known) addNode(idle, e, true);
  }
  // A pruned element's terminal where wires of this circuit still meet.
  for (const auto& e : pruned)
    for (Bindinger* c : T::connectors(*e)) {
      if (nodeOf(c)) continue;
      if (std::any_of(c->friendPostersArr.begin(), c->friendPostersArr.end(),
                      [&](const Bindinger* f) { return f && isWireOf(circuit, f->body); }))
        addNode(c, e, true);
    }
  // Wire ends that meet only one another (or sit on a terminal outside
  // every list) would have no node: the first such end stands for the
  // junction, and the other ends there find it through their friend lists.
  for (const auto& e : circuit) {
    if (!T::isWire(e.get())) continue;
    for (Bindinger* end : T::connectors(*e))
      if (getFNum(end, true) < 0) addNode(end, e, true);
  }
}

// A wire end tries its terminal, then its own node, then its friends' nodes. If two loose ends A
// and B meet and A was given node 5, B returns 5 through its friend A.
int ElecBranchTable::getFNum(const Bindinger* c, bool wireEnd) const {
  if (!c) return -1;
  if (!wireEnd) {
    const Node* n = nodeOf(c);
    return n ? n->number : -1;
  }
  // A wire end is the terminal it sits on: its first friend that is not a
  // wire.
  const auto& friends = c->friendPostersArr;
  auto t = std::find_if(friends.begin(), friends.end(), [](const Bindinger* f) { return f && !T::isWire(f->body); });
  if (t != friends.end())
    if (const Node* n = nodeOf(*t)) return n->number;
  if (const Node* n = nodeOf(c)) return n->number;
  for (const Bindinger* f : friends)
    if (const Node* n = nodeOf(f)) return n->number;
  return -1;
}

void ElecBranchTable::addBranch(const std::shared_ptr<ElecComp>& e, const Bindinger* from, const Bindinger* to,
                                double resistance, double source, bool wire) {
  const int start = getFNum(from, wire), end = getFNum(to, wire);
  // A terminal with no node (an unclipped one) makes no branch.
  if (start < 0 || end < 0) return;
  // Dropped branches use up no number, so numbers match positions. Two ends on one node still make
  // a branch.
  branchArr.push_back(Branch{int(branchArr.size()), start, end, resistance, source, 0, e});
}

void ElecBranchTable::createBranch(const List& circuit) {
  for (const auto& e : circuit) {
    ElecComp& x = *e;
    auto between = [&](const char* a, const char* b, double resistance, double source, bool wire = false) {
      addBranch(e, T::connector(x, a), T::connector(x, b), resistance, source, wire);
    };
    if (T::isLineWire(&x)) {
      between("h1_mc", "h2_mc", kWireResistance, 0, true);
    } else if (T::isKind(x, {"BaseElecWire"})) {
      between("bposter0", "bposter1", kWireResistance, 0, true);
    } else if (T::isKind(x, {"DryBattery", "BatteryHolder", "Battery", "ElecPower"})) {
      // A source with no resistance of its own gets the wire's value instead of 0.
      between("bposter0", "bposter1", x.Resistance > 0 ? x.Resistance : kWireResistance, x.Power);
    } else if (T::isKind(x, {"ElecLampHolder", "ElecLamp"})) {
      between("lightPoster0", "lightPoster1", x.myR, 0);
    } else if (T::isKind(x, {"ElecVoltmeter"})) {
      between("bposter0", "bposter1", kVoltmeterResistance, 0);
    } else if (T::isKind(x, {"ElecSinglePloeSingleThrowSwitch"})) {
      between("bposter0", "bposter1", kWireResistance, 0);
    } else if (T::isKind(x, {"ElecSinglePloeDoubleThrowSwitch"})) {
      // Another type makes no branch at all, so the switch is open.
      if (x.type == 1) between("bposter0", "bposter1", kWireResistance, 0);
      if (x.type == 2) between("bposter1", "bposter2", kWireResistance, 0);
    } else if (isGate(x)) {
      // The gate becomes a star: each joined terminal has a branch to the internal connector, its
      // resistance picked by the terminal's name. createNode() gave both ends nodes of their own,
      // so the plain lookup finds them.
      Bindinger* internal = T::connector(x, "bposter3");
      if (!internal) continue;
      for (const Bindinger* f : internal->friendPostersArr) {
        if (!f) continue;
        const double r = f->name == "bposter0"   ? x.resistance0
                         : f->name == "bposter1" ? x.resistance1
                         : f->name == "bposter2" ? x.resistance2
                                                 : kWireResistance;
        addBranch(e, f, internal, r, 0, false);
      }
    } else if (T::isKind(x, {"UniversalMetre"})) {
      // A mode outside 0–2 reads as the voltmeter, the one that draws no
      // current.
      const int mode = x.mode >= 0 && x.mode <= 2 ? x.mode : 0;
      // Mode 7, for instance, has become 0 and has no source; just mode 2 adds one.
      between("bposter0", "bposter1", kMeterResistance[mode], mode == 2 ? kOhmmeterSource : 0);
    } else {
      between("bposter0", "bposter1", x.Resistance, x.Power);
    }
  }
}

}  // namespace electricity
