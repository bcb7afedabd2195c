#pragma once
// Box: the rectangular mechanics item (px): the rectangle tool's body, the
// base of sensors, hooks and of many apparatus parts. Its body is dynamic;
// its shape is the base's: a box of _width × _height unless a subclass sets
// a polygon, a circle or an outline first.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class Box : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Box";
  // A box of width × height px whose view (and later body) stands at (x, y).
  static std::shared_ptr<Box> create(double x = 0, double y = 0, double width = 12, double height = 12);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Box"; }

 protected:
  Box(double x = 0, double y = 0, double width = 12, double height = 12);
  void defineBody() override;
};

}  // namespace mech
