/*
 * Finds the circuits on the bench, solves them and hands voltages and currents to their elements.
 * A full examination lists the elements, prunes dead ends, splits the rest into circuits and then
 * builds and solves one table per circuit. These steps pass their results on through shared member
 * lists, so their order is fixed. A diode that turns makes the solving start over, and a bench
 * with gates is examined a second time using the voltages of the first. A source change takes a
 * shorter way and re-solves one table already built.
 */
#include "electricity/Elect_Update.h"

#include <algorithm>
#include <cmath>

#include "electricity/Bindinger.h"
#include "electricity/ElecTerminals.h"
#include "utils/UIDUtil.h"

namespace electricity {

using T = ElecTerminals;

namespace {
bool contains(const ElecComp::List& list, const ElecComp* e) {
  return std::any_of(list.begin(), list.end(), [e](const auto& x) { return x.get() == e; });
}

void zeroResults(ElecComp& e) {
  e.setWorkPower(0);
  e.setWorkElec(0);
  e.setWorkEnergy(0);
}
}  // namespace

// The loop flag is read before the element's own loopHandle(), so a flag raised inside that call
// counts on the next frame. However many elements ask, one examination follows, after all the
// handlers have run.
void Elect_Update::step_enterFrame() {
  ++_timeInd;
  // A copy: an element's loopHandle() may examine the bench, which refills
  // the list in place.
  const List elements = *staCompArr_;
  bool any = false;
  for (const auto& e : elements) {
    any = any || e->loop;
    e->loopHandle();
  }
  if (any) checkAllChanged();
}

void Elect_Update::checkAllChanged(ElecComp*) {
  clear_up();
  cacu_AllElecComp();
}

// Starts from nothing: the gate list is emptied and isFir_cacu is set before cacu(), because
// pruneGate() and the capacitor handling behave differently in the first pass.
void Elect_Update::cacu_AllElecComp() {
  node_branch_arr_.clear();
  elecAndArr_.clear();
  allCompArr_->clear();
  huiArr_.clear();
  getAll_comp();
  // An input that ends up in no solved circuit must read 0 when the gates compare voltages in
  // their second pass, not the value of an earlier examination. Connectors whose Un is empty stay
  // empty.
  for (const auto& e : *allCompArr_)
    for (Bindinger* c : T::connectors(*e))
      if (c->Un) c->Un = 0.0;
  isFir_cacu = true;
  cacu();
  caculate_huiArr();
}

// Repeats the discovery for the gates' second pass. It does not reset Un, empty elecAndArr_ or set
// isFir_cacu, since pruneGate() now has to compare the voltages just solved.
void Elect_Update::cacuAgain() {
  clear_up();
  allCompArr_->clear();
  huiArr_.clear();
  getAll_comp();
  cacu();
}

// Damage has to be cleared before the examination, because suojianOnce() prunes a damaged element
// outright. Elements beyond a locked one are not listed and so are not repaired.
void Elect_Update::repairAll() {
  getAll_comp();
  for (const auto& e : *allCompArr_) {
    e->isDamage = false;
    e->reContent();
  }
  cacu_AllElecComp();
}

// Walks the candidates from last to first and stops at a locked one: with A, L (locked), B, C the
// list becomes C, B. A composite enters the bench list itself, while its parts enter the circuit
// list.
void Elect_Update::getAll_comp() {
  hasZuhe = false;
  allCompArr_->clear();
  staCompArr_->clear();
  const List candidates = bodyView ? bodyView->elecComponents() : List{};
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const auto& c = *it;
    if (!c) continue;
    if (c->isLock) break;
    if (!T::hasTerminalPair(*c)) continue;
    staCompArr_->push_back(c);
    if (c->isZuHe) {
      // The composite set is not emptied by this scan, so the test keeps a composite from being
      // added again on each examination.
      if (!contains(zuheCompArr_, c.get())) zuheCompArr_.push_back(c);
      allCompArr_->insert(allCompArr_->end(), c->zuheCompArr.begin(), c->zuheCompArr.end());
      hasZuhe = true;
    } else {
      allCompArr_->push_back(c);
    }
  }
  for (const auto& e : *staCompArr_) {
    e->allCompArrT = allCompArr_;
    e->staCompArrT = staCompArr_;
  }
}

