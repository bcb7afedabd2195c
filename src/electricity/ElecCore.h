#pragma once
// ElecCore: solves one linear resistive network by nodal analysis. The
// network is a table of branches (rows), each joining a start node to an end
// node with a resistance (ohms), a voltage source (volts, raising the start
// node above the end node) and a current source (amperes, start to end):
// Ib = (Ub − Us) / R + Is, with Ub the start node's voltage minus the end
// node's. The circuit core keeps one instance and feeds it one circuit at a
// time: clear, setHead, appendRow per branch, calcCircuit.

#include <array>
#include <optional>
#include <vector>

namespace electricity {

class ElecCore {
 public:
  // One row: branchFlag (carried, unused), start node, end node,
  // resistance, voltage source, current source.
  using Row = std::array<double, 6>;

  // The answer of a solve; new on every solve and the caller's.
  struct Result {
    // Node voltages (V) in the order of allNotes(); the last, the reference
    // node's, is 0.
    std::vector<double> Un;
    // Branch voltages (V) and currents (A), in row order.
    std::vector<double> Ub, Ib;
  };

  // Node and branch counts to 0; the rows are emptied in place.
  void clear();
  // Announces the branch count b: a solve uses the first b rows.
  void setHead(int branchNum);
  void appendRow(double branchFlag_, double startNodeFlag_, double endNodeFlag_, double resistance_,
                 double voltageSource_, double currentSource_);

  // The node voltages, branch voltages and branch currents, or none when
  // the table has no branch or cannot be solved: fewer rows than announced,
  // a node number that is not a finite integer, a resistance not above 0, a
  // node with no path to the reference (the largest node number), or a
  // result that is not finite. A table stays and can be solved again.
  std::optional<Result> calcCircuit();

  const std::vector<Row>& elecRowsVector() const { return elecRowsVector_; }
  int branchNum() const { return branchNum_; }
  // Distinct node numbers of the last solve, ascending; n is their count.
  int nodeNum() const { return nodeNum_; }
  const std::vector<int>& allNotes() const { return allNotes_; }

  // A floating node is found from the branches themselves. Beyond that, Gn
  // is taken as singular when an elimination pivot falls below this
  // fraction of the largest element of its column: rounding then owns the
  // pivot (a part joined to the rest by 1e-10 S only, behind 1e6 S wires,
  // is 1e-16), while the smallest true ratio of the lab's circuits, a
  // 1e6 Ω voltmeter as the one link behind a 1e-6 Ω wire, is 1e-12.
  static constexpr double kSingularPivot = 1e-13;
  // Rounds of iterative refinement after the first solve. The residual is
  // summed branch by branch, so a 1e-6 Ω wire's current (its drop being
  // a few 1e-7 of node voltages of volts) keeps the digits the node
  // voltages alone could not hold; two rounds reach rounding level.
  static constexpr int kRefinements = 2;

 private:
  bool fresh_allNotes();

  std::vector<Row> elecRowsVector_;
  int branchNum_ = 0;
  int nodeNum_ = 0;
  std::vector<int> allNotes_;
};

}  // namespace electricity
