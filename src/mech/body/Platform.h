#pragma once
// Platform: a fixed box of the world. The world's four walls are platforms:
// kinematic glass boxes in the wall group (walls never meet each other)
// with collision group 2^15 and a mask of every other bit, so they meet
// every layered body. Never dragged, moved or sliced; its picture is a plain
// white quad of its size, centred on the body. The floor also gives the
// strip of floor picture the bench shows (fill()).

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace mech {

class Platform : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Platform";
  // A width × height box centred at (x, y), px.
  static std::shared_ptr<Platform> create(double x, double y, double width, double height);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Platform"; }

  // The base build, then the wall group and the wall filter.
  void init() override;
  // The floor picture tiled from x = 0 along the platform (whole tiles,
  // ceil(width ÷ tile width) of them), its top at the body's top edge. The
  // caller adds it to the display tree. A plain strip when the picture
  // cannot be read.
  std::shared_ptr<platform::display::DisplayObject> fill() const;

  double boxWidth() const { return _width; }
  double boxHeight() const { return _height; }

 protected:
  Platform(double x, double y, double width, double height);
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
};

}  // namespace mech
