/*
 * Advances the heads, masses and belts by one frame from two inputs, the knob and the switch.
 * step() takes the head speed once, moves the heads, then hands each head's direction to the mass
 * of the same index, so the heads must go first. The speed is derived anew whenever the knob's
 * step count changes.
 */
#include "mech/apparatus/resonance/ResonanceModel.h"

#include <algorithm>

namespace mech {

ResonanceModel::ResonanceModel() {
  heads[1].isup = false;
  masses[0] = {460, 460, 25};
  masses[1] = {510, 510, 15};
  belts[0].step = 3;
  belts[1].step = 2;
  // The belts are drawn once as at full speed, switched on, counters full.
  for (int i = 0; i < 2; ++i) {
    belts[i].counter = 40;
    stepBelt(belts[i], beltPeriod(i, kMaxSpeed));
  }
}

void ResonanceModel::addNum(double n) {
  // Held as whole knob steps of 0.4, so the stops read exactly 0 and 100.
  knobSteps_ = std::clamp(knobSteps_ + int(std::lround(n / 2)), 0, kKnobSteps);
  // Integer division floors: 156 steps (62.4) give 624 / 25 = 24, and 157 steps (62.8) give 25.
  quanNum_ = knobSteps_ * 4 / 25;
}

void ResonanceModel::setKnobValue(double value) {
  if (!std::isfinite(value)) value = 0;
  knobSteps_ = int(std::lround(std::clamp(value, 0.0, 100.0) * kKnobSteps / 100));
  quanNum_ = knobSteps_ * 4 / 25;
}

double ResonanceModel::headSpeed() const {
  if (quanNum_ == 0 || !isOpen) return 0;
  return 0.2 + quanNum_ / 50.0 * 9.8;
}

double ResonanceModel::factor(const Mass& m) const { return factor(quanNum_, m.gupin); }

int ResonanceModel::beltPeriod(int belt) const { return beltPeriod(belt, quanNum_); }

int ResonanceModel::beltPeriod(int belt, int speed) { return std::max(1, 40 / (speed + 10)) * (belt + 1); }

void ResonanceModel::stepHead(Head& h, double v, bool& towardsLarger) {
  h.yiNum = v > 0 ? kStroke / v : INFINITY;
  // Taken before any turn below, so on the frame a head reaches its stop the mass still follows
  // the stroke that is ending.
  towardsLarger = h.isup;
  if (v == 0) return;
  if (h.isup) {
    if (h.y + v < gunMaxNum) {
      h.y += v;
    } else {
      h.y = gunMaxNum;
      h.isup = false;
    }
  } else if (h.y - v > gunMinNum) {
    h.y -= v;
  } else {
    h.y = gunMinNum;
    h.isup = true;
  }
}

void ResonanceModel::stepMass(Mass& m, bool towardsLarger, double v) {
  if (quanNum_ == 0) return;
  if (!isOpen) {
    if (std::abs(m.y - m.maPY) > kSettle)
      m.y += kEase * (m.maPY - m.y);
    else
      m.y = m.maPY;
    return;
  }
  // At speed 25 a head moves 5.1, so the left mass moves 360 × 5.1 / 22 ≈ 83.5 units and the right
  // one, at factor 0.1074, about 9.
  const double step = kTravel * v / kStroke * factor(m);
  m.y = std::clamp(m.y + (towardsLarger ? step : -step), m.maPY - zhenMax, m.maPY + zhenMax);
}

void ResonanceModel::stepBelt(Belt& b, int period) {
  b.counter += 2;
  if (b.counter < period) return;
  b.counter = 0;
  b.offset += b.step;
  if (b.offset >= kXianGap) b.offset = 0;
}

void ResonanceModel::step() {
  const double v = headSpeed();
  bool dir[2];
  for (int i = 0; i < 2; ++i) stepHead(heads[i], v, dir[i]);
  for (int i = 0; i < 2; ++i) stepMass(masses[i], dir[i], v);
  if (v == 0) return;
  for (int i = 0; i < 2; ++i) stepBelt(belts[i], beltPeriod(i));
}

}  // namespace mech
