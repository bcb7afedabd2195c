#pragma once
// BodiesCommand: the automation command `bodies`. It answers {"bodies": [...]}
// with one entry per body of the world, in the world's order: `class` (the
// view's qualified class name, null without a view), `id` (the view's
// identifier, null when it has none), `type` ("static", "kinematic",
// "dynamic"), `x`, `y` (the body's position), `rotation` (rad), `vx`, `vy`
// (px/s), `w` (rad/s) and `mass` (g). Before the world exists the list is empty.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/runtime/automation/AutomationServer.h"

namespace platform::phys {
class Body;
class World;
}  // namespace platform::phys

namespace physics {

class BodiesCommand {
 public:
  struct ViewNames {
    std::string className;  // empty: no view
    std::string id;         // empty: none
  };
  using Namer = std::function<ViewNames(const platform::phys::Body&)>;
  using WorldSource = std::function<const platform::phys::World*()>;

  static nlohmann::json describe(const platform::phys::World& world, const Namer& namer);
  // Registers `bodies` with the server (replacing an earlier handler).
  static void install(platform::runtime::automation::AutomationServer& server, WorldSource world,
                      Namer namer);
};

}  // namespace physics