// Brings the elements to a resting state before pruning: supplies are stopped, capacitors lose
// their recorded voltage and nothing is valid. afterPruning() restarts and validates the
// survivors.
void Elect_Update::cacu() {
  for (const auto& e : *allCompArr_) {
    if (ElecComp* supply = T::drivenStudentSupply(*e)) supply->stop_jp();
    if (T::isKind(*e, {"Capacitance"})) {
      e->stopCharge();
      e->Vu = 0;
      e->has_set_Vu = false;
    }
    e->valid = false;
  }
  delWireArr_.clear();
  delCompArr_.clear();
  CapacitanceArr_.clear();
  suojian_delBindingerArr_.clear();
  suojian();
  afterPruning();
}

// Meaningful while pruning runs: the list shrinks with each removal, and cac_huilu() later empties
// it.
bool Elect_Update::inCircuit(const ElecComp* e) const { return contains(*allCompArr_, e); }

// A friend counts while its owner is still listed, so removing one element can leave its neighbour
// without a live connection and make it the next to go.
bool Elect_Update::hasLiveConnection(const Bindinger* c) const {
  if (!c) return false;
  return std::any_of(c->friendPostersArr.begin(), c->friendPostersArr.end(),
                     [this](const Bindinger* f) { return f && inCircuit(f->body); });
}

// Counts wire ends, not distinct wires: a wire with both ends on this connector counts as 2.
int Elect_Update::validWires(const Bindinger* c) const {
  if (!c) return 0;
  return int(
      std::count_if(c->friendPostersArr.begin(), c->friendPostersArr.end(),
                    [this](const Bindinger* f) { return f && T::isWire(f->body) && inCircuit(f->body); }));
}

// Removes the element at `index` and files it as a pruned wire or element.
void Elect_Update::prune(std::size_t index) {
  // The handle is copied before the erase, which may otherwise release the element.
  auto e = (*allCompArr_)[index];
  allCompArr_->erase(allCompArr_->begin() + std::ptrdiff_t(index));
  (T::isWire(e.get()) ? delWireArr_ : delCompArr_).push_back(e);
}

// Files the wire with the pruned elements, not with delWireArr_, so afterPruning() gives it
// setDef() and the table builder receives it among the pruned. A wire no longer listed is ignored.
void Elect_Update::dropWire(ElecComp* wire) {
  auto it =
      std::find_if(allCompArr_->begin(), allCompArr_->end(), [wire](auto& x) { return x.get() == wire; });
  if (it == allCompArr_->end()) return;
  delCompArr_.push_back(*it);
  allCompArr_->erase(it);
}

// Repeats until a scan removes nothing. A scan that returns true has shortened the list, so the
// loop ends.
void Elect_Update::suojian() {
  while (suojianOnce()) {
  }
}

