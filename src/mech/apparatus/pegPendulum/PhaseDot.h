#pragma once
// PhaseDot: an invisible sensor disc of radius 3 units through which a
// pendulum ball passes; its owner counts the ball's entries. It lives only as
// a kinematic body in the world (never in a shell): the owner places it,
// calls init() and removes it with destory().

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/body/Circle.h"

namespace mech {

class PhaseDot : public Circle, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PhaseDot";
  static constexpr double kRadius = 3;

  static std::shared_ptr<PhaseDot> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhaseDot"; }

  // The circle's build; then the shape is a sensor, the body kinematic, of callback type PHASE_DOT.
  void init() override;
  // The sensor flag of the body's first shape (false before init).
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

 protected:
  PhaseDot();
  bool isSensorItem() const override { return true; }
};

}  // namespace mech
