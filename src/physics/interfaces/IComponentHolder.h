#pragma once
// IComponentHolder: a wrapper on the bench that holds one apparatus as its
// `component` (the hardware wrapper, the equipment shell).

#include <memory>

namespace platform::display {
class DisplayObject;
}

namespace physics {

class IComponentHolder {
 public:
  virtual ~IComponentHolder() = default;
  // The wrapped apparatus, or null.
  virtual std::shared_ptr<platform::display::DisplayObject> component() const = 0;
};

}  // namespace physics
