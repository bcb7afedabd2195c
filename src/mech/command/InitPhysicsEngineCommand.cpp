#include "mech/command/InitPhysicsEngineCommand.h"

#include <memory>

#include "interfaces/IEABase.h"
#include "mech/MechEngine.h"
#include "mech/manager/MechKeyboardManager.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/model/MechProxy.h"
#include "mech/model/MechWorldObj.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ZClipLoader.h"
#include "utils/IIdentified.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/automation/BodiesCommand.h"
#include "physics/data/AppStr.h"
#include "platform/display/Quad.h"
#include "platform/runtime/automation/AutomationServer.h"

namespace mech {

namespace {
// The invisible surface that lets touches on empty bench space reach the tools.
constexpr std::uint32_t kTouchQuadColour = 0xFF0000;

physics::BodiesCommand::ViewNames namesOf(const platform::phys::Body& body) {
  physics::BodiesCommand::ViewNames names;
  auto view = BodyUtil::getView(body);
  if (!view) return names;
  if (auto* e = dynamic_cast<const interfaces::IEABase*>(view.get()))
    names.className = e->qualifiedClassName();
  else
    names.className = view->className();
  if (auto* i = dynamic_cast<const utils::IIdentified*>(view.get())) names.id = i->ID;
  return names;
}
}  // namespace

void InitPhysicsEngineCommand::run() {
  InitPhysicsEngineCommand command;
  command.execute(platform::mvc::Notification("InitPhysicsEngineCommand"));
}

void InitPhysicsEngineCommand::execute(const platform::mvc::Notification&) {
  auto& facade = physics::PhysicsFacade::getInstance();
  if (facade.hasProxy(MechProxy::NAME)) return;
  facade.registerProxy(std::make_shared<MechProxy>());
  MechEngine::getInstance().init();
  // Every scene snapshot ends with the world record.
  physics::PhysicsBridge::registerExtraSaveDataObj<MechWorldObj>();
  // Apparatus that show prepared animations get their clips from the player.
  BodyUtil::setAnimationLoader(std::make_shared<ZClipLoader>());

  if (auto container = physics::PhysicsBridge::getEquipmentShellConatiner()) {
    auto quad = platform::display::Quad::create(physics::AppStr::W, physics::AppStr::H(), kTouchQuadColour);
    quad->setAlpha(0);
    container->addChildAt(quad, 0);
  }
  // The touch manager starts with the tool "drag"; the desktop shortcuts follow.
  MechTouchManager::getInstance().init(physics::PhysicsBridge::getEquipmentShellConatiner(),
                                       MechEngine::getInstance().space());
  // The tool bar shows that first tool too.
  if (auto menus = facade.retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME))
    menus->followTool(MechTouchManager::getInstance().getCurrentToolStatus());
  MechKeyboardManager::getInstance().install(physics::AppStr::nativeStage());

  physics::BodiesCommand::install(
      platform::runtime::automation::AutomationServer::instance(),
      [] {
        auto& engine = MechEngine::getInstance();
        return engine.initialised() ? &engine.space() : nullptr;
      },
      namesOf);
}

}  // namespace mech
