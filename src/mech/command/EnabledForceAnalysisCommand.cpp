/*
 * The engine holds the only copy of the switch: without a body its current value is read back and
 * inverted, so two such notifications cancel out.
 */
#include "mech/command/EnabledForceAnalysisCommand.h"

#include "mech/MechEngine.h"

namespace mech {

void EnabledForceAnalysisCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  const auto& body = note.getBody();
  engine.setEnabledForceAnalysis(body.empty() ? !engine.getEnabledForceAnalysis() : body.value().toBool());
}

}  // namespace mech
