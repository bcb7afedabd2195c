#pragma once
// Ball: a ball of the hammer-and-plate apparatus, a circle of radius 30 px
// of the common body material, drawn by its own picture.

#include <memory>
#include <string>

#include "mech/body/Circle.h"

namespace mech {

class Ball : public Circle {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.verticalDrop::Ball";
  static constexpr double kRadius = 30;
  static std::shared_ptr<Ball> create(const std::string& atlas);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Ball"; }

 protected:
  explicit Ball(const std::string& atlas);
};

}  // namespace mech
