#pragma once
// CircuitDiagramView: the circuit blackboard's place on the bench. The
// blackboard itself comes with the electricity apparatus; until then this
// is an empty view that the bench lays out, slides and hands its touches to.

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace physics {

class CircuitDiagramView : public platform::display::Sprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.equipment::CircuitDiagramView";
  static std::shared_ptr<CircuitDiagramView> create() {
    return std::shared_ptr<CircuitDiagramView>(new CircuitDiagramView());
  }
  std::string className() const override { return "CircuitDiagramView"; }

  // Every touch event whose beginning the bench handles; a beginning outside
  // the blackboard would close its picture strip (the empty board has none).
  virtual void touch(platform::display::TouchEvent& event) {}

 protected:
  CircuitDiagramView() { setName("circuitDiagramView"); }
};

}  // namespace physics
