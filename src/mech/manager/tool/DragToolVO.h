#pragma once
// DragToolVO: the drag tool's record of one finger. It carries the joint
// that pulls the held body (its own soft pivot, or a rigid replacement for
// kinematic apparatus, weights and the spring scale), raises the soft
// joint's force limit with the body's lag on every frame, and draws the
// drag line.

#include <memory>
#include <optional>

#include "mech/manager/tool/BaseToolVO.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/EventDispatcher.h"

namespace platform::phys {
class Body;
class PivotJoint;
class World;
}  // namespace platform::phys

namespace mech {

class DragToolVO : public BaseToolVO {
 public:
  // Hz and damping ratio of the soft hand joint.
  static constexpr double kHandFrequency = 10;
  static constexpr double kHandDamping = 1;

  // Makes the record with its own inactive soft joint (world body to none,
  // force limit 0; it enters the world when a drag attaches it), and hooks
  // the record to every frame.
  DragToolVO(platform::phys::Vec2 start, platform::phys::World& world);
  ~DragToolVO() override;

  // The joint pulling the body this touch: `ownJoint`, or the rigid one.
  std::shared_ptr<platform::phys::PivotJoint> joint;
  std::shared_ptr<platform::phys::PivotJoint> ownJoint;
  // The kinematic body made dynamic for this drag, and its freedom bits
  // before it (1 may move, 2 may turn).
  std::shared_ptr<platform::phys::Body> kinematicBody;
  int kinematicBodyStatus = 0;
  // 1 while the record holds a body.
  int mousestate = 0;
  // The latest touch point; none until a drag begins.
  std::optional<platform::phys::Vec2> dragPoint;

  // The frame's work: anchor to the finger, the ratchet (force limit =
  // trunc(lag) × 40000, capped at 10000000, never lowered), the line.
  void onFrame();
  // One white line (3 px, alpha 0.8) from the finger's anchor to the body's,
  // redrawn only when an end moved.
  void drawDragLine();
  // The base record's clean-up, then the frame hook off, the joints out of
  // the world and their second body cleared.
  void destory() override;

 private:
  platform::phys::Vec2 lineA_, lineB_;
  platform::display::EventDispatcher::ListenerId frameListener_ = 0;
  std::weak_ptr<platform::display::DisplayObject> frameStage_;  // where frameListener_ is
  bool destroyed_ = false;
};

}  // namespace mech