// Removes at most one element or wire and returns at once, since a removal shifts the indices, may
// release `e` and can change the verdict on elements already passed.
bool Elect_Update::suojianOnce() {
  for (std::size_t i = 0; i < allCompArr_->size(); ++i) {
    ElecComp& e = *(*allCompArr_)[i];
    bool pruned = e.isDamage || e.isBreak;
    if (!pruned && T::isLineWire(&e)) {
      Bindinger* a = T::connector(e, "h1_mc");
      Bindinger* b = T::connector(e, "h2_mc");
      pruned = !e.poster("h1_mc") || !e.poster("h2_mc") || !hasLiveConnection(a) || !hasLiveConnection(b);
      if (!pruned) {
        auto firstTerminal = [](const Bindinger* end) -> const Bindinger* {
          for (const Bindinger* f : end->friendPostersArr)
            if (f && !T::isWire(f->body)) return f;
          return nullptr;
        };
        const Bindinger* ta = firstTerminal(a);
        // A wire with both ends on the same terminal connects nothing, for example both on a
        // lamp's lightPoster0. The null test matters because two ends that meet just wires would
        // otherwise compare equal and be pruned.
        pruned = ta && ta == firstTerminal(b);
      }
    } else if (!pruned &&
               T::isKind(e, {"BaseElecWire", "DryBattery", "BatteryHolder", "Battery", "ElecPower"})) {
      // For these kinds a missing terminal is no ground for pruning, but a terminal that has no
      // connector or no live friend is. The lamps below are also pruned when a terminal is
      // missing.
      for (const char* m : {"bposter0", "bposter1"})
        if (e.poster(m) && !hasLiveConnection(T::connector(e, m))) pruned = true;
    } else if (!pruned && T::isKind(e, {"ElecLampHolder", "ElecLamp"})) {
      pruned = !e.poster("lightPoster0") || !e.poster("lightPoster1") ||
               !hasLiveConnection(T::connector(e, "lightPoster0")) ||
               !hasLiveConnection(T::connector(e, "lightPoster1"));
    } else if (!pruned && T::isKind(e, {"ElecSinglePloeDoubleThrowSwitch"})) {
      if (e.type == 0) {
        pruned = true;
      } else if (e.type == 1 || e.type == 2) {
        // The idle terminal is bposter2 for type 1 and bposter0 for type 2. A single line wire
        // there leads nowhere and is dropped, while two or more stay, because they may conduct to
        // each other through the connector.
        const Bindinger* idle = T::connector(e, e.type == 1 ? "bposter2" : "bposter0");
        if (idle && std::find(suojian_delBindingerArr_.begin(), suojian_delBindingerArr_.end(), idle) ==
                        suojian_delBindingerArr_.end()) {
          std::vector<ElecComp*> wires;
          for (const Bindinger* f : idle->friendPostersArr)
            if (f && T::isLineWire(f->body) && inCircuit(f->body) &&
                std::find(wires.begin(), wires.end(), f->body) == wires.end())
              wires.push_back(f->body);
          if (wires.size() == 1) {
            dropWire(wires.front());
            suojian_delBindingerArr_.push_back(idle);
            return true;
          }
        }
      }
    } else if (!pruned && T::isKind(e, {"ElecAnd", "ElecOr"})) {
      // pruneGate() can drop a wire without condemning the gate. The changed size reveals this,
      // and the scan must restart because the indices have moved.
      const std::size_t before = allCompArr_->size();
      pruned = pruneGate(e, T::isKind(e, {"ElecAnd"}));
      if (!pruned && allCompArr_->size() != before) return true;  // the gate dropped a wire
    } else if (!pruned) {
      for (const char* m : {"bposter0", "bposter1"})
        if (e.poster(m) && !hasLiveConnection(T::connector(e, m))) pruned = true;
    }
    if (pruned) {
      prune(i);
      return true;
    }
  }
  return false;
}

