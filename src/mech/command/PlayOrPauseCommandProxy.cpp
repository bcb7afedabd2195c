/*
 * Toggles play by notification and then makes the button match the engine. The state is never kept
 * here: the icons follow from what the engine reports after the toggle, so they agree with it even
 * when play was changed elsewhere before.
 */
#include "mech/command/PlayOrPauseCommandProxy.h"

#include "mech/MechEngine.h"
#include "mech/model/MechStr.h"
#include "physics/PhysicsFacade.h"
#include "physics/manager/RManager.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "physics/model/vo/ToolItemVO.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace mech {

namespace {
constexpr const char* kAtlas = "textureAtlas1";
}  // namespace

void PlayOrPauseCommandProxy::execute(const platform::mvc::Notification& note) {
  std::shared_ptr<platform::ui::Button> button;
  if (auto item = note.getBody().object<physics::ToolItemVO>())
    button = std::dynamic_pointer_cast<platform::ui::Button>(item->view);
  // Reached when the body is no tool item, or when the item's view is not a Button.
  if (!button) {
    auto& facade = physics::PhysicsFacade::getInstance();
    if (auto group = facade.retrieveMediator<physics::ToolsGroupMediator>(physics::ToolsGroupMediator::NAME))
      button = group->getButtonViewByName("pause");
  }
  // Sent without a body, which PlayOrPauseCommand takes as a toggle. It must come before play() is
  // read, or the icons would show the old state.
  sendNotification(MechStr::PLAY_OR_PAUSE_COMMAND);
  if (!button) return;
  auto& resources = physics::RManager::getInstance();
  const bool playing = MechEngine::getInstance().play();
  const char* up = playing ? "pause_up" : "play_up";
  const char* down = playing ? "pause_down" : "play_down";
  button->setDefaultIcon(resources.getImage(kAtlas, up));
  button->setUpIcon(resources.getImage(kAtlas, up));
  button->setDownIcon(resources.getImage(kAtlas, down));
}

}  // namespace mech
