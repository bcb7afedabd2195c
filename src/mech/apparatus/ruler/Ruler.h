#pragma once
// Ruler: a straight ruler or one of two set squares (45° and 30°/60°) that
// the user lays against bodies and reads by the graduation on its picture
// (3 px a millimetre). It has a kinematic body with exactly one shape, the
// outline of the shown kind; bodies pass through it unless it is switched
// solid, when it is an obstacle nothing pushes. Picked up, it lies on top.
//
// Body coordinates: origin at the picture's centre, px.

#include <array>
#include <memory>

#include "mech/base/IRuler.h"
#include "mech/base/MechanicsBase.h"
#include "platform/display/Sprite.h"

namespace mech {

class Ruler : public MechanicsBase, public IRuler {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.ruler::Ruler";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::RulerPopup";
  static constexpr const char* kAtlas = "Ruler";

  static std::shared_ptr<Ruler> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Ruler"; }

  // 0 straight ruler, 1 isosceles right-angled set square, 2 the 30°/60° one.
  int type = 0;
  static bool validType(int t) { return t >= 0 && t <= 2; }

  void init() override;
  // Shows kind type_ and gives the body its shape; another value changes nothing.
  void switchTool(int type_);
  // The popup's choice; a negative index is ignored.
  void setselectedIndex(int seInd_);
  bool can_through() const { return _can_through; }
  // Makes all three shapes sensors (true) or solid, whichever is shown later.
  void set_can_through(bool on);
  // The shape of kind t (0..2), in body coordinates.
  const std::shared_ptr<platform::phys::Shape>& shapeOf(int t) const { return _shapes[t]; }

  Value getData() override;
  // A record whose type is outside 0..2 is refused (logged) and restores nothing.
  void setData(const Value& record) override;
  void destory() override;
  std::string getPropertySetClassName() const override { return kPopupClassName; }

 protected:
  Ruler();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  void createShape() override;

 private:
  std::array<std::shared_ptr<platform::display::DisplayObject>, 3> _pictures;
  std::array<std::shared_ptr<platform::phys::Shape>, 3> _shapes;
  std::shared_ptr<platform::display::Sprite> _holder;
  bool _can_through = true;
  platform::display::EventDispatcher::ListenerId _beginListener = 0;
};

}  // namespace mech
