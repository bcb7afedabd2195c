#pragma once
// FixedPulleyComp: the fixed pulley. A wheel on a bracket whose mounting bar
// stands above, below, left or right of it, with a rope over the wheel and
// a hook at each rope end (PulleyGou) that takes loads, spring scales and
// blocks. An engine pulley joint of ratio 1 is the rope, so both ends carry
// one tension and what one end gains the other loses. In the rope-direction
// editing mode two handles (GouCon) choose where each rope end leaves the
// wheel; leaving the mode puts the hooks at the handles and the rope's
// anchors at the chosen tangent points. Wheel and bar are solid. The wheel
// picture turns with the rope that runs over it.
//
// Apparatus coordinates: origin at the apparatus's origin, y down, px.

#include <array>
#include <memory>

#include "mech/apparatus/fixedPulley/PulleyCompBase.h"
#include "mech/apparatus/fixedPulley/RopeDirection.h"

namespace platform::display {
class Canvas;
class Sprite;
}  // namespace platform::display
namespace platform::ui {
class Button;
}  // namespace platform::ui
namespace platform::phys {
class DistanceJoint;
class PulleyJoint;
class Shape;
}  // namespace platform::phys

namespace mech {

class GouCon;
class PulleyGou;

class FixedPulleyComp : public PulleyCompBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulleyComp::FixedPulleyComp";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::FixedPulleyCompPopup";
  // Mountings: the bar above, below, left or right of the wheel.
  enum Mode { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
  static constexpr int kModeCount = 4;
  // The rope: the pulley joint's maximum and width (px).
  static constexpr double shengLen = 600, shengThickness = 6;
  // The wheel's radius and its collision circle's centre (px).
  static constexpr double cirRadius_ = 77;
  static constexpr platform::phys::Vec2 kCircleCentre{1, 27};
  // Length and thickness of the mounting bar (px).
  static constexpr double boxW_ = 200, boxH_ = 30;
  // Each rope-end hook's own mass (g): light beside the loads it carries.
  static constexpr double kHookMass = 5;

  static std::shared_ptr<FixedPulleyComp> create();
  ~FixedPulleyComp() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FixedPulleyComp"; }
  std::string getPropertySetClassName() const override { return kPopup; }
  // Placed by a toolbox tap at (1024, H / 2 − 185) plus (0, −105).
  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{0, -105}; }

  // The left and right rope-end hooks and their handles.
  std::shared_ptr<PulleyGou> gou1, gou2;
  std::shared_ptr<GouCon> gouCon1, gouCon2;

  // The mounting 0..3 (Mode); a negative index is ignored, one above 3
  // takes the right bar.
  void setselectedIndex(int index);
  int mode() const { return _mode; }
  // The rope-direction editing mode; switching it on releases whatever
  // hangs on the hooks.
  bool toEdge() const { return _toEdge; }
  void setToEdge(bool on);
  // The "完成" button's press: leaves the editing mode.
  void btnClickHandle();

  // The rope, the current bar shape and the wheel picture's turn (radians).
  const std::shared_ptr<platform::phys::PulleyJoint>& pulleyJoint() const { return pj; }
  const std::shared_ptr<platform::phys::Shape>& barShape() const { return boxShape; }
  std::string barPicture() const;
  double wheelRotation() const;
  const std::shared_ptr<platform::ui::Button>& doneButton() const { return comBtn; }

  void init() override;
  void update() override;
  void destory() override;
  // The base record plus `mode`; kept beside it so that a save or an undo
  // brings them back: `gouCon1`, `gouCon2` (each handle's place and tangent
  // point), `toEdge`, and outside the editing `gou1`, `gou2` (where each
  // hook hangs, so that the loads on them are hooked again).
  Value getData() override;
  // `mode` is rounded and clamped to 0..3 (a negative one leaves the top
  // bar); a handle that could not stand so starts as a new one's, and a
  // hook out of the rope's reach hangs at its handle (both logged).
  void setData(const Value& record) override;

 protected:
  FixedPulleyComp();
  void createShape() override;

 private:
  platform::phys::Vec2 local(const std::shared_ptr<platform::phys::Body>& b) const;
  void reCreateJoin();
  void freshShowEdge();
  void turnWheel();

  int _mode = kTop;
  bool _toEdge = false;
  // Handles a record brought, used when init() makes the handles.
  std::array<RopeDirection, 2> _restored{RopeDirection::start(true), RopeDirection::start(false)};
  std::shared_ptr<platform::phys::PulleyJoint> pj;
  std::shared_ptr<platform::phys::DistanceJoint> _stop1, _stop2;
  std::shared_ptr<platform::phys::Shape> boxShape;
  std::shared_ptr<platform::display::DisplayObject> back;
  std::shared_ptr<platform::display::Sprite> lunSP;
  std::shared_ptr<platform::display::DisplayObject> _lun;
  std::shared_ptr<platform::ui::Button> comBtn;
  std::shared_ptr<platform::display::Canvas> lineShape, lineShape1, lineShape2, fuShape1, fuShape2;
  // The left rope's length at the last frame, for the wheel's turn (px).
  double _lastLeft = -1;
};

}  // namespace mech
