#include "mech/command/SetGravityCommand.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/model/MechConst.h"
#include "platform/phys/World.h"

namespace mech {

void SetGravityCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  const auto& v = note.getBody().value();
  if (!engine.initialised() || !v.isNumber()) return;
  const double g = v.toNumber();
  // A NaN or infinite gravity would poison every body at the next step.
  if (!std::isfinite(g)) return;
  // 9.8 m/s² is 2000 units/s².
  const double y = g * MechConst::QX_WORLD_GRAVITY_PER_N;
  engine.space().setGravity({0, y});
  engine.gravity.y = y;
}

}  // namespace mech
