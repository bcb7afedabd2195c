#include "mech/command/SetGravityCommand.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "platform/phys/World.h"

namespace mech {

namespace {
// 9.8 m/s² is 2000 units/s².
constexpr double kUnitsPerMs2 = 2000 / 9.8;
}  // namespace

void SetGravityCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  const auto& v = note.getBody().value();
  if (!engine.initialised() || !v.isNumber()) return;
  const double g = v.toNumber();
  // A NaN or infinite gravity would poison every body at the next step.
  if (!std::isfinite(g)) return;
  const double y = g * kUnitsPerMs2;
  engine.space().setGravity({0, y});
  engine.gravity.y = y;
}

}  // namespace mech
