#pragma once
// CeilingBar: what the two ceiling mounts share: a 180 × 80 bar that stays
// where the user leaves it (kinematic, a sensor, so it neither falls nor
// meets other bodies), its picture, and the hook it holds as a part of its
// shell. Each mount makes its own hook and joins it in joinHook(). Saved as
// the base record; the hook is built again on every restore, unjoined.

#include <memory>

#include "mech/body/Box.h"
#include "mech/hook/PictureHook.h"

namespace platform::phys {
class Constraint;
}

namespace mech {

class CeilingBar : public Box {
 public:
  static constexpr const char* kAtlas = "FurredCeiling";
  static constexpr double kWidth = 180, kHeight = 80;
  static constexpr double kHookW = 22, kHookH = 35;  // the hook picture "gou0000"

  // The base build, then the kinematic sensor bar and its hook.
  void init() override;
  void destory() override;
  std::string getPropertySetClassName() const override;

  const std::shared_ptr<PictureHook>& gou() const { return gou_; }
  const std::shared_ptr<platform::phys::Constraint>& hookJoint() const { return joint_; }

 protected:
  CeilingBar(Rectangle dragRect, bool rotates);
  // The mount's hook, its picture already given.
  virtual std::shared_ptr<PictureHook> makeHook(std::shared_ptr<platform::display::DisplayObject> picture) = 0;
  // Where the hook's centre sits, in the bar's frame (px).
  virtual platform::phys::Vec2 hookAt() const = 0;
  // Joins the placed hook to the bar.
  virtual std::shared_ptr<platform::phys::Constraint> joinHook() = 0;

  std::shared_ptr<PictureHook> gou_;
  std::shared_ptr<platform::phys::Constraint> joint_;

 private:
  void buildHook();
};

}  // namespace mech
