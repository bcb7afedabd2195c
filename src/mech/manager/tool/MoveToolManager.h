#pragma once
// MoveToolManager ("move"): moves bodies by hand, without the physics
// pulling them. The pressed body and every body joined to it are held still
// (no freedom to move or turn) and shifted by exactly the finger's movement;
// on release they get their freedoms back and start from rest. A press on
// empty space draws a selection rectangle: the bodies wholly inside it
// become the selection, which a later press on any of them moves as one.
// The base tool borrows this tool for the temporary move of a selected body.

#include <map>
#include <vector>

#include "mech/manager/tool/BaseToolManager.h"
#include "physics/data/AppStr.h"

namespace mech {

class MoveToolManager : public BaseToolManager {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;
  // The selection rectangle is at most this wide and high (px) each way from
  // the press: the stage's width, so it reaches across the whole stage.
  static constexpr double kRectMaxSide = physics::AppStr::W;

  static std::shared_ptr<MoveToolManager> create();

  // The selection: the bodies held or last held, or those picked by a
  // rectangle. The frame loop outlines them.
  std::vector<BodyPtr> selectBodyList;

  // Keeps the container and world, as every tool; the frame loop outlines
  // this tool's selection from now on.
  void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
            platform::phys::World& world) override;
  // Gives back the held bodies, empties the selection, forgets the followed
  // touch, then the base's stop.
  void destory() override;

  // The work of the three hooks, also driven by the base tool for the
  // temporary move: pick and hold (the body under the record's point, or the
  // whole selection when it is under the finger, with everything joined);
  // shift the held bodies by the touch's last movement, or draw the
  // rectangle; give the bodies back, or select by the rectangle.
  void touchBegin2(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove2(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd2(const TouchPtr& touch, const RecordPtr& record);
  // Every held body gets its freedoms back ("setBodyState"), then "end".
  void restoreBodyType();

  // The id of the touch this tool follows, -1 when none.
  int followedTouch() const { return touchId_; }

 protected:
  MoveToolManager() = default;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  bool present(const BodyPtr& body) const;
  // Adds the bodies joined to `body` (through joints, their views and a
  // spring view's end bodies) to joinBodies_, following joints depth first.
  void collectJoined(const BodyPtr& body);

  int touchId_ = -1;
  // Freedom bits (BodyUtil::ALLOW_MOVE | ALLOW_ROTA) of each held body before it was held.
  std::map<BodyPtr, int> savedStatus_;
  std::vector<BodyPtr> joinBodies_;
};

}  // namespace mech
