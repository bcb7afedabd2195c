#include "mech/mediator/MechaicsSetMediator.h"

#include "mech/MechEngine.h"
#include "mech/model/MechStr.h"
#include "physics/data/AppStr.h"
#include "platform/display/Stage.h"

namespace mech {

namespace {
// The callout hangs this far below its button.
constexpr double kCalloutGap = 10;
}  // namespace

MechaicsSetMediator::MechaicsSetMediator() : Mediator(NAME) {}

const std::shared_ptr<MechanicsSetView>& MechaicsSetMediator::panel() {
  if (!panel_) panel_ = MechanicsSetView::create();
  return panel_;
}

bool MechaicsSetMediator::isShown() const { return shown_ && panel_ && panel_->parent(); }

void MechaicsSetMediator::show(const std::shared_ptr<platform::display::DisplayObject>& origin) {
  auto* stage = physics::AppStr::gpuStage;
  if (!stage) return;
  auto& view = panel();
  stage->addChild(view);
  if (origin) {
    auto p = origin->localToGlobal({0, origin->height()});
    view->setX(p.x);
    view->setY(p.y + kCalloutGap);
  }
  shown_ = true;
}

void MechaicsSetMediator::close() {
  if (panel_ && shown_) panel_->removeFromParent();
  shown_ = false;
}

std::vector<std::string> MechaicsSetMediator::listNotificationInterests() const {
  return {MechStr::CLOSE_SETTING, MechStr::SET_GRAVITY_COMMAND, MechStr::CHNAGE_WORLD_DRAG_ENABLED,
          MechStr::ENABLE_FORCE_ANALYSIS_COMMAND};
}

void MechaicsSetMediator::handleNotification(const platform::mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == MechStr::CLOSE_SETTING) {
    close();
    return;
  }
  auto& engine = MechEngine::getInstance();
  if (!engine.initialised()) return;
  // The commands of these names ran first, so the world holds the new state
  // whether the body set it or a toggle did.
  if (name == MechStr::SET_GRAVITY_COMMAND) {
    if (note.getBody().value().isNumber()) panel()->setGravityValue(note.getBody().value().toNumber());
  } else if (name == MechStr::CHNAGE_WORLD_DRAG_ENABLED) {
    panel()->setUseAirFriction(engine.getWorldDragEnabled());
  } else if (name == MechStr::ENABLE_FORCE_ANALYSIS_COMMAND) {
    panel()->setUseForceAnalysis(engine.getEnabledForceAnalysis());
  }
}

}  // namespace mech