// Returns true when the gate itself must go. It goes in either pass when no wire is left on its
// output, but missing input wires condemn it in the first pass alone, since in the second the gate
// may have dropped an input wire itself.
bool Elect_Update::pruneGate(ElecComp& gate, bool isAnd) {
  Bindinger* in0 = T::connector(gate, "bposter0");
  Bindinger* in1 = T::connector(gate, "bposter1");
  Bindinger* out = T::connector(gate, "bposter2");
  const int n0 = validWires(in0), n1 = validWires(in1), n2 = validWires(out);
  if (n2 == 0) return true;
  Bindinger* internal = T::connector(gate, "bposter3");
  if (isFir_cacu) {
    // With a wire on one input and none on the other, an AND is pruned and an OR stays.
    if (isAnd ? (n0 == 0 || n1 == 0) : (n0 == 0 && n1 == 0)) return true;
    gate.resistance0 = gate.resistance1 = gate.resistance2 = kGateResistance;
    if (internal) {
      // The internal connector's friends are rebuilt from scratch, leaving out an input without
      // wires. The second pass relies on this list to tell whether an input has already been
      // detached.
      internal->friendPostersArr.clear();
      for (auto [c, n] : {std::pair{in0, n0}, std::pair{in1, n1}, std::pair{out, n2}})
        if (n > 0) internal->friendPostersArr.push_back(c);
    }
    auto self =
        std::find_if(allCompArr_->begin(), allCompArr_->end(), [&](auto& x) { return x.get() == &gate; });
    // The scan restarts after each removal and meets the same gate again, so it must be listed
    // once only.
    if (!contains(elecAndArr_, &gate)) elecAndArr_.push_back(*self);
    return false;
  }
  if (!isAnd && (n0 == 0 || n1 == 0)) return false;
  if (!in0 || !in1 || !internal) return false;
  const double u0 = in0->Un.value_or(0), u1 = in1->Un.value_or(0);
  // Equal voltages, with an unset one counting as 0, leave both inputs attached.
  if (u0 == u1) return false;
  Bindinger* higher = u0 > u1 ? in0 : in1;
  auto& friends = internal->friendPostersArr;
  auto it = std::find(friends.begin(), friends.end(), higher);
  // The higher input is missing here once an earlier scan has detached it. Stopping then keeps the
  // repeated scans from cutting the gate a second time.
  if (it == friends.end()) return false;
  friends.erase(it);
  // The wire goes when it is the last one on that input. With several, the connector may be a
  // junction for other current, so the wires stay and just the internal link is cut.
  if (validWires(higher) == 1) {
    for (Bindinger* f : higher->friendPostersArr)
      if (f && T::isWire(f->body) && inCircuit(f->body)) {
        dropWire(f->body);
        break;
      }
  }
  return false;
}

void Elect_Update::afterPruning() {
  // Copied now because cac_huilu() takes allCompArr_ apart, while getAllGroupLinkWire() needs the
  // survivors afterwards.
  effectiveAllElecs = *allCompArr_;
  for (const auto& w : delWireArr_) {
    zeroResults(*w);
    w->setWorkPowerDel(0);
    w->setWorkElecDel(0);
    w->caculateOver();
    w->huiUID = std::string(kPrunedWireUID);
  }
  for (const auto& e : delCompArr_) {
    const bool coil = T::isKind(*e, {"SimpleCoilSkin"});
    // The coil goes back to its switched-off state, without a source and at maxResistance, so that
    // its voltage is measured afresh when it next joins a circuit.
    if (coil) {
      e->power12 = 0;
      e->hasSetCoilPower = false;
      e->Resistance = e->maxResistance;
    }
    zeroResults(*e);
    e->setDef();
    if (e->isDianCiZhenDang) {
      e->isDianCiZhenDang = false;
      if (coil) e->Resistance = e->maxResistance;
    }
    if (e->isZuHe) {
      for (const auto& part : e->zuheCompArr) {
        zeroResults(*part);
        part->caculateOver();
      }
      e->caculateBranchOver();
    }
  }
  // Too few elements are left for a circuit. The composites are still notified, but the survivors
  // stay invalid, the supplies stay stopped and huiArr_ receives nothing.
  if (allCompArr_->size() < kMinCircuit) {
    for (const auto& z : zuheCompArr_) {
      z->caculateBranchOver();
      z->caculateOver();
    }
    return;
  }
  for (const auto& e : *allCompArr_) {
    e->valid = true;
    if (ElecComp* supply = T::drivenStudentSupply(*e)) supply->start_jp();
    if (T::isKind(*e, {"Capacitance"})) {
      e->Resistance = kCapacitorResistance;
      CapacitanceArr_.push_back(e);
    }
  }
  cac_huilu();
}

