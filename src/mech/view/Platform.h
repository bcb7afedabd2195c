#pragma once
// Platform: a wall of the world. A kinematic glass box centred at (x, y) of
// width × height units, in the shared wall group (walls never meet each
// other) with collision group 2^15 and a mask of every other bit, so it
// meets every body. Its view is a plain quad of the box's size, centred on
// the body; it is never dragged, moved, sliced or saved. The floor also
// gives the strip of floor picture the bench shows (fill()).

#include <memory>

#include "interfaces/IEABase.h"
#include "interfaces/IMechanics.h"
#include "mech/util/IIdentified.h"
#include "platform/display/Sprite.h"

namespace platform::phys {
class Body;
class InteractionGroup;
class World;
}  // namespace platform::phys

namespace mech {

class Platform : public platform::display::Sprite,
                 public interfaces::IEABase,
                 public interfaces::IMechanics,
                 public IIdentified {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Platform";
  static std::shared_ptr<Platform> create(double x, double y, double width, double height);

  // Builds the body, joins it to `wallGroup` and puts it into the world.
  void init(platform::phys::World& world, const std::shared_ptr<platform::phys::InteractionGroup>& wallGroup);
  std::shared_ptr<platform::phys::Body> body() const override { return body_; }

  // The floor picture: the floor texture tiled from x = 0 along the wall's
  // width (whole tiles), its top at the wall's top edge. A plain strip when
  // the picture cannot be read.
  std::shared_ptr<platform::display::DisplayObject> fill() const;

  double boxWidth() const { return width_; }
  double boxHeight() const { return height_; }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Platform"; }

 private:
  Platform(double x, double y, double width, double height);
  double width_, height_;
  std::shared_ptr<platform::phys::Body> body_;
};

}  // namespace mech
