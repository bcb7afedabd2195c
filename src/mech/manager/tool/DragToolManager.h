#pragma once
// DragToolManager ("drag"): the sandbox's default tool. Each finger that
// presses a body pulls it through a joint of its own: a soft pivot whose
// force limit grows with the body's lag behind the finger, or a rigid joint
// for kinematic apparatus (dynamic while held) and for weights and the
// spring scale. The body's apparatus hears "begin" and "end".

#include "mech/manager/tool/BaseToolManager.h"

namespace mech {

class DragToolVO;

class DragToolManager : public BaseToolManager {
 public:
  static std::shared_ptr<DragToolManager> create();

  // The body of the latest drag attempt; null when none, when it is not
  // dynamic, when the drag ended and while the tool is stopped.
  std::shared_ptr<platform::phys::Body> seBody;

  // Lets go of every held body ("end" to each apparatus, kinematic bodies
  // restored), then the base's stop.
  void destory() override;
  // The latest touch lets go of its body without ending: the joint stays, so
  // a dynamic body still follows the finger; a kinematic one is restored.
  void clearEnd() override;
  // The latest touch's drag ends at once and its joint leaves the world.
  void clearEndAndTan();

 protected:
  DragToolManager() = default;
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  // Touch end's steps: the body let go and restored, "end" sent.
  void release(DragToolVO& vo);
  // The kinematic body back to kinematic, freedoms restored, at rest.
  static void restoreKinematic(DragToolVO& vo, bool clearMark);
  std::shared_ptr<platform::phys::Body> pickBody(platform::phys::Vec2 p) const;
};

}  // namespace mech
