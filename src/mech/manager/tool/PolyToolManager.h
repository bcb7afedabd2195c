#pragma once
// PolyToolManager ("poly"): the user draws a free-hand outline with one
// finger, shown as a thin red line; when the finger lifts, the outline
// (closed from the last point back to the first) becomes a dynamic body on
// the bench. Concave and self-crossing outlines are split into convex
// pieces of one body; an outline of fewer than 4 points makes nothing, and
// one without area gives an empty item that never enters the world. A very
// long stroke is simplified first (SIMPLIFY_ABOVE).

#include "mech/manager/tool/BaseToolManager.h"
#include "mech/util/OutlineSimplifier.h"

namespace mech {

class PolyToolManager : public BaseToolManager {
 public:
  // Fewest outline points (the press and three moves) that make a body.
  static constexpr std::size_t MIN_POINTS = 4;
  static constexpr unsigned LINE_COLOR = 0xFF0000;
  // A stroke of more points than this is simplified within SIMPLIFY_TOLERANCE
  // (px) before it becomes a body, as outlines read from files are
  // (OutlineSimplifier); one still over OutlineSimplifier::kMaxCorners makes
  // nothing.
  static constexpr std::size_t SIMPLIFY_ABOVE = OutlineSimplifier::kSimplifyAbove;
  static constexpr double SIMPLIFY_TOLERANCE = OutlineSimplifier::kTolerance;

  static std::shared_ptr<PolyToolManager> create();

 protected:
  PolyToolManager() = default;
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;
};

}  // namespace mech
