/*
 * Computes a coil's zigzag points and stamps its pictures along them. The caller gets the
 * half-width from amplitude, passes it to zigzag, and hands the resulting points to addPieces,
 * which places each picture through stamp.
 */
#include "mech/joint/SpringCoil.h"

#include <cmath>

#include "mech/util/M.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"

namespace mech {

namespace {
M::Point pt(SpringCoil::Vec2 v) { return {v.x, v.y}; }
SpringCoil::Vec2 vec(M::Point p) { return {p.x, p.y}; }
}  // namespace

// A wire of 60 over a segment of 36 gives sqrt(900 - 324) = 24.
double SpringCoil::amplitude(double wire, double seg) { return std::sqrt(M::sq(wire / 2) - M::sq(seg / 2)); }

std::vector<SpringCoil::Vec2> SpringCoil::zigzag(Vec2 a, Vec2 b, int count, double amp) {
  std::vector<Vec2> z;
  if (count <= 0) return z;
  // The early return above keeps this division away from zero.
  const double seg = distance(a, b) / count;
  z.reserve(count);
  for (int i = 1; i <= count; ++i) {
    // Over 100 px with count 2, seg is 50 and the centres lie 25 and 75 px from a.
    const M::Point c = M::getXianDianByDis(seg * i - seg / 2, true, pt(a), pt(b));
    // Sideways from the centre point, measured against the way back to a.
    z.push_back(vec(M::getXianDuanGaoXianDian(c, pt(a), amp - TIP_INSET, i % 2 == 1)));
  }
  return z;
}

void SpringCoil::stamp(platform::display::QuadBatch& batch, platform::display::Image& piece, Vec2 from,
                       Vec2 to) {
  const M::Point mid = M::getCenP(pt(from), pt(to));
  // One image serves for every stamp, so its placement is overwritten each time and must be set
  // before addImage.
  piece.setX(mid.x);
  piece.setY(mid.y);
  piece.setRotation(M::toHu(M::getAngleP(pt(to), pt(from)) - 90));
  batch.addImage(piece);
}

void SpringCoil::addPieces(platform::display::QuadBatch& batch, platform::display::Image& wire,
                           platform::display::Image& plate, Vec2 a, Vec2 b, const std::vector<Vec2>& z) {
  if (z.empty()) return;
  // With five points the first loop joins z[1]-z[2] and z[3]-z[4], the last one z[0]-z[1] and
  // z[2]-z[3]; a single point gets only the plates.
  const std::size_t n = z.size();
  // z[k] is z(k + 1): the segment of even j runs from z[j - 1] to z[j].
  for (std::size_t j = 2; j + 1 <= n; j += 2) stamp(batch, wire, z[j], z[j - 1]);
  stamp(batch, plate, a, z.front());
  stamp(batch, plate, b, z.back());
  for (std::size_t j = 1; j + 1 <= n; j += 2) stamp(batch, wire, z[j], z[j - 1]);
}

}  // namespace mech
