#pragma once
// ElecComp: the contract of an electrical apparatus with the circuit core.
// A real apparatus derives from its display base and from this; its kind is
// its class name ("DryBattery", "ElecLamp", "ElecAnd", ...), a wire also
// implements IElecWire. The core reads the fields and calls the operations
// below; an operation an element does not have is the default (nothing).
// Voltages in V, currents in A, resistances in Ω.

#include <memory>
#include <string>
#include <vector>

#include "electricity/Poster.h"

namespace electricity {

class Bindinger;

class ElecComp {
 public:
  using List = std::vector<std::shared_ptr<ElecComp>>;

  virtual ~ElecComp() = default;

  // The kind the core's rules go by.
  virtual std::string className() const = 0;
  // The terminal kept in the member of that name ("bposter0", "h1_mc",
  // "lightPoster1", "slidPoster2", ...), or null when the element has none.
  virtual Poster* poster(const std::string& member) = 0;

  // --- as a bench element ---
  std::string category;
  std::vector<Bindinger*> owenBindingers;
  // Set by the element to ask for a full re-examination; the core only
  // reads it.
  bool loop = false;
  // Called once on every frame by the core.
  virtual void loopHandle() = 0;
  // Ends the core's scan of the bench at this element.
  bool isLock = false;
  // A composite: its parts take its place in circuits.
  bool isZuHe = false;
  List zuheCompArr;
  // The core's own lists (circuit elements, bench elements), handed over on
  // every scan.
  std::weak_ptr<const List> allCompArrT, staCompArrT;

  // --- as a circuit element ---
  double Power = 0;  // source voltage; 0 on passive elements
  bool isDamage = false, isBreak = false;
  // The id of the circuit it belongs to; "0" for a pruned wire.
  std::string huiUID;
  bool valid = false;
  // On a part of a composite, the composite.
  ElecComp* zuheBox = nullptr;
  // A two-way switch: 0 joins nothing, 1 joins bposter0–bposter1, 2 joins
  // bposter1–bposter2.
  int type = 0;
  // A student power supply (composite): 1 while its parts are driven.
  int power_mode = 0;
  // A gate's input and output resistances, written by the core.
  double resistance0 = 0, resistance1 = 0, resistance2 = 0;
  // The electrical model the branch tables read. Resistance: sources,
  // coils, capacitors and every kind without a rule of its own.
  double Resistance = 0, maxResistance = 0;
  // A lamp's resistance.
  double myR = 0;
  // A multimeter: 0 voltmeter (1e10 Ω), 1 ammeter (1e-6 Ω), 2 ohmmeter
  // (0.001 Ω behind its own 0.001 V; it receives setWorkRes).
  int mode = 0;
  // A diode: conducting while Resistance is below 1 (the core sets it to
  // resMin), blocking while above 1 (resMax); it conducts from bposter0 to
  // bposter1.
  bool isElecTwo = false;
  double resMin = 0, resMax = 0;
  // A coil switched on: its Power behind minResistance; switched off: no
  // source, maxResistance.
  double minResistance = 0;
  double power12 = 0;
  bool hasSetCoilPower = false;
  bool isDianCiZhenDang = false;
  double Vu = 0;
  bool has_set_Vu = false;

  // Results and notices from the core.
  virtual void setWorkPower(double /*volts*/) {}
  virtual void setWorkElec(double /*amperes*/) {}
  virtual void setWorkRes(double /*ohms*/) {}
  virtual void setWorkEnergy(double) {}
  virtual void setWorkPowerDel(double) {}
  virtual void setWorkElecDel(double) {}
  virtual void setDef() {}
  virtual void caculateOver() {}
  virtual void caculateBranchOver() {}
  virtual void reContent() {}
  virtual void stopCharge() {}
  virtual void startCharge() {}
  virtual void stop_jp() {}
  virtual void start_jp() {}
};

}  // namespace electricity