// Splits the survivors into connected groups by a breadth-first walk from the last element of the
// list. An element leaves allCompArr_ when it is queued, so it joins one circuit only, and the
// list is empty at the end.
void Elect_Update::cac_huilu() {
  while (!allCompArr_->empty()) {
    const List copy = *allCompArr_;
    List circuit, queue{allCompArr_->back()};
    allCompArr_->pop_back();
    while (!queue.empty()) {
      auto e = queue.front();
      queue.erase(queue.begin());
      circuit.push_back(e);
      const Bindinger* idle = nullptr;
      if (T::isKind(*e, {"ElecSinglePloeDoubleThrowSwitch"}) && (e->type == 1 || e->type == 2))
        idle = T::connector(*e, e->type == 1 ? "bposter2" : "bposter0");
      for (const Bindinger* c : T::connectors(*e)) {
        // The walk does not leave a switch through its idle terminal, so what is joined there has
        // to be reached from elsewhere.
        if (c == idle) continue;
        for (const Bindinger* f : c->friendPostersArr) {
          if (!f || contains(circuit, f->body) || contains(queue, f->body)) continue;
          auto n = std::find_if(copy.begin(), copy.end(), [f](auto& x) { return x.get() == f->body; });
          if (n == copy.end()) continue;
          std::erase(*allCompArr_, *n);
          queue.push_back(*n);
        }
      }
    }
    // A group below the minimum size gets no new id and no table.
    if (circuit.size() < kMinCircuit) continue;
    const std::string id = utils::UIDUtil::createUID();
    for (const auto& e : circuit) e->huiUID = id;
    huiArr_.push_back(std::move(circuit));
  }
}

// Groups the line wires that touch one another directly, without passing through other elements. A
// wire that touches no other forms a group by itself, and before the first examination the answer
// is empty.
std::vector<Elect_Update::List> Elect_Update::getAllGroupLinkWire() const {
  std::vector<List> groups;
  if (!effectiveAllElecs) return groups;
  List rest;
  for (const auto& e : *effectiveAllElecs)
    if (T::isLineWire(e.get())) rest.push_back(e);
  while (!rest.empty()) {
    List group{rest.back()};
    rest.pop_back();
    // Walked by index because the group grows during the walk; the wires appended are visited in
    // turn.
    for (std::size_t i = 0; i < group.size(); ++i)
      for (const Bindinger* c : T::connectors(*group[i]))
        for (const Bindinger* f : c->friendPostersArr) {
          auto n = std::find_if(rest.begin(), rest.end(), [f](auto& x) { return f && x.get() == f->body; });
          if (n == rest.end()) continue;
          group.push_back(*n);
          rest.erase(n);
        }
    groups.push_back(std::move(group));
  }
  return groups;
}

int Elect_Update::diodeCount() const {
  int n = 0;
  for (const auto& circuit : huiArr_)
    n += int(std::count_if(circuit.begin(), circuit.end(), [](const auto& e) { return e->isElecTwo; }));
  return n;
}

// Solves all circuits in order and starts again from the first when a diode has turned, since the
// tables must be rebuilt with its new resistance. The raised passDepth_ tells an update_power()
// called from inside to leave the restart to this loop.
void Elect_Update::caculate_huiArr() {
  ++passDepth_;
  // The budget grows with the number of diodes and bounds the restarts. Once it is used up,
  // cacu_node_branch() turns no more diodes and delivers what it has, so diodes that keep flipping
  // cannot hold the loop forever.
  restartsLeft_ = kDiodeRestartsPerDiode * diodeCount();
  for (;;) {
    restartAsked_ = false;
    node_branch_arr_.clear();
    // A copy: the elements' callbacks run inside the pass.
    const std::vector<List> circuits = huiArr_;
    for (const auto& circuit : circuits) {
      node_branch_arr_.push_back(ElecBranchTable::make(circuit, delCompArr_));
      cacu_node_branch(node_branch_arr_.size() - 1);
      if (restartAsked_) break;
    }
    if (!restartAsked_) break;
    --restartsLeft_;
  }
  --passDepth_;
  for (const auto& z : List(zuheCompArr_)) z->caculateOver();
  if (!isFir_cacu) return;
  isFir_cacu = false;
  // The first pass has recorded the capacitor voltages, so later re-solves of these tables use the
  // charging resistance. Just the branches change; the elements' own Resistance stays.
  for (auto& table : node_branch_arr_)
    for (auto& b : table.branchArr)
      if (T::isKind(*b.elecComp, {"Capacitance"})) b.resistance = kChargingResistance;
  for (const auto& c : List(CapacitanceArr_)) c->startCharge();
  if (elecAndArr_.empty()) return;
  // The gates' second pass: discovery again with the input voltages just
  // found, then the tables as a later pass.
  cacuAgain();
  // isFir_cacu is already false, so the inner call returns before this point and the recursion
  // goes one level deep.
  caculate_huiArr();
}

