#pragma once
// SliceToolManager ("slice"): a straight stroke cuts bodies in two. Every
// sliceable dynamic or kinematic mechanics body that the stroke crosses
// completely is replaced by two new bodies, one per side of the cut, made
// of the parts of its shapes on that side (circles are cut as polygons);
// its pivot, weld and distance joints and its thrusters move to the piece
// that holds their anchor. Then every distance joint whose line the stroke
// crosses is cut too. The bench's touch-end snapshot is the undo step.

#include <vector>

#include "mech/manager/tool/BaseToolManager.h"
#include "platform/phys/geom/GeomPoly.h"

namespace mech {

class MechanicsBase;

class SliceToolManager : public BaseToolManager {
 public:
  // A stroke must be longer than this (px) to cut.
  static constexpr double MIN_DIS = 20;
  static constexpr double LINE_WIDTH = 2;

  static std::shared_ptr<SliceToolManager> create();

  // The outlines a body's shapes give along the cut start → end, sorted to
  // side A (left of the stroke on the screen, seen from its end) and side B.
  // A shape the segment does not cross completely goes whole to its side.
  struct Sides {
    std::vector<platform::phys::geom::GeomPoly> a, b;
  };
  static Sides cutBody(const platform::phys::Body& body, platform::phys::Vec2 start,
                       platform::phys::Vec2 end);
  // Cuts everything the stroke start → end crosses, as a touch end does
  // (nothing for a stroke of MIN_DIS or less).
  void slice(platform::phys::Vec2 start, platform::phys::Vec2 end);

 protected:
  SliceToolManager() = default;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  // Replaces the body by its two sides; false when it stays whole.
  bool sliceBody(const BodyPtr& body, const std::shared_ptr<MechanicsBase>& item, platform::phys::Vec2 start,
                 platform::phys::Vec2 end);
  std::shared_ptr<MechanicsBase> makePiece(const MechanicsBase& from,
                                           const std::vector<platform::phys::geom::GeomPoly>& outlines,
                                           int index);
  void moveJoints(const BodyPtr& cut, const std::vector<BodyPtr>& pieces);
  void moveThrusters(const MechanicsBase& cut, const std::vector<std::shared_ptr<MechanicsBase>>& pieces);
  void cutDistanceJoints(platform::phys::Vec2 start, platform::phys::Vec2 end);
};

}  // namespace mech
