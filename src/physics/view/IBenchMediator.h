#pragma once
// IBenchMediator: what the mediator registered as "BodyMediator" tells the
// module bridge about the bench it stands over. The bridge finds that
// mediator on every call, so it never holds the bench.

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace physics {

class EquipmentShell;

class IBenchMediator {
 public:
  static constexpr const char* NAME = "BodyMediator";
  virtual ~IBenchMediator() = default;
  // The bench view.
  virtual std::shared_ptr<platform::display::DisplayObjectContainer> getContainerView() const = 0;
  // The container of the equipment shells (also the touch surface and the floor).
  virtual std::shared_ptr<platform::display::DisplayObjectContainer> getEquipmentShellContainer() const = 0;
  // The equipment shells, bottom first.
  virtual std::vector<std::shared_ptr<EquipmentShell>> getEquipmentShellArray() const = 0;
};

}  // namespace physics
