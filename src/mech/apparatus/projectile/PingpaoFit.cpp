/*
 * Turns knob positions into launch speeds and series of catches into curves, without keeping any
 * state. The knob's x is clamped before it gives a height or a speed. A series is fitted first and
 * the fit is then sampled; an empty list means there is no curve to draw.
 */
#include "mech/apparatus/projectile/PingpaoFit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "utils/MatrixMath.h"

namespace mech {

double PingpaoFit::clampKnobX(double x) {
  if (!std::isfinite(x)) return kKnobTop;
  return std::clamp(x, kKnobTop, kKnobBottom);
}

double PingpaoFit::knobY(double x) { return kKnobTopY + (clampKnobX(x) - kKnobTop) * std::tan(kRampAngle); }

double PingpaoFit::launchSpeed(double knobX) {
  // Linear in the knob's x: halfway, at -60.5, it gives 500 · 85.5 / 171 = 250.
  return kTopSpeed * (kKnobBottom - clampKnobX(knobX)) / (kKnobBottom - kKnobTop);
}

std::optional<PingpaoFit::Abc> PingpaoFit::getNiheCurABC(const std::vector<Point>& points) {
  std::set<double> xs;
  double n = 0, sx = 0, sy = 0, sxy = 0, sx2 = 0, sx2y = 0, sx3 = 0, sx4 = 0;
  for (const auto& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    xs.insert(p.x);
    const double x2 = p.x * p.x;
    n += 1;
    sx += p.x;
    sy += p.y;
    sxy += p.x * p.y;
    sx2 += x2;
    sx2y += x2 * p.y;
    sx3 += x2 * p.x;
    sx4 += x2 * x2;
  }
  // Distinct x values count, not points: catches repeated at one x leave the equations singular.
  if (xs.size() < 3) return std::nullopt;
  utils::MatrixMath m(3, 3);
  m.setMatrixFromVector({n, sx, sx2, sx, sx2, sx3, sx2, sx3, sx4}, 3, 3);
  bool singular = false;
  auto inv = m.inverse(&singular);
  if (singular) return std::nullopt;
  utils::MatrixMath r(3, 1);
  r.setMatrixFromVector({sy, sxy, sx2y}, 3, 1);
  // The product replaces inv, which then holds a, b and c as one column.
  inv.multiply(r);
  if (!inv.isFinite()) return std::nullopt;
  return Abc{inv.getElement(0, 0), inv.getElement(1, 0), inv.getElement(2, 0)};
}

std::vector<PingpaoFit::Point> PingpaoFit::curvePoints(const Abc& abc) {
  std::vector<Point> out{{kStartX, kStartY}};
  for (int x = int(kStartX); x <= int(kCurveLastX); ++x) {
    const double y = abc.a + abc.b * x + abc.c * x * x;
    // Written as a negation so that a NaN height ends the curve too.
    if (!(y <= kCurveFloor)) break;
    out.push_back({double(x), y});
  }
  return out;
}

std::vector<PingpaoFit::Point> PingpaoFit::seriesCurve(const Series& series) {
  if (series.length < 2) return {};
  auto abc = getNiheCurABC(series.points);
  return abc ? curvePoints(*abc) : std::vector<Point>{};
}

}  // namespace mech
