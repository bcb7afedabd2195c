#pragma once
// IToolManager: a touch tool of the sandbox. The touch manager stops the
// current tool (destory) and starts the next one (init) whenever the tool
// changes.

#include <memory>

namespace platform::display {
class DisplayObjectContainer;
}
namespace platform::phys {
class World;
}

namespace interfaces {

class IToolManager {
 public:
  virtual ~IToolManager() = default;
  // Starts the tool on the bench's equipment container, over the world.
  virtual void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
                    platform::phys::World& world) = 0;
  // Stops it: listeners, joints and markers it made are removed.
  virtual void destory() = 0;
};

}  // namespace interfaces
