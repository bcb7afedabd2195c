#pragma once
// LuoMu: a balancing nut on its threaded rod at one end of the lever's beam.
// The rod (112 × 6 px) and the nut are two shapes of one body welded to the
// beam; sliding the nut moves its shape inside the body, so the body's centre
// of mass, and with it the torque about the beam's pivot, follows. The nut
// slides over the outer 60 px of the rod; a touch on it never reaches the
// lever, the bench or the tools.
//
// Nut coordinates: origin at the rod's centre, x along the rod, px.

#include <cstdint>
#include <memory>

#include "mech/base/MechanicsBase.h"

namespace platform::display {
class MovieClip;
class Sprite;
}  // namespace platform::display

namespace mech {

class LuoMu : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.leverRule::LuoMu";
  static constexpr const char* kAtlas = "luomu";
  // How far the nut slides (px).
  static constexpr double kTravel = 60;
  static std::shared_ptr<LuoMu> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LuoMu"; }

  // The nut's place along the rod (px); set clamps to [minX, maxX] and moves
  // the nut's picture and shape.
  double luomuX() const { return _luomuX; }
  void setLuomuX(double x);
  double minX() const { return _minX; }
  double maxX() const { return _maxX; }
  // The nut's frame clip ("mc") and its shape.
  const std::shared_ptr<platform::display::MovieClip>& clip() const { return mc_; }
  const std::shared_ptr<platform::phys::Shape>& nutShape() const { return nutShape_; }

  void init() override;
  void destory() override;

 protected:
  LuoMu();
  void createShape() override;

 private:
  void onTouch(platform::display::Event& event);

  std::shared_ptr<platform::display::Sprite> nut_;
  std::shared_ptr<platform::display::MovieClip> mc_;
  std::shared_ptr<platform::phys::Shape> nutShape_;
  double _minX = 0, _maxX = 0, _luomuX = 0;
  double nutW_ = 20, nutH_ = 30;
  bool moving_ = false;
  std::uint64_t touchListener_ = 0;
};

}  // namespace mech