// Recognises a circuit with exactly one capacitor and one coil and no other element with a source.
// The coil's own Power does not count as a source. It must run before the rows are handed to the
// solver, because it changes the coil's branch resistance.
void Elect_Update::fresh_isDianCiZhenDang(ElecBranchTable& table) {
  ElecBranchTable::Branch *capacitor = nullptr, *coil = nullptr;
  int capacitors = 0, coils = 0;
  bool otherSource = false;
  for (auto& b : table.branchArr) {
    if (T::isKind(*b.elecComp, {"Capacitance"})) {
      capacitor = &b;
      ++capacitors;
    } else if (T::isKind(*b.elecComp, {"SimpleCoilSkin"})) {
      coil = &b;
      ++coils;
    } else if (b.elecComp->Power != 0) {
      otherSource = true;
    }
  }
  if (otherSource || capacitors != 1 || coils != 1) return;
  capacitor->elecComp->isDianCiZhenDang = true;
  coil->elecComp->isDianCiZhenDang = true;
  coil->resistance = kOscillatingCoilBranch;
  coil->elecComp->Resistance = kOscillatingCoilResistance;
}

// Solves one table and delivers the results. Rows are appended in branch order, so index i means
// the same branch in the table, in `elements` and in the result. Without a result just the
// composites are notified.
void Elect_Update::cacu_node_branch(std::size_t index) {
  if (index >= node_branch_arr_.size()) return;
  ElecBranchTable& table = node_branch_arr_[index];
  eleCore.clear();
  eleCore.setHead(int(table.branchArr.size()));
  fresh_isDianCiZhenDang(table);
  for (const auto& b : table.branchArr)
    eleCore.appendRow(b.branchFlag, b.startNodeFlag, b.endNodeFlag, b.resistance, b.voltageSource,
                      b.currentSource);
  const auto result = eleCore.calcCircuit();
  // The elements by branch, held: their callbacks may examine the bench
  // again, which replaces the tables.
  List elements;
  for (const auto& b : table.branchArr) elements.push_back(b.elecComp);
  if (result) {
    const auto& notes = eleCore.allNotes();
    for (const auto& node : table.nodeArr) {
      if (!node.bindinger->Un) continue;
      // The solver's node numbers are ascending, which the binary search needs. A node that no
      // branch touches is not found and keeps its voltage.
      auto it = std::lower_bound(notes.begin(), notes.end(), node.number);
      if (it != notes.end() && *it == node.number) node.bindinger->Un = result->Un[std::size_t(it - notes.begin())];
    }

    if (restartsLeft_ > 0) {
      bool flipped = false;
      for (std::size_t i = 0; i < elements.size(); ++i) {
        ElecComp& d = *elements[i];
        if (!d.isElecTwo) continue;
        // A conducting diode with -0.2 A goes to resMax, and a blocking one with a positive
        // current goes to resMin. Zero current changes nothing.
        const double to = d.Resistance < 1 && result->Ib[i] < 0   ? d.resMax
                          : d.Resistance > 1 && result->Ib[i] > 0 ? d.resMin
                                                                  : d.Resistance;
        flipped = flipped || to != d.Resistance;
        d.Resistance = to;
      }
      // All diodes are examined before leaving, so several can turn for the price of one restart.
      // The elements get no results from this solve, which used the old resistances.
      if (flipped) {
        restartAsked_ = true;
        return;
      }
    }

    List coils;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      ElecComp& c = *elements[i];
      // A coil is first solved switched off, and the voltage across it is kept in power12. The
      // flag keeps the re-solve below from measuring it again, which would recurse without end.
      if (!T::isKind(c, {"SimpleCoilSkin"}) || c.isDianCiZhenDang || c.hasSetCoilPower) continue;
      c.power12 = result->Ub[i];
      c.hasSetCoilPower = true;
      coils.push_back(elements[i]);
    }
    // Several coils at once: each gets the re-solve a single coil gets, in
    // table order, so the circuit ends solved with all of them on (each
    // re-solve delivers; the last one's results stand).
    if (!coils.empty()) {
      for (const auto& c : coils) {
        update_power(c.get(), true);
        if (restartAsked_) return;
      }
      return;
    }

    const bool holdsCapacitor = std::any_of(elements.begin(), elements.end(),
                                            [](const auto& e) { return T::isKind(*e, {"Capacitance"}); });
    // In the first pass a circuit with a capacitor just records the voltage each capacitor settles
    // at. Its elements get no voltage or current from this solve.
    if (holdsCapacitor && isFir_cacu) {
      for (std::size_t i = 0; i < elements.size(); ++i) {
        ElecComp& c = *elements[i];
        if (!T::isKind(c, {"Capacitance"}) || c.has_set_Vu) continue;
        c.Vu = result->Ub[i];
        c.has_set_Vu = true;
      }
    } else {
      // The callbacks may replace the tables, so from here on just the held elements and the local
      // result are used. An element with several branches, such as a gate, is called once for
      // each.
      for (std::size_t i = 0; i < elements.size(); ++i) {
        ElecComp& e = *elements[i];
        const double u = result->Ub[i], current = result->Ib[i];
        e.setWorkPower(u);
        e.setWorkElec(current);
        if (T::isKind(e, {"UniversalMetre"}) && e.mode == 2)
          e.setWorkRes(current == 0 || std::isnan(current)
                           ? ElecBranchTable::kWireResistance
                           : std::abs(u / current - ElecBranchTable::kMeterResistance[2]));
      }
    }
  }
  List composites;
  for (const auto& e : elements)
    if (e->zuheBox && std::none_of(composites.begin(), composites.end(),
                                   [&](const auto& z) { return z.get() == e->zuheBox; })) {
      // The composite's own handle: it sits in the composite set.
      auto z = std::find_if(zuheCompArr_.begin(), zuheCompArr_.end(),
                            [&](const auto& x) { return x.get() == e->zuheBox; });
      if (z != zuheCompArr_.end()) composites.push_back(*z);
    }
  for (const auto& z : composites) z->caculateBranchOver();
}

