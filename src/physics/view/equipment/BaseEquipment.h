#pragma once
// BaseEquipment: the class of the bench's three item containers (equipment,
// hardware, other). While on the stage it watches every touch there: a touch
// that ends less than `triggerOffset` units from where it began, and did not
// begin on this container's content, sends a CommonEvent "clickBlankArea" on
// the module event bus.

#include <memory>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace physics {

class BaseEquipment : public platform::display::Sprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.experimentalApparatus::BaseEquipment";
  static std::shared_ptr<BaseEquipment> create();
  ~BaseEquipment() override;

  // Units between the start and end of a tap on empty space.
  int triggerOffset = 10;

  // The module-wide event bus the containers send on. It stands here until
  // the module bridge carries its own bus; lives in the Context.
  static platform::display::EventDispatcher& moduleEventBus();

  std::string className() const override { return "BaseEquipment"; }

 private:
  BaseEquipment();
  void listenOnStage();
  void stopListening();

  std::weak_ptr<platform::display::DisplayObject> stage_;
  std::uint64_t listener_ = 0;
  platform::display::Point began_;
  bool beganOnContent_ = false;
};

}  // namespace physics
