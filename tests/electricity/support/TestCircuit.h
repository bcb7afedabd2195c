#pragma once
// Small electrical elements of the tests' own that follow the element
// contract, a bench that holds them, and wiring as a student would do it:
// every wire end clipped onto one terminal.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "electricity/Bindinger.h"
#include "electricity/ElecComp.h"
#include "electricity/IElecBench.h"
#include "electricity/IElecWire.h"

namespace test_circuit {

using electricity::Bindinger;
using electricity::ElecComp;
using electricity::Poster;

// An element of the given kind with the given terminals, each with its
// connector; it records what the core sends it.
class Element : public ElecComp {
 public:
  Element(std::string kind, std::vector<std::string> terminals) : kind_(std::move(kind)) {
    for (auto& t : terminals) {
      connectors_[t] = std::make_unique<Bindinger>(this, t);
      connectors_[t]->Un = 0.0;
      posters_[t] = Poster{t, connectors_[t].get()};
      owenBindingers.push_back(connectors_[t].get());
    }
    category = "elec";
  }
  std::string className() const override { return kind_; }
  Poster* poster(const std::string& member) override {
    auto it = posters_.find(member);
    return it == posters_.end() ? nullptr : &it->second;
  }
  Bindinger& at(const std::string& member) { return *connectors_.at(member); }
  // Unclips a terminal's connector (the terminal stays).
  void dropConnector(const std::string& member) { posters_.at(member).bindinger = nullptr; }

  void loopHandle() override {
    ++loopHandles;
    if (onLoopHandle) onLoopHandle();
  }
  void setWorkPower(double v) override {
    workPower.push_back(v);
    if (onWorkPower) onWorkPower();
  }
  void setWorkElec(double v) override { workElec.push_back(v); }
  void setWorkRes(double v) override { workRes.push_back(v); }
  void setDef() override { ++defs; }
  void caculateOver() override { ++overs; }
  void caculateBranchOver() override { ++branchOvers; }
  void reContent() override { ++reContents; }
  void stopCharge() override { calls.push_back("stopCharge"); }
  void startCharge() override { calls.push_back("startCharge"); }
  void stop_jp() override { calls.push_back("stop_jp"); }
  void start_jp() override { calls.push_back("start_jp"); }

  int loopHandles = 0, defs = 0, overs = 0, branchOvers = 0, reContents = 0;
  std::vector<double> workPower, workElec, workRes;
  std::vector<std::string> calls;
  std::function<void()> onLoopHandle, onWorkPower;

 private:
  std::string kind_;
  std::map<std::string, std::unique_ptr<Bindinger>> connectors_;
  std::map<std::string, Poster> posters_;
};

class Wire : public Element, public electricity::IElecWire {
 public:
  Wire() : Element("ElecWire", {"h1_mc", "h2_mc"}) {}
  double getWorkingTime() override { return 0; }
};

inline std::shared_ptr<Element> battery() {
  auto b = std::make_shared<Element>("DryBattery", std::vector<std::string>{"bposter0", "bposter1"});
  b->Power = 3;
  return b;
}
inline std::shared_ptr<Element> lamp(double myR = 10) {
  auto l = std::make_shared<Element>("ElecLamp", std::vector<std::string>{"lightPoster0", "lightPoster1"});
  l->myR = myR;
  return l;
}
inline std::shared_ptr<Element> element(const std::string& kind, std::vector<std::string> terminals) {
  return std::make_shared<Element>(kind, std::move(terminals));
}

class Bench : public electricity::IElecBench {
 public:
  std::vector<std::shared_ptr<ElecComp>> elecComponents() const override {
    auto all = hardware;
    all.insert(all.end(), equipment.begin(), equipment.end());
    return all;
  }
  // Puts an element in the equipment container, on top.
  template <class E>
  std::shared_ptr<E> add(std::shared_ptr<E> e) {
    equipment.push_back(e);
    return e;
  }
  // A wire from terminal a to terminal b, on top of the bench.
  std::shared_ptr<Wire> wire(Bindinger& a, Bindinger& b) {
    auto w = add(std::make_shared<Wire>());
    clip(w->at("h1_mc"), a);
    clip(w->at("h2_mc"), b);
    return w;
  }
  // A closed ring: each part is an element's (entry, exit) terminals in the
  // ring's order, and wire i runs from part i's exit to part i+1's entry
  // (so a current round the ring flows through each wire from h1 to h2).
  std::vector<std::shared_ptr<Wire>> ring(std::vector<std::pair<Bindinger*, Bindinger*>> parts) {
    std::vector<std::shared_ptr<Wire>> wires;
    for (std::size_t i = 0; i < parts.size(); ++i)
      wires.push_back(wire(*parts[i].second, *parts[(i + 1) % parts.size()].first));
    return wires;
  }
  // Clips a wire end onto a terminal: joined with the terminal and with
  // every wire end already there.
  static void clip(Bindinger& end, Bindinger& terminal) {
    for (Bindinger* other : std::vector<Bindinger*>(terminal.friendPostersArr)) Bindinger::link(end, *other);
    Bindinger::link(end, terminal);
  }

  std::vector<std::shared_ptr<ElecComp>> hardware, equipment;
};

}  // namespace test_circuit
