#pragma once
// ElecSchematicMediator ("ElecSchematicMediator"): stands over the schematic
// screen for its life; it hears nothing.

#include <memory>

#include "physics/view/equipment/ElecSchematicView.h"
#include "platform/mvc/Mediator.h"

namespace physics {

class ElecSchematicMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "ElecSchematicMediator";
  explicit ElecSchematicMediator(std::shared_ptr<ElecSchematicView> view)
      : Mediator(NAME), view_(std::move(view)) {}
  const std::shared_ptr<ElecSchematicView>& view() const { return view_; }

 private:
  std::shared_ptr<ElecSchematicView> view_;
};

}  // namespace physics
