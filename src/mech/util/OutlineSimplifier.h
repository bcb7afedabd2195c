#pragma once
// OutlineSimplifier: drops the points of a drawn outline that lie within a
// tolerance (px) of the line through their neighbours that remain, so that
// a long free-hand stroke keeps its shape with far fewer points.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/phys/Vec2.h"

namespace mech {

class OutlineSimplifier {
 public:
  // An outline of more corners than this, drawn or read from a file, is
  // simplified within kTolerance (px) before it becomes a body: thousands of
  // corners split into thousands of convex pieces that the engine meets
  // each against each, and half a unit is below what a finger can place.
  static constexpr std::size_t kSimplifyAbove = 1000;
  static constexpr double kTolerance = 0.5;
  // Most corners a body's outlines keep once simplified: beyond it the
  // polygon tool makes nothing and a saved record is refused, so what the
  // program writes it always reads.
  static constexpr std::size_t kMaxCorners = 5000;

  // The outline as a body takes it: simplified when over kSimplifyAbove;
  // one that keeps more than kMaxCorners comes back whole (to be refused).
  static std::vector<platform::phys::Vec2> forBody(std::vector<platform::phys::Vec2> outline);

  // The points of `outline` to keep, in order, first and last always among
  // them: every dropped point lies within `tolerance` of the kept polyline
  // (Douglas-Peucker, iterative, so a stroke of any length is safe). Once
  // more than `mostKept` points would be kept it stops and answers the
  // outline whole. An outline whose splits fall one point at a time (a star
  // of deep spikes, a comb) would cost the square of its length: past a few
  // passes' work it is simplified in runs of 2,048 points instead, each
  // run's ends kept.
  static std::vector<platform::phys::Vec2> simplify(const std::vector<platform::phys::Vec2>& outline,
                                                    double tolerance, std::size_t mostKept = SIZE_MAX);
};

}  // namespace mech
