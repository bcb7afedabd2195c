#pragma once
// ElecBranchTable: the node table and branch table of one circuit, the rows
// the nodal solver is given. Nodes are numbered 0, 1, 2, ... per circuit;
// each branch is one element (a gate yields one per joined connector) with
// its resistance (Ω) and source voltage (V, raising its start node above its
// end node). The circuit core keeps one per circuit until the next full
// examination, and a source change re-solves its records in place.

#include <memory>
#include <vector>

#include "electricity/ElecComp.h"

namespace electricity {

class Bindinger;

class ElecBranchTable {
 public:
  using List = ElecComp::List;

  struct Node {
    // The connector that stands for the node; `body` keeps its owner.
    Bindinger* bindinger = nullptr;
    std::shared_ptr<ElecComp> body;
    int number = 0;
    // Made for a connector only wires of the circuit reach (a two-way
    // switch's idle terminal, a pruned element's terminal, a junction of
    // wire ends alone).
    bool isWire = false;
  };

  struct Branch {
    int branchFlag = 0;
    int startNodeFlag = 0, endNodeFlag = 0;
    double resistance = 0;      // Ω
    double voltageSource = 0;   // V
    double currentSource = 0;   // A, always 0
    std::shared_ptr<ElecComp> elecComp;
  };

  // Every wire and closed switch, and a source whose resistance is not
  // above 0.
  static constexpr double kWireResistance = 0.000001;
  static constexpr double kVoltmeterResistance = 1000000;
  // The multimeter by mode: voltmeter, ammeter, ohmmeter (with its source).
  static constexpr double kMeterResistance[3] = {1e10, 0.000001, 0.001};
  static constexpr double kOhmmeterSource = 0.001;

  // The tables of one circuit (in circuit order); `pruned` are the elements
  // pruned in the same examination, whose terminals may still join wires.
  static ElecBranchTable make(const List& circuit, const List& pruned);

  std::vector<Node> nodeArr;
  std::vector<Branch> branchArr;

 private:
  void createNode(const List& circuit, const List& pruned);
  void createBranch(const List& circuit);
  // The node of a terminal's connector; -1 when it has none.
  int getFNum(const Bindinger* c, bool wireEnd) const;
  const Node* nodeOf(const Bindinger* c) const;
  void addNode(Bindinger* c, const std::shared_ptr<ElecComp>& body, bool isWire);
  void addBranch(const std::shared_ptr<ElecComp>& e, const Bindinger* from, const Bindinger* to,
                 double resistance, double source, bool wire);
};

}  // namespace electricity
