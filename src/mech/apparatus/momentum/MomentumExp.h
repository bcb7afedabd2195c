#pragma once
// MomentumExp: the collision experiment for the conservation of momentum. An
// incident ball (ball 1) rolls down an inclined track from a release catch,
// leaves the level end of the track and, when the target ball (ball 2) sits
// on its post at the end, strikes it head-on; the balls fall onto a carbon
// paper over a record sheet, where each landing leaves a dot: P for ball 1
// alone, M and N for ball 1 and ball 2 after a collision, beside the marks
// O (below the end of the track) and O' (below the target ball). The user
// sets both masses with sliders, drags the catch along the incline, taps the
// target ball onto or off its post, launches, resets, shows the sheet and
// starts a new one. Saved with the base record only: a restored set-up
// starts with 15 g and 5 g, the catch at x −300, ball 2 aside and a blank
// sheet.
//
// Apparatus units: origin at the view's position, y down; the level end of
// the track ends at x −40 with its top at y −64; masses in grams.

#include <memory>
#include <string>

#include "mech/body/Box.h"
#include "mech/apparatus/momentum/MomentumReading.h"
#include "mech/apparatus/momentum/Paper.h"
#include "mech/popup/ItemSlider.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/phys/CbType.h"
#include "platform/ui/Button.h"

namespace platform::phys {
class InteractionListener;
class PreListener;
class Shape;
class WeldJoint;
}  // namespace platform::phys

namespace mech {

class MomentumExp : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::MomentumExp";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr double kBallRadius = 16;
  static constexpr double kLaunchLockMs = 500;
  static constexpr double kStartCatchX = -300;
  static constexpr double kMass1 = 15, kMass2 = 5;
  static constexpr double kMass1Min = 10, kMass1Max = 15, kMass2Min = 1, kMass2Max = 5;
  // Ball 2's weld anchor on the apparatus: aside, and on the post. The post
  // stands under O', 34 right of the end of the track: ball 1 meets ball 2
  // two units past the edge, in free flight, so that the track's corner
  // cannot push it on after the collision (a slow ball would roll over it).
  static constexpr double kAsideX = -84, kAsideY = -20, kPostX = -6, kPostY = -80;
  // Ball 1 is held level (no upward speed) while left of this x.
  static constexpr double kTrackEndX = -40;

  static std::shared_ptr<MomentumExp> create();
  ~MomentumExp() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MomentumExp"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }

  void init() override;
  void update() override;
  void destory() override;
  // The base record and the user's settings, as optional keys so that an
  // undo keeps them: "leftMass" (10..15 g), "rightMass" (1..5 g), "catchX"
  // (on the incline) and "onPost"; an absent key gives the starting value,
  // a bad one is clamped (and logged).
  Value getData() override;
  void setData(const Value& record) override;

  // The controls.
  void launch();
  void resetBalls();
  void toggleTarget();
  void toggleSheet();
  void newSheet();
  // The lifted sheet's x: right of the mass sliders and their labels.
  double sheetLiftX() const;
  // The catch at x (clamped to the incline); ball 1's weld anchor follows.
  void moveCatch(double x);
  void setMass1(double grams);
  void setMass2(double grams);

  // The configuration key of the current masses and catch ("155-300").
  std::string getExpCount() const;
  double catchX() const { return catchX_; }
  double mass1() const { return m1_; }
  double mass2() const { return m2_; }
  bool onPost() const { return onPost_; }
  bool launched() const { return launched_; }
  bool launchLocked() const { return lock_; }
  bool sheetShown() const { return sheetShown_; }

