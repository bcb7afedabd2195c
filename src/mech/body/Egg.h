#pragma once
// Egg: the egg of the catalogue, a picture body traced from its own picture
// (density 1.1 g/cm³). It offers nothing to set (its popup only deletes it)
// and a tap on it does not select it. A tap on its tile puts it mid-stage.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class Egg : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Egg";
  static constexpr const char* kAtlas = "Egg";
  static constexpr double kDensity = 1.1;

  static std::shared_ptr<Egg> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Egg"; }
  std::string getPropertySetClassName() const override;
  // Mid-stage; the picture's top-left corner goes (-80, -65) from the drop
  // point, so its middle lies on it.
  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{-80, -65}; }

 protected:
  Egg() = default;
};

}  // namespace mech
