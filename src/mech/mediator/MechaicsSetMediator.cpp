#include "mech/mediator/MechaicsSetMediator.h"

#include "mech/MechEngine.h"
#include "mech/model/MechStr.h"
#include "mech/bench/MechaSetToggles.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/media/SoundConst.h"
#include "physics/view/property/QXCallout.h"

namespace mech {

MechaicsSetMediator::MechaicsSetMediator() : Mediator(NAME) {}

const std::shared_ptr<MechanicsSetView>& MechaicsSetMediator::panel() {
  if (!panel_) panel_ = MechanicsSetView::create();
  return panel_;
}

bool MechaicsSetMediator::isShown() const { return callout_ && callout_->isOpen(); }

void MechaicsSetMediator::show(const std::shared_ptr<platform::display::DisplayObject>& origin) {
  close();
  auto& view = panel();
  // A callout closes when its origin leaves the stage: it needs a button to point at.
  if (origin && origin->stage()) callout_ = physics::QXCallout::show(view, origin);
}

void MechaicsSetMediator::close() {
  // Closed, not disposed: the panel keeps its states for the next opening.
  if (callout_ && callout_->isOpen()) callout_->close(false);
  callout_.reset();
}

std::vector<std::string> MechaicsSetMediator::listNotificationInterests() const {
  return {MechStr::CLOSE_SETTING, MechStr::SET_GRAVITY_COMMAND, MechStr::CHNAGE_WORLD_DRAG_ENABLED,
          MechStr::ENABLE_FORCE_ANALYSIS_COMMAND, physics::AppStr::DO_SOUND_CHANNEL_COMMAND};
}

void MechaicsSetMediator::handleNotification(const platform::mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == MechStr::CLOSE_SETTING) {
    close();
    return;
  }
  if (name == physics::AppStr::DO_SOUND_CHANNEL_COMMAND) {
    // The header's mute button as well as this panel's switch: the switch
    // shows what the sound is (a panel not made yet reads it when made).
    auto sounds = physics::PhysicsFacade::getInstance().retrieveProxy<physics::SoundChannelProxy>(
        physics::SoundChannelProxy::NAME);
    if (note.getType() == physics::SoundConst::SET_MUTE && panel_ && sounds)
      panel_->soundRow()->setSelect(!sounds->mute());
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
