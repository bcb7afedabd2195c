#pragma once
// Crownblockboard: the two-pulley board, for the equilibrium of two forces. A
// small cart on wheels stands on a level board with a pulley at each end; a
// string runs from each end of the cart over the pulley on that side down to
// a hook, on which the user hangs weights. Equal loads leave the cart at
// rest, unequal ones pull it towards the heavier side. The twist button pins
// the cart and shows it turned out of line until a load hangs on a hook while
// the simulation runs (or the pin breaks); then it turns back into line over
// 0.2 s and is free. Each string is an engine pulley joint of ratio 1; a
// hook stops 20 px short of its pulley and a wheel at the stops under the
// pulley brackets, so that the cart never runs off the board.
//
// Board coordinates: origin at the apparatus position, y down, px. The board's
// surface is 800 × 30 about the origin (top at y -15); the pulleys turn at
// (±432, -43); the hooks start plumb under them on taut strings; the cart
// stands with its wheels on the surface.

#include <array>
#include <memory>
#include <optional>

#include "mech/base/MechanicsBase.h"

namespace platform::display {
class Canvas;
class MovieClip;
class Sprite;
}  // namespace platform::display
namespace platform::phys {
class ConstraintListener;
class DistanceJoint;
class PivotJoint;
class PulleyJoint;
}  // namespace platform::phys
namespace platform::ui {
class Button;
}  // namespace platform::ui

namespace mech {

class HockGouBottom;

class Crownblockboard : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Crownblockboard";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr const char* kAtlas = "Crownblockboard";
  // Each string's longest length (px): both of its segments together.
  static constexpr double kStringMax = 700;
  // The pin holding the twisted cart breaks under a force above this (g·px/s²).
  static constexpr double kPinMaxForce = 108695.65217391305;
  // The cart's picture's size and the wheels' radius (px), standing in when
  // the atlas lacks them; the cart's string points and the wheels follow.
  static constexpr double kCartW = 110, kCartH = 36, kWheelRadius = 10;
  // Masses (g): a light lab cart on light wheels, light hooks.
  static constexpr double kCartMass = 190, kWheelMass = 5, kHookMass = 5;
  // The turn back into line (s).
  static constexpr double kUntwistSeconds = 0.2;
  // The twisted clip's frames: 2 fully twisted, 0 back in line.
  static constexpr int kTwistedFrame = 2;

  static std::shared_ptr<Crownblockboard> create();
  ~Crownblockboard() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Crownblockboard"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{0, 0}; }

  // The frame, the cart on its wheels, the hooks and the strings.
  void init() override;
  // Cart and wheel pictures follow their bodies, the untwist check and the
  // turn back run, the strings are drawn.
  void update() override;

  // The twist button's press: pins the cart where it stands and shows it
  // twisted; nothing when it is twisted already.
  void twist();
  // Pinned and shown twisted (also while it turns back).
  bool twisted() const { return _twistShown; }
  // The pin is in the world.
  bool pinned() const;
  // The twisted clip's frame now (kTwistedFrame down to 0 while turning back).
  int clipFrame() const { return _clipFrame; }

  // The strings' drawn polylines in board coordinates: from the cart's end
  // over the pulley's top and side down to the hook's string point.
  std::array<std::array<platform::phys::Vec2, 4>, 2> stringPaths() const;
  // Where a string leaves the cart (board coordinates): the cart's end, or
  // the twisted clip's end at the given frame.
  static platform::phys::Vec2 cartEnd(bool left, platform::phys::Vec2 cartAt, bool twistShown, int frame);

  // The base record, plus where the cart and the hooks stand (board
  // coordinates) and the hooks' identifiers (`lhID`, `rhID`), so that a
  // save or an undo hooks the loads again at once.
  Value getData() override;
  void setData(const Value& record) override;
  void destory() override;

  const std::shared_ptr<HockGouBottom>& leftHook() const { return _lh; }
  const std::shared_ptr<HockGouBottom>& rightHook() const { return _rh; }
  const std::shared_ptr<platform::phys::Body>& cartBody() const { return _carBody; }
  const std::shared_ptr<platform::phys::Body>& leftWheel() const { return _llun; }
  const std::shared_ptr<platform::phys::Body>& rightWheel() const { return _rlun; }
  const std::shared_ptr<platform::phys::PulleyJoint>& leftString() const { return _lString; }
  const std::shared_ptr<platform::phys::PulleyJoint>& rightString() const { return _rString; }
  const std::shared_ptr<platform::ui::Button>& twistButton() const { return _btn; }

 protected:
  Crownblockboard();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  void createShape() override;

 private:
  void buildCart();
  platform::phys::Vec2 hookStart(bool left) const;
  std::shared_ptr<HockGouBottom> buildHook(platform::phys::Vec2 at);
  std::shared_ptr<platform::phys::PulleyJoint> buildString(bool left);
  void startUntwist();
  void showInLine();
  void drawStrings();
  void placeParts(platform::phys::Vec2 cartAt, platform::phys::Vec2 lhAt, platform::phys::Vec2 rhAt);
  platform::phys::Vec2 local(const std::shared_ptr<platform::phys::Body>& b) const;

  std::shared_ptr<platform::display::DisplayObject> _muban, _lPulley, _rPulley, _cheshen, _llunPic, _rlunPic;
  std::shared_ptr<platform::display::Sprite> _carSp, _carlingjian;
  std::shared_ptr<platform::display::MovieClip> _carClip;
  std::shared_ptr<platform::display::Canvas> _lineSp;
  std::shared_ptr<platform::ui::Button> _btn;
  double _carWidth = kCartW, _wheelR = kWheelRadius;

  std::shared_ptr<platform::phys::Body> _carBody, _llun, _rlun;
  std::shared_ptr<HockGouBottom> _lh, _rh;
  std::shared_ptr<platform::phys::PulleyJoint> _lString, _rString;
  std::shared_ptr<platform::phys::DistanceJoint> _lStop, _rStop;
  std::shared_ptr<platform::phys::PivotJoint> _lPivot, _rPivot, _bindCarJoint;
  std::shared_ptr<platform::phys::ConstraintListener> _breakListener;

  bool _twistShown = false;   // the clip is shown in place of the cart
  bool _checking = false;     // the untwist check runs
  bool _turning = false;      // the clip turns back into line
  bool _pinBroke = false;     // set by the break listener, acted on in update
  double _turnTime = 0;       // seconds of the turn back so far
  int _clipFrame = 0;
};

}  // namespace mech
