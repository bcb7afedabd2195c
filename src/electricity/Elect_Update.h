#pragma once
// Elect_Update: the circuit core. It finds the closed circuits among the
// electrical apparatus on the bench: a scan of the bench, the pruning of
// open, broken and dangling parts, and the grouping of the survivors into
// circuits of at least four elements, each marked with a fresh `huiUID`;
// then, per circuit, the branch tables, their solving and the passes for
// diodes, coils, capacitors and gates, and the results to the elements.
// One core exists per run (the GPU root makes it in the electricity
// categories and calls step_enterFrame on every frame).

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "electricity/ElecBranchTable.h"
#include "electricity/ElecComp.h"
#include "electricity/ElecCore.h"
#include "electricity/IElecBench.h"
#include "electricity/IElecWire.h"

namespace electricity {

class Elect_Update {
 public:
  using List = ElecComp::List;
  // Fewer survivors than this form no circuit, and a group smaller than
  // this is dropped.
  static constexpr std::size_t kMinCircuit = 4;
  // A gate's input and output resistance.
  static constexpr double kGateResistance = 0.000001;
  // A capacitor's resistance while the first pass finds its voltage.
  static constexpr double kCapacitorResistance = 1000000;
  // The circuit id of a pruned wire.
  static constexpr const char* kPrunedWireUID = "0";
  // A capacitor's resistance from the end of the first pass on, while it
  // charges.
  static constexpr double kChargingResistance = 0.1;
  // An oscillating capacitor–coil pair: the coil's branch and the coil.
  static constexpr double kOscillatingCoilBranch = 3, kOscillatingCoilResistance = 1;
  // Diode corrections restart the pass at most this many times per diode
  // of all circuits; after that the last solve is delivered as it stands
  // (the diodes keep the state it was found with), so that diodes whose
  // currents keep turning each other over cannot hold the frame.
  static constexpr int kDiodeRestartsPerDiode = 2;

  explicit Elect_Update(std::shared_ptr<IElecBench> bodyView) : bodyView(std::move(bodyView)) {}

  // The frame handler: counts the frame, reads every bench element's
  // `loop` and calls its loopHandle(), and examines everything once when
  // any `loop` was set.
  void step_enterFrame();
  int timeInd() const { return _timeInd; }
  // A full examination: scan, prune, group. The element is not used.
  void checkAllChanged(ElecComp* changed = nullptr);
  // Clears every element's damage and examines again.
  void repairAll();
  // True exactly when the item is a wire (implements IElecWire).
  template <class T>
  static bool checkIsWire(const T* item) {
    return dynamic_cast<const IElecWire*>(item) != nullptr;
  }
  // The wires of the last examination, grouped by wire-to-wire contact.
  std::vector<List> getAllGroupLinkWire() const;
  // Has no effect.
  void update_res(const std::any&) {}
  // Re-solves the circuit of `changed` after its Power (V) changed, with
  // the tables of the last examination: the circuits' coils up to and in
  // that circuit are switched on (`hasSetCoilPower` true: their Power
  // behind minResistance) or off (no source, maxResistance). An element in
  // no circuit solves nothing. The composites then hear caculateOver().
  void update_power(ElecComp* changed, bool hasSetCoilPower = false);

  // Steps of the examination: the scan, and preparation, pruning and
  // grouping.
  void getAll_comp();
  void cacu();
  // Discovery once more on a fresh scan, as the gates' second pass needs
  // it (the caller clears isFir_cacu first): the composite set, the circuit
  // elements and the circuits are emptied, then getAll_comp and cacu.
  void cacuAgain();

  std::shared_ptr<IElecBench> bodyView;
  // A copy of the circuit elements right after pruning; none before the
  // first examination.
  std::optional<List> effectiveAllElecs;
  // The last scan found a composite.
  bool hasZuhe = false;
  // Set at the start of every full examination; the branch-table pass
  // clears it at the end of its first pass.
  bool isFir_cacu = false;
  // The one solver, reused for every circuit.
  ElecCore eleCore;

  // Bench elements of the last scan, in scan order.
  const List& staCompArr() const { return *staCompArr_; }
  // The working list of circuit elements (pruning and grouping consume it).
  const List& allCompArr() const { return *allCompArr_; }
  // The circuits of the last examination.
  const std::vector<List>& huiArr() const { return huiArr_; }
  const List& zuheCompArr() const { return zuheCompArr_; }
  const List& elecAndArr() const { return elecAndArr_; }
  const List& delWireArr() const { return delWireArr_; }
  const List& delCompArr() const { return delCompArr_; }
  const List& CapacitanceArr() const { return CapacitanceArr_; }
  // Per circuit, in circuit order, its node and branch tables.
  const std::vector<ElecBranchTable>& node_branch_arr() const { return node_branch_arr_; }

 private:
  void cacu_AllElecComp();
  void clear_up() { zuheCompArr_.clear(); }
  // One visit of the pruning; true when it pruned (and so must start over).
  bool suojianOnce();
  void suojian();
  void afterPruning();
  void cac_huilu();
  // The branch tables, their solving (eleCore) and the result passes over
  // the circuits found: the last step of an examination. It ends the first
  // pass and, with gates on the bench, runs their second pass.
  void caculate_huiArr();
  // Solves one circuit's tables and runs its passes: diodes, coils, then
  // the results (held back from a capacitor's circuit in the first pass).
  void cacu_node_branch(std::size_t table);
  // Marks an oscillating capacitor–coil pair: one capacitor, one coil and
  // no other source in the table.
  void fresh_isDianCiZhenDang(ElecBranchTable& table);
  int diodeCount() const;
  bool inCircuit(const ElecComp* e) const;
  bool hasLiveConnection(const Bindinger* c) const;
  int validWires(const Bindinger* c) const;
  void prune(std::size_t index);
  // Takes a wire out that a switch or gate cuts off; it counts as a pruned
  // element, not a pruned wire.
  void dropWire(ElecComp* wire);
  bool pruneGate(ElecComp& gate, bool isAnd);

  // Shared with the elements through allCompArrT and staCompArrT.
  std::shared_ptr<List> staCompArr_ = std::make_shared<List>();
  std::shared_ptr<List> allCompArr_ = std::make_shared<List>();
  List zuheCompArr_;  // the composite set, in the order met
  List elecAndArr_;   // the gate set, in the order met
  List delWireArr_, delCompArr_, CapacitanceArr_;
  std::vector<const Bindinger*> suojian_delBindingerArr_;
  std::vector<List> huiArr_;
  std::vector<ElecBranchTable> node_branch_arr_;
  // Nesting of passes and re-solves, diode restarts still allowed, and a
  // diode correction asking the pass to start over.
  int passDepth_ = 0;
  int restartsLeft_ = 0;
  bool restartAsked_ = false;
  int _timeInd = 0;
};

}  // namespace electricity
