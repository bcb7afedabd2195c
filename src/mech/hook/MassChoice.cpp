/*
 * Keeps the chosen index and carries it over to the label and the body's mass, using the bodies
 * that the derived class supplies.
 */
#include "mech/hook/MassChoice.h"

#include <algorithm>
#include <cmath>

namespace mech {

namespace {
constexpr double kGrams[MassChoice::kCount] = {10, 20, 50, 100};
}

double MassChoice::grams(int index) { return index >= 0 && index < kCount ? kGrams[index] : 0; }

std::string MassChoice::label(int index) {
  return index >= 0 && index < kCount ? std::to_string(int(kGrams[index])) + "g" : std::string();
}

int MassChoice::restoredMode(const platform::core::Value& mode) {
  if (!mode.isNumber() || !std::isfinite(mode.toNumber())) return kDefault;
  // The inner clamp works on the double, because converting one outside int's range is undefined:
  // 1e300 becomes 4, then 3. Fractions are cut off, so 2.9 gives 2.
  return std::clamp(int(std::clamp(mode.toNumber(), -1.0, double(kCount))), 0, kCount - 1);
}

void MassChoice::setselectedIndex(int index) {
  if (index < 0 || index >= kCount) return;
  _mode = index;
  auto body = massBody();
  if (_massLabel) _massLabel->setText(label(index));
  // The index and label are already updated here; without a body the mass is not applied until a
  // later call.
  if (!body) return;
  double hooks = 0;
  // With 50 g chosen and two hooks of 3 g each, the body gets 44.
  for (auto& h : hookBodies())
    if (h) hooks += h->mass();
  // A hook heavier than the choice (never with the lab's hooks) leaves a trace of mass.
  body->setMass(std::max(0.01, grams(index) - hooks));
}

std::shared_ptr<platform::display::TextField> MassChoice::makeMassLabel(double top) {
  _massLabel = platform::display::TextField::create(80, 40, label(_mode));
  _massLabel->setFontName("Verdana");
  _massLabel->setFontSize(23);
  _massLabel->setColor(0x000000);
  _massLabel->setHAlign("center");
  _massLabel->setX(-40);
  _massLabel->setY(top);
  _massLabel->setTouchable(false);
  return _massLabel;
}

}  // namespace mech
