#pragma once
// MotionComposition: the tube for the composition of motions: an upright
// glass tube of water in which a wax block rises along the tube's axis by
// buoyancy. "Move" slides the tube 600 px to the right at 5 px a frame
// while the block rises, so the block's path is the sum of both motions; a
// ghost trail keeps the tube and the block every 100 px of the slide.
// "Turn" turns the tube upside down over 2 s so that the block rises again.
// The liquid popup edits the water.
//
// Tube units: px, origin at the tube's centre, y down along its axis.
// Saved with the base record plus `den`, the water's density (g/cm³).

#include <memory>

#include "mech/base/MechanicsBase.h"
#include "mech/body/Box.h"
#include "mech/apparatus/motionComposition/MotionBlock.h"
#include "mech/apparatus/motionComposition/MotionShadow.h"
#include "mech/apparatus/motionComposition/MotionSlide.h"
#include "mech/apparatus/motionComposition/MotionWater.h"
#include "platform/display/Image.h"
#include "platform/display/Tween.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class LineJoint;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class MotionComposition : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::MotionComposition";
  static constexpr const char* kPopupClassName = MotionWater::kPopupClassName;
  // The block's travel: from kAxisTop above the centre, kAxisLength along the axis.
  static constexpr double kAxisTop = 370, kAxisLength = 790;
  static constexpr double kTurnSeconds = 2;

  static std::shared_ptr<MotionComposition> create();
  ~MotionComposition() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MotionComposition"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  std::shared_ptr<platform::phys::Body> allowSetingBody() const override;

  void init() override;
  void update() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;

  // The two buttons' presses.
  void move();
  void turn();

  // Parts and state, for the bench's tools and tests.
  const std::shared_ptr<MotionWater>& water() const { return water_; }
  const std::shared_ptr<MotionBlock>& block() const { return block_; }
  const std::shared_ptr<Box>& hiddenBox() const { return box_; }
  const std::shared_ptr<MotionShadow>& shadow() const { return shadow_; }
  const std::shared_ptr<platform::ui::Button>& moveButton() const { return moveBtn_; }
  const std::shared_ptr<platform::ui::Button>& turnButton() const { return turnBtn_; }
  const std::shared_ptr<platform::phys::LineJoint>& blockJoint() const { return blockLine_; }
  const std::shared_ptr<platform::phys::InteractionGroup>& group() const { return group_; }
  const std::shared_ptr<platform::display::Tween>& turnTween() const { return tween_; }
  const MotionSlide& slide() const { return slide_; }
  bool turning() const { return tween_ != nullptr; }
  double tubeWidth() const { return w_; }
  double tubeHeight() const { return h_; }

 protected:
  MotionComposition();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  void placeButtons();
  void snapshot();

  double w_ = 200, h_ = 920;
  double den_ = 1;
  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<platform::phys::InteractionGroup> group_;
  std::shared_ptr<Box> box_;
  std::shared_ptr<MotionWater> water_;
  std::shared_ptr<MotionBlock> block_;
  std::shared_ptr<MotionShadow> shadow_;
  std::shared_ptr<platform::ui::Button> turnBtn_, moveBtn_;
  std::shared_ptr<platform::phys::WeldJoint> boxWeld_, waterWeld_;
  std::shared_ptr<platform::phys::LineJoint> blockLine_;
  std::shared_ptr<platform::display::Tween> tween_;
  MotionSlide slide_;
};

}  // namespace mech
