#pragma once
// SmallDeformationBody: the small-deformation set-up's mirror-and-pen unit,
// in a shell of its own above the desk's. A kinematic body without shapes
// carries two 50 x 100 mirrors (dynamic boxes, welded, their rotation locked
// against the engine) and a light-ray pen; every frame it stands where the
// desk's shell stands and puts the pen there at once, while the mirrors
// follow by their welds as the world steps. A press turns the mirrors by
// +/-0.005 rad over 1 s, a release back to 0. Never saved: the desk builds
// it again.
//
// Unit coordinates: those of the desk (SmallDeformationReading's layout), px.

#include <array>
#include <memory>

#include "mech/base/MechanicsBase.h"

namespace platform::display {
class Tween;
}
namespace platform::phys {
class WeldJoint;
}

namespace mech {

class Box;

namespace smallDeformation {

class SmallDeformationBody : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.smallDeformation::SmallDeformationBody";
  static constexpr double kTurnSeconds = 1;
  static std::shared_ptr<SmallDeformationBody> create();
  ~SmallDeformationBody() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SmallDeformationBody"; }

  // The desk the unit follows (its shell's position is the unit's origin).
  std::weak_ptr<platform::display::DisplayObject> tar;

  // Mirror k (0: mirror 1, 1: mirror 2) and the pen (made by name,
  // IRayPen); null before init, the pen also when the registry has none.
  const std::shared_ptr<Box>& mirror(int k) const { return mirrors_[k]; }
  const std::shared_ptr<MechanicsBase>& pen() const { return pen_; }
  // Mirror k's turn (rad, clockwise positive); 0 without it.
  double turn(int k) const;

  // The base build, the kinematic body's shapes taken off, the mirrors
  // welded at their places and the pen built and turned.
  void init() override;
  // Stands at the desk's shell; the pen is put there at once.
  void update() override;
  // Press and release: the mirrors turn to (+0.005, -0.005), or back to 0,
  // over 1 s, stopping a turn still running first.
  void yafunc();
  void taifunc();
  // Takes the pen and both mirrors out of the shell, then the base's.
  void destory() override;

 protected:
  SmallDeformationBody();
  void defineBody() override;

 private:
  void turnTo(double turn1, double turn2);
  void stopTurn();
  void setTurn(int k, double turn);

  std::array<std::shared_ptr<Box>, 2> mirrors_;
  std::array<std::shared_ptr<platform::phys::WeldJoint>, 2> welds_;
  std::shared_ptr<MechanicsBase> pen_;
  std::shared_ptr<platform::display::Tween> turning_;
};

}  // namespace smallDeformation
}  // namespace mech
