#pragma once
// BenchScreenMediator: the mediator over the bench screen, registered as
// "BodyMediator" so that the module bridge finds the bench. It holds no
// apparatus yet, so its list of equipment shells is empty.

#include <memory>

#include "physics/view/BenchScreen.h"
#include "physics/view/IBenchMediator.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class BenchScreenMediator : public platform::mvc::Mediator, public IBenchMediator {
 public:
  explicit BenchScreenMediator(std::shared_ptr<BenchScreen> view)
      : Mediator(IBenchMediator::NAME), view_(std::move(view)) {}

  const std::shared_ptr<BenchScreen>& view() const { return view_; }
  std::shared_ptr<platform::display::DisplayObjectContainer> getContainerView() const override {
    return view_;
  }
  std::shared_ptr<platform::display::DisplayObjectContainer> getEquipmentShellContainer() const override {
    return view_ ? view_->equipmentContainer() : nullptr;
  }
  std::vector<std::shared_ptr<EquipmentShell>> getEquipmentShellArray() const override { return {}; }

 private:
  std::shared_ptr<BenchScreen> view_;
};

}  // namespace physics
