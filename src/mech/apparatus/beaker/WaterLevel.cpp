#include "mech/apparatus/beaker/WaterLevel.h"

#include <cmath>
#include <cstdio>

namespace mech {

WaterLevel::WaterLevel(double width, double height, double maxH)
    : width_(width > 0 ? width : 1), a0_(width_ * height), maxH_(maxH), level_(height) {}

WaterLevel::Step WaterLevel::step(double displaced) {
  Step s;
  if (!std::isfinite(displaced) || displaced < 0) displaced = 0;
  const double l = (displaced + a0_ - out_) / width_;
  if (l == level_) return s;
  if (l > maxH_) {
    s.out = (l - maxH_) * width_;
    out_ += s.out;
    return s;
  }
  level_ = l;
  s.changed = true;
  return s;
}

std::string WaterLevel::mlText(double area) {
  // Tenths of a mL, halves up; a hair of float noise must not tip a half.
  const double tenths = std::floor(area / 100 + 0.5 + 1e-9);
  char buf[48];
  if (std::fmod(tenths, 10) == 0)
    std::snprintf(buf, sizeof buf, "%.0fmL", tenths / 10);
  else
    std::snprintf(buf, sizeof buf, "%.1fmL", tenths / 10);
  return buf;
}

}  // namespace mech