  const std::shared_ptr<platform::phys::Body>& ball1() const { return ball1_; }
  const std::shared_ptr<platform::phys::Body>& ball2() const { return ball2_; }
  const std::shared_ptr<platform::phys::Body>& carbon() const { return carbon_; }
  const std::shared_ptr<platform::phys::WeldJoint>& weld1() const { return weld1_; }
  const std::shared_ptr<platform::phys::WeldJoint>& weld2() const { return weld2_; }
  const std::shared_ptr<platform::phys::Shape>& postShape() const { return post_; }
  const std::shared_ptr<Paper>& paper() const { return paper_; }
  const std::shared_ptr<ItemSlider>& slider1() const { return slider1_; }
  const std::shared_ptr<ItemSlider>& slider2() const { return slider2_; }
  const std::shared_ptr<platform::ui::Button>& launchButton() const { return launchBtn_; }
  const std::shared_ptr<platform::ui::Button>& resetButton() const { return resetBtn_; }
  const std::shared_ptr<platform::ui::Button>& showButton() const { return showBtn_; }
  const std::shared_ptr<platform::ui::Button>& newSheetButton() const { return newBtn_; }
  const std::shared_ptr<platform::display::MovieClip>& lamp() const { return lamp_; }
  const std::shared_ptr<platform::display::Image>& catchPicture() const { return xf_; }
  const std::shared_ptr<platform::display::Image>& ballPicture() const { return ballPic_; }
  const std::shared_ptr<platform::display::Image>& targetPicture() const { return glassPic_; }
  const std::shared_ptr<platform::display::Image>& postPicture() const { return stick_; }
  const std::shared_ptr<platform::display::Image>& floorPicture() const { return floorPic_; }
  const std::shared_ptr<platform::display::Image>& tip() const { return tip_; }
  const std::shared_ptr<platform::display::Image>& tip1() const { return tip1_; }
  // Whether each of the three listeners is in the world.
  bool separationArmed() const { return separationArmed_; }
  bool landing1Armed() const { return landing1Armed_; }
  bool landing2Armed() const { return landing2Armed_; }
  // Whether ball 1 passes through the track (from leaving its end to Reset).
  bool passingTrack() const { return passTrackArmed_; }

 protected:
  MomentumExp();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  std::shared_ptr<platform::display::Image> picture(const std::string& name, double x, double y);
  void buildShapes();
  void buildBodies();
  void buildListeners();
  void buildControls();
  void hookTouches();
  void onSeparate();
  void onLanding(bool first);
  void setPostRotation(double rotation);
  platform::phys::Vec2 world(double x, double y) const;
  void onCatchTouch(platform::display::Event& e);
  void arm(const std::shared_ptr<platform::phys::InteractionListener>& l, bool& flag);
  void disarm(const std::shared_ptr<platform::phys::InteractionListener>& l, bool& flag);
  void passTrack(bool on);
  void placeTarget(bool onPost);

  std::shared_ptr<platform::display::Image> floorPic_, carbonPic_, stick_, ballPic_, glassPic_, xf_, xfz_, tip_,
      tip1_;
  std::shared_ptr<platform::display::MovieClip> lamp_;
  std::shared_ptr<platform::ui::Button> launchBtn_, resetBtn_, showBtn_, newBtn_;
  std::shared_ptr<ItemSlider> slider1_, slider2_;
  std::shared_ptr<Paper> paper_;
  std::shared_ptr<platform::phys::Body> ball1_, ball2_, carbon_;
  std::shared_ptr<platform::phys::WeldJoint> weld1_, weld2_, weldCarbon_;
  std::shared_ptr<platform::phys::Shape> post_;
  platform::phys::CbTypePtr type1_, type2_, typeCarbon_;
  std::shared_ptr<platform::phys::InteractionListener> separation_, landing1_, landing2_;
  // Once its centre has left the end of the track, ball 1 passes the
  // track's corner: a real ball, far smaller than the drawn one, clears it,
  // while this one, slowed by the collision, would roll over it and gain speed.
  std::shared_ptr<platform::phys::PreListener> passTrack_;
  platform::phys::CbTypePtr typeTrack_;
  bool passTrackArmed_ = false;
  // Ball 1's vertical speed before it met ball 2, and the world step it was
  // read at: the collision is head-on, so it leaves ball 1's fall unchanged.
  double fallSpeed_ = 0;
  std::uint64_t fallStep_ = 0;
  platform::core::TimerQueue::Id lockTimer_ = 0;
  double catchX_ = kStartCatchX;
  double m1_ = kMass1, m2_ = kMass2;
  double restRotation_ = 0;
  bool onPost_ = false, launched_ = false, lock_ = false, sheetShown_ = false;
  bool catchDragging_ = false;
  bool separationArmed_ = false, landing1Armed_ = false, landing2Armed_ = false;
  platform::display::Point grab_;
  std::string label1_, label2_;
};

}  // namespace mech
