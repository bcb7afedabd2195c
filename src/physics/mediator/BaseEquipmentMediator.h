#pragma once
// BaseEquipmentMediator: a mediator over the bench's equipment container,
// registered as "baseEquipmentMediator" so that others can find the
// container by name. It hears nothing and does nothing.

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class BaseEquipmentMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "baseEquipmentMediator";
  explicit BaseEquipmentMediator(std::shared_ptr<platform::display::DisplayObjectContainer> view)
      : Mediator(NAME), view_(std::move(view)) {}
  const std::shared_ptr<platform::display::DisplayObjectContainer>& view() const { return view_; }

 private:
  std::shared_ptr<platform::display::DisplayObjectContainer> view_;
};

}  // namespace physics
