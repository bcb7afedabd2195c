/*
 * Maps an element to its connectors through the member names under which its terminals are kept.
 * The names are chosen by class name, except for line wires, which are recognised by their dynamic
 * type. connectors() fixes the order and decides whether a missing terminal voids the whole list
 * or is tolerated. No state is kept here, so each call reads the element as it stands.
 */
#include "electricity/ElecTerminals.h"

#include "electricity/Bindinger.h"
#include "electricity/IElecWire.h"

namespace electricity {

namespace {
// Connectors of these members, when every one of the terminals exists.
std::vector<Bindinger*> whenAll(ElecComp& e, std::initializer_list<const char*> members) {
  std::vector<Bindinger*> out;
  for (const char* m : members) {
    Poster* p = e.poster(m);
    if (!p) return {};
    // A terminal without a connector is skipped rather than voiding the list, so the result can be
    // shorter than `members` and later entries move up.
    if (p->bindinger) out.push_back(p->bindinger);
  }
  return out;
}
}  // namespace

Bindinger* ElecTerminals::connector(ElecComp& e, const char* member) {
  Poster* p = e.poster(member);
  return p ? p->bindinger : nullptr;
}

bool ElecTerminals::isKind(const ElecComp& e, std::initializer_list<const char*> kinds) {
  const std::string kind = e.className();
  for (const char* k : kinds)
    if (kind == k) return true;
  return false;
}

bool ElecTerminals::isLineWire(const ElecComp* e) { return dynamic_cast<const IElecWire*>(e) != nullptr; }

bool ElecTerminals::isWire(const ElecComp* e) { return e && (isLineWire(e) || isKind(*e, {"BaseElecWire"})); }

std::vector<Bindinger*> ElecTerminals::connectors(ElecComp& e) {
  // Tested before the class names, so a line wire is read by its h1_mc and h2_mc whatever its
  // class name is.
  if (isLineWire(&e)) return whenAll(e, {"h1_mc", "h2_mc"});
  if (isKind(e, {"BaseElecWire", "DryBattery", "BatteryHolder", "Battery", "ElecPower"}))
    return whenAll(e, {"bposter0", "bposter1"});
  if (isKind(e, {"ElecLampHolder", "ElecLamp"})) return whenAll(e, {"lightPoster0", "lightPoster1"});
  if (isKind(e, {"ElecSinglePloeDoubleThrowSwitch", "ElecAnd", "ElecOr"}))
    return whenAll(e, {"bposter0", "bposter1", "bposter2"});
  if (isKind(e, {"ElecSlideRheostat"}))
    return whenAll(e, {"slidPoster0", "slidPoster1", "slidPoster2", "slidPoster3"});
  // For the remaining kinds the first two terminals are required and bposter2 is optional, whereas
  // a gate or two-way switch without bposter2 gets an empty list.
  if (!e.poster("bposter0") || !e.poster("bposter1")) return {};
  auto out = whenAll(e, {"bposter0", "bposter1"});
  if (Bindinger* third = connector(e, "bposter2")) out.push_back(third);
  return out;
}

bool ElecTerminals::hasTerminalPair(ElecComp& e) {
  for (auto [a, b] : {std::pair{"h1_mc", "h2_mc"}, std::pair{"bposter0", "bposter1"},
                      std::pair{"slidPoster0", "slidPoster1"}, std::pair{"lightPoster0", "lightPoster1"}})
    if (e.poster(a) && e.poster(b)) return true;
  return false;
}

ElecComp* ElecTerminals::drivenStudentSupply(ElecComp& e) {
  if (!e.zuheBox || !isKind(*e.zuheBox, {"ElecPowerStudent"})) return nullptr;
  // The member name and the terminal's own name are separate: a part may keep a differently named
  // terminal in bposter0, and it is then not the driven one.
  Poster* p = e.poster("bposter0");
  if (!p || p->name != "bposter0" || e.zuheBox->power_mode != 1) return nullptr;
  return e.zuheBox;
}

}  // namespace electricity
