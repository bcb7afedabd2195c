#pragma once
// CarWheel: a wheel of the lab trolley, a circle of radius 13 units that
// shows its picture and is never saved (the trolley rebuilds it).

#include <memory>

#include "mech/body/Circle.h"
#include "platform/display/Image.h"

namespace mech {

class CarWheel : public Circle {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CarWheel";
  static constexpr double kRadius = 13;
  // The wheel's moment of inertia as a share of a solid disc's (a hub-heavy
  // wheel); with it the cart rolls down a board as its prediction says.
  static constexpr double kInertiaScale = 0.35;

  static std::shared_ptr<CarWheel> create(const std::shared_ptr<platform::display::Image>& skin);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CarWheel"; }

  // The circle's build, then the wheel's callback type.
  void init() override;

 protected:
  explicit CarWheel(const std::shared_ptr<platform::display::Image>& skin);
};

}  // namespace mech
