#include "mech/command/ShowDebugDrawCommand.h"

#include "mech/MechEngine.h"
#include "mech/manager/DebugDrawView.h"
#include "physics/data/AppStr.h"
#include "platform/display/Stage.h"

namespace mech {

void ShowDebugDrawCommand::execute(const platform::mvc::Notification& note) {
  auto& engine = MechEngine::getInstance();
  auto& view = engine.debugDraw;
  if (!view) return;
  const auto& body = note.getBody();
  const bool shown = view->parent() != nullptr;
  const bool show = body.value().isBool() ? body.value().toBool() : !shown;
  if (show == shown) return;
  if (!show) {
    view->removeFromParent();
    return;
  }
  auto* stage = physics::AppStr::gpuStage();
  if (!stage) return;
  stage->addChild(view);
  // Drawn at once, so it shows while paused too; after that every step redraws it.
  if (engine.initialised()) view->redraw(engine.space());
}

}  // namespace mech
