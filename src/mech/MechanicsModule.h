#pragma once
// MechanicsModule: the mechanics sandbox as the shell knows it (see
// interfaces::IMechanicsModule): the start runs InitPhysicsEngineCommand, the
// tool is the touch manager's, the world state is MechEngine's.

#include "interfaces/IMechanicsModule.h"

namespace mech {

class MechanicsModule : public interfaces::IMechanicsModule {
 public:
  // Puts one in the Context as the shell's IMechanicsModule (replacing any).
  static void install();

  void start() override;
  std::string currentTool() const override;
  std::optional<WorldState> worldState() const override;
  void placeViews() override;
  bool moveBodies(const platform::display::DisplayObject* view, double dx, double dy) override;
};

}  // namespace mech