// Re-solves the table that holds `changed` without a new discovery. An element in no table causes
// no solve, and just the composites are told.
void Elect_Update::update_power(ElecComp* changed, bool hasSetCoilPower) {
  std::optional<std::size_t> found;
  // The search ends after the table with the element, but that table is walked to its end, so
  // coils listed behind the element are switched as well, as are those in tables before it.
  for (std::size_t i = 0; i < node_branch_arr_.size() && !found; ++i)
    for (auto& b : node_branch_arr_[i].branchArr) {
      ElecComp& e = *b.elecComp;
      if (&e == changed) {
        b.voltageSource = e.Power;
        found = i;
      }
      if (!T::isKind(e, {"SimpleCoilSkin"})) continue;
      e.hasSetCoilPower = hasSetCoilPower;
      // For a coil this overrides the assignment above: switched off, its source is 0 even if its
      // Power is not.
      b.voltageSource = hasSetCoilPower ? e.Power : 0;
      b.resistance = hasSetCoilPower ? e.minResistance : e.maxResistance;
    }
  if (found && !node_branch_arr_[*found].nodeArr.empty() && !node_branch_arr_[*found].branchArr.empty()) {
    // An outermost call gets a fresh restart budget. A nested one draws on that of the surrounding
    // pass and must not clear a restart already asked for.
    const bool outermost = passDepth_ == 0;
    if (outermost) {
      restartsLeft_ = kDiodeRestartsPerDiode * diodeCount();
      restartAsked_ = false;
    }
    ++passDepth_;
    cacu_node_branch(*found);
    --passDepth_;
    if (restartAsked_) {
      // A diode turned: the pass over all circuits starts over, here or in
      // the pass this re-solve runs inside.
      if (outermost) caculate_huiArr();
      return;
    }
  }
  // Skipped after a restart, because caculate_huiArr() notifies the composites itself. The copy is
  // needed since a callback may change the set.
  for (const auto& z : List(zuheCompArr_)) z->caculateOver();
}

}  // namespace electricity
