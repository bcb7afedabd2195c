#pragma once
// IMechanicsModule: what the shell asks of the mechanics module. The roots
// put one in the Context before "START_UP" (as the interface type); without
// one the shell runs without mechanics: nothing starts, the automation
// `state` reply leaves tool, paused and time null, and the eye menu's world
// rows keep the state their own notifications give them.

#include <optional>
#include <string>

namespace platform::display {
class DisplayObject;
}

namespace interfaces {

class IMechanicsModule {
 public:
  // The world's switches and clock, as the eye menu and `state` show them.
  struct WorldState {
    bool playing = true;
    // The world's clock (ms): the steps taken times their length, scaled.
    double timeMs = 0;
    bool deviceGravity = false;
    bool forceAnalysis = false;
    // The debug drawing is on the stage.
    bool debugDrawShown = false;
  };

  virtual ~IMechanicsModule() = default;
  // The module start, the last step of start-up; a second call does nothing.
  virtual void start() = 0;
  // The touch manager's current tool ("drag" and the like); empty: none.
  virtual std::string currentTool() const = 0;
  // None before the world exists.
  virtual std::optional<WorldState> worldState() const = 0;
  // Puts every apparatus's view where its body stands now, as the next frame
  // would (the bench measures a new item by it); nothing without a world.
  virtual void placeViews() {}
  // Moves the bodies of the apparatus shown by `view` (those whose view it
  // is) by (dx, dy) world units, its view with them; false when it has none.
  virtual bool moveBodies(const platform::display::DisplayObject* view, double dx, double dy) {
    (void)view, (void)dx, (void)dy;
    return false;
  }
};

}  // namespace interfaces
