#include "mech/util/BitmapDataIso.h"

#include <algorithm>
#include <cmath>

namespace mech {

BitmapDataIso::BitmapDataIso(const platform::render::Pixels& bitmap, double alphaThreshold)
    : bitmap(bitmap), alphaThreshold(alphaThreshold), bounds(0, 0, bitmap.width, bitmap.height) {}

int BitmapDataIso::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return 0;
  const std::size_t i = (std::size_t(y) * std::size_t(bitmap.width) + std::size_t(x)) * 4 + 3;
  return i < bitmap.rgba.size() ? bitmap.rgba[i] : 0;
}

double BitmapDataIso::iso(double x, double y) const {
  if (bitmap.width <= 0 || bitmap.height <= 0 || !std::isfinite(x) || !std::isfinite(y))
    return alphaThreshold;
  // Truncated, then kept on the picture (a huge coordinate clamps first so
  // the conversion to int stays defined).
  const int xi = int(std::clamp(std::trunc(x), 0.0, double(bitmap.width - 1)));
  const int yi = int(std::clamp(std::trunc(y), 0.0, double(bitmap.height - 1)));
  const double c00 = alphaThreshold - alphaAt(xi, yi);
  const double c10 = alphaThreshold - alphaAt(xi + 1, yi);
  const double c01 = alphaThreshold - alphaAt(xi, yi + 1);
  const double c11 = alphaThreshold - alphaAt(xi + 1, yi + 1);
  // A point off the picture reads as the edge itself, not as a blend
  // carried on past it.
  const double fx = std::clamp(x - xi, 0.0, 1.0), fy = std::clamp(y - yi, 0.0, 1.0);
  return c00 * (1 - fx) * (1 - fy) + c10 * fx * (1 - fy) + c01 * (1 - fx) * fy + c11 * fx * fy;
}

}  // namespace mech
