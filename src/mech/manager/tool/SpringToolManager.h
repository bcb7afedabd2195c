#pragma once
// SpringToolManager ("spring"): the user presses on a body (or on empty
// space) and drags to another body (or to empty space); while the finger
// moves a coil is drawn from the first anchor to the finger, snapping to the
// centre of a circular part near it; on release an app's own spring joins
// the two ends through "createSpringJointCommand" (the bench's touch-end
// snapshot is the undo step). Both ends on one body, or both on the fixed
// world, make nothing.

#include <memory>

#include "mech/manager/tool/BaseToolManager.h"

namespace platform::display {
class Image;
class QuadBatch;
}  // namespace platform::display

namespace mech {

class SprintToolVO;

class SpringToolManager : public BaseToolManager {
 public:
  // Spring length (px) per coil.
  static constexpr double SPRINT_LEN = 10;

  static std::shared_ptr<SpringToolManager> create();

  // The base start, then the spring pictures taken anew.
  void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
            platform::phys::World& world) override;

  // The coil count of the last preview frame, which the next spring gets.
  int coilCount() const { return count_; }
  // The preview batch, shared by all touches.
  const std::shared_ptr<platform::display::QuadBatch>& previewBatch() const { return batch_; }

 protected:
  SpringToolManager();
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  // The first body under the point whose view is an apparatus and not a sensor.
  std::shared_ptr<platform::phys::Body> endBodyAt(platform::phys::Vec2 p) const;
  // Installs the per-frame preview (once; after the frame loop's handler, so
  // after the frame's world step).
  void installFrame();
  void onFrame();
  void preview(SprintToolVO& vo);
  void drawSpring(platform::phys::Vec2 p1, platform::phys::Vec2 p2);

  int count_ = 0;
  std::shared_ptr<platform::display::QuadBatch> batch_;
  std::shared_ptr<platform::display::Image> qian_, hou_, qianban_, houban_;
  bool frameInstalled_ = false;
};

}  // namespace mech
