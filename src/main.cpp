// The lab's entry point: reads the command line and the settings, opens the
// window, puts the native root on it and runs the frame pump.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "PhysicsMain.h"
#include "SmokeScene.h"
#include "physics/PhysicsFacade.h"
#include "physics/automation/NotifyHandler.h"
#include "physics/command/ListenCommunicateCommand.h"
#include "physics/utils/AppExit.h"
#include "physics/automation/SceneHandler.h"
#include "physics/automation/StateHandler.h"
#include "physics/logging/UncaughtErrorLogger.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/utils/Version.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/display/Application.h"
#include "platform/display/LaunchOptions.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Invocation.h"
#include "platform/ui/FocusManager.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/runtime/automation/AutomationServer.h"
#include "platform/runtime/automation/DisplayCommands.h"

using namespace platform::display;

int main(int argc, char** argv) {
  auto options = LaunchOptions::parse(argc, argv);
  if (options.version) {
    std::cout << "labbench " << physics::Version::getVersion() << "\n";
    return 0;
  }
  if (options.help) {
    std::cout << "usage: labbench [switches]\n";
    for (const auto& line : LaunchOptions::usageLines()) std::cout << "  " << line << "\n";
    auto lab = physics::ListenCommunicateCommand::usageLines();
    for (std::size_t i = 1; i < lab.size(); ++i) std::cout << "  " << lab[i] << "\n";
    return 0;
  }
  if (auto unknown = physics::ListenCommunicateCommand::unknownSwitch(options.others); !unknown.empty())
    options.errors.push_back("unknown switch " + unknown);
  // A switch given wrongly is an error, not a surprise later (see --help).
  if (!options.errors.empty()) {
    for (auto& e : options.errors) std::cerr << "labbench: bad switch " << e << "\n";
    std::cerr << "labbench: --help lists the switches\n";
    return 2;
  }
  physics::UncaughtErrorLogger::installFatalSignalHandlers();
  platform::runtime::Files::ignoreFileSizeSignal();

  auto& folders = platform::runtime::AppFolders::instance();
  if (auto r = folders.init(options.appDir, options.storage); !r)
    std::cerr << "labbench: " << r.error() << "\n";
  const std::string appDir = folders.app().nativePath();
  auto& settings = platform::core::Settings::instance();
  settings.load(appDir, folders.storage().nativePath(), options.settings);
  for (auto& e : settings.errors()) std::cerr << "settings: " << e << "\n";

  ApplicationOptions ao;
  ao.frames = options.frames;
  ao.frameMs = options.frameMs;
  ao.screenshot = options.screenshot;
  ao.windowWidth = options.windowWidth;
  ao.windowHeight = options.windowHeight;
  ao.appDir = appDir;
  ao.font = settings.get("font");
  Application app(ao);
  // Nothing has drawn yet: a deterministic run repeats draw for draw (the
  // same input gives the same run), any other run differs.
  auto& random = platform::core::Random::instance();
  if (app.deterministic())
    random.seed(platform::core::Random::kDefaultSeed);
  else
    random.seedFromEntropy();
  std::string error;
  if (!app.open(&error)) {
    std::cerr << "labbench: cannot open the window: " << error << "\n";
    return 1;
  }
  // Keys reach a focused text input before any shortcut listener.
  platform::ui::FocusManager::instance().install(app.stagePtr(), app.nativeStage());
  auto& server = platform::runtime::automation::AutomationServer::instance();
  if (options.automation) {
    if (server.listen(options.automationPort, &error)) {
      platform::runtime::automation::DisplayCommands::install(server, app);
      physics::automation::installNotifyHandler(server);
      physics::automation::StateHandler::install(server);
      physics::automation::SceneHandler::install(server);
    } else {
      std::cerr << "labbench: automation: " << error << "\n";
    }
  }

  // Tests find the server only once start-up has finished (bench, world and
  // tools exist); until then frames run by themselves.
  auto publishAutomationFile = [&] {
    if (!server.listening() || server.ready()) return;
    std::string file =
        options.automationFile.empty()
            ? (std::filesystem::path(folders.storage().nativePath()) / "automation.json").string()
            : options.automationFile;
    std::string why;
    if (!server.publish(file, &why)) std::cerr << "labbench: automation: " << why << "\n";
  };

  std::shared_ptr<physics::PhysicsMain> root;
  const auto& others = options.others;
  if (std::find(others.begin(), others.end(), "--smoke") != others.end()) {
    buildSmokeScene(app);
    publishAutomationFile();
  } else {
    auto services = physics::PhysicsMain::Services::of(app, appDir);
    services.quit = [&app] { app.quit(); };
    physics::AppExit::setHandler(services.quit);
    // "START_UP" has returned: the program is ready.
    services.startUpDone = [&] {
      publishAutomationFile();
      platform::runtime::Invocation::instance().startUpDone();  // "-p" files open from the next frame
    };
    platform::runtime::Invocation::instance().setStartArguments(others);
    root = physics::PhysicsMain::create(std::move(services));
    root->start();
  }
  // The runtime's services (HTTP replies, sound completions, sensors,
  // invocations) move along once per frame.
  app.addFrameHandler([](double) { platform::runtime::RuntimeServices::instance().update(); });
  const int status = app.run();
  // A save made just before quitting is still waiting for its delay.
  if (auto data = physics::PhysicsFacade::getInstance().retrieveProxy<physics::PhysicsDataProxy>(
          physics::PhysicsDataProxy::NAME))
    data->flushPendingSaves();
  return status;
}
