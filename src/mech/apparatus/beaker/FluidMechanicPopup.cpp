/*
 * Fills a popup's two rows, a density slider and a list of liquids, from the selected liquid body
 * and writes changes back to it. A newly set shell first has the list filtered by the liquid's
 * range and a choice settled; then the rows are loaded. Edits made by hand and Reset both end in
 * the liquid's density. The liquid chosen last is remembered as an index, because a density alone
 * can't name it.
 */
#include "mech/apparatus/beaker/FluidMechanicPopup.h"

#include <algorithm>
#include <cmath>

#include "mech/base/FluidBase.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/popup/GroupList3.h"
#include "mech/popup/ItemSlider.h"
#include "physics/model/Locale.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::core::Value;

namespace {

// Indices into dp, so they must follow the order in which init() lists the rows.
enum Row { kDensity, kLiquid };

std::string text(const std::string& key) { return physics::Locale::getInstance().getProperty(key); }

}  // namespace

// offered_ and chosen_ hold positions in this list, so a reordering changes what they mean. Two
// entries share 0.8.
const std::vector<FluidMechanicPopup::Liquid>& FluidMechanicPopup::liquids() {
  static const std::vector<Liquid> list{
      {"liquid_water", 1}, {"liquid_salt_water", 1.1}, {"liquid_kerosene", 0.8}, {"liquid_alcohol", 0.8}};
  return list;
}

void FluidMechanicPopup::init() {
  Value density = Value::object();
  density["itemType"] = ItemSlider::kClassName;
  density["textLeft"] = text("liquidDensity");
  density["textRight"] = "g/cm³";
  // Starting values; load() replaces min, max and value once a liquid is selected, while the step
  // stays.
  density["slider"]["min"] = 0.8;
  density["slider"]["max"] = 14;
  density["slider"]["step"] = 0.01;
  density["slider"]["value"] = 10;

  Value list = Value::object();
  list["itemType"] = GroupList3::kClassName;
  list["textLeft"] = text("max_scale");
  list["group"] = Value::array();
  list["selectedIndex"] = 0;
  list["canChange"] = true;

  dp = {density, list};
  MechanicPopupBase::init();
}

// The body's userData leads back to its display object; the cast gives null when that is not a
// fluid.
std::shared_ptr<FluidBase> FluidMechanicPopup::liquid() const {
  if (!selectBody) return nullptr;
  return std::dynamic_pointer_cast<FluidBase>(selectBody->userData().viewAs<platform::display::DisplayObject>());
}

// Asks the container first, then the liquid's original record if its density is positive, and
// falls back to 1.
double FluidMechanicPopup::presetDensity() const {
  if (auto beaker = std::dynamic_pointer_cast<WaterBeaker>(component())) return beaker->presetDensity();
  if (auto l = liquid())
    if (l->originalVo() && l->originalVo()->fluidDensity > 0) return l->originalVo()->fluidDensity;
  return 1;
}

// Returns a position in offered_, not in liquids(), or -1. The first match wins: with all four
// offered, 0.8 gives 2 (kerosene), not 3.
int FluidMechanicPopup::offeredIndexOf(double density) const {
  for (std::size_t i = 0; i < offered_.size(); ++i)
    if (std::abs(liquids()[offered_[i]].density - density) < 1e-9) return static_cast<int>(i);
  return -1;
}

void FluidMechanicPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  auto l = liquid();
  if (!l) return;
  // A liquid without a range (its bounds equal) takes any liquid of the list.
  const double lo = l->minDensity(), hi = l->maxDensity();
  // The 1e-9 margin keeps a liquid lying exactly on a bound. A range of 0.9 to 1.05 leaves
  // offered_ = {0}, water alone.
  offered_.clear();
  for (std::size_t i = 0; i < liquids().size(); ++i) {
    const double d = liquids()[i].density;
    if (hi <= lo || (d >= lo - 1e-9 && d <= hi + 1e-9)) offered_.push_back(static_cast<int>(i));
  }
  // An earlier choice survives if this liquid admits it; otherwise the one matching the preset is
  // taken, then the first offered.
  if (std::find(offered_.begin(), offered_.end(), chosen_) == offered_.end()) {
    const int at = offeredIndexOf(presetDensity());
    chosen_ = at >= 0 ? offered_[at] : (offered_.empty() ? 0 : offered_.front());
  }
  load(l->density());
}

// Shows the given density without writing it to the liquid. The selected index counts within
// offered_: with offered_ = {1} and chosen_ = 1 it is 0.
void FluidMechanicPopup::load(double density) {
  auto l = liquid();
  if (!l || dp.size() <= kLiquid) return;
  dp[kDensity]["slider"]["min"] = l->minDensity();
  dp[kDensity]["slider"]["max"] = l->maxDensity();
  dp[kDensity]["slider"]["value"] = density;
  Value names = Value::array();
  for (int i : offered_) names.push(Value(text(liquids()[i].key)));
  dp[kLiquid]["group"] = names;
  const auto at = std::find(offered_.begin(), offered_.end(), chosen_);
  dp[kLiquid]["selectedIndex"] = at == offered_.end() ? -1 : static_cast<int>(at - offered_.begin());
  update(false);
}

// Rows are told apart by their left text, so the two texts must differ. Moving the slider leaves
// chosen_ alone.
void FluidMechanicPopup::sliderChange(platform::display::Event& event) {
  auto l = liquid();
  if (!l || !handChanging() || dp.size() <= kLiquid) return;
  const Value data = event.data().value();
  const std::string label = data["label"].toString();
  if (label == dp[kDensity]["textLeft"].toString()) {
    const double v = data["num"].toNumber();
    if (!std::isfinite(v)) return;
    // Without a range, hi becomes v itself, so bounds 0 and 0 let 2.5 through. The min() keeps the
    // lower bound from passing hi, which std::clamp requires.
    const double hi = l->maxDensity() > l->minDensity() ? l->maxDensity() : v;
    l->setDensity(std::clamp(v, std::min(l->minDensity(), hi), hi));
  } else if (label == dp[kLiquid]["textLeft"].toString()) {
    const int i = data["selected"].toInt();
    if (i < 0 || i >= static_cast<int>(offered_.size())) return;
    // Stored before load(), which selects the row from chosen_.
    chosen_ = offered_[i];
    l->setDensity(liquids()[chosen_].density);
    load(l->density());
  }
}

// If no offered liquid has the preset density, the list keeps its earlier choice.
void FluidMechanicPopup::resetClick(platform::display::Event*) {
  auto l = liquid();
  if (!l) return;
  const double d = presetDensity();
  l->setDensity(d);
  const int at = offeredIndexOf(d);
  if (at >= 0) chosen_ = offered_[at];
  load(d);
}

}  // namespace mech
