/*
 * Checks what a full start of the program leaves behind. The first test only asks a command object
 * for its step names under different os settings, so no world is needed there. The second calls
 * the fixture's startUp(), which pumps frames until the preload completes, and then reads the
 * journal of registrations, the facade, the guest and the mechanics engine. The third takes the
 * state report once before startUp() and once after it, so its first half depends on nothing
 * having started the engine yet.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StartUpFixture.h"
#include "mech/MechEngine.h"
#include "mech/model/MechProxy.h"
#include "physics/PhysicsFacade.h"
#include "physics/automation/StateHandler.h"
#include "physics/command/ClassRegisterManager.h"
#include "physics/command/PhysicsStartUpCommand.h"
#include "physics/command/StartUpJournal.h"
#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "physics/model/Locale.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Settings.h"
#include "platform/phys/World.h"
#include "platform/ui/Callout.h"
#include "platform/ui/TextRenderer.h"

using namespace physics;

class StartUpSequence : public StartUpFixture {};

TEST_F(StartUpSequence, StepListPerPlatform) {
  const std::vector<std::string> all = {
      "PhysicsInitModelCommand",  "PhysicsInitViewCommand", "PhysicsLogCommand",      "CheckUpdateCommand",
      "ListenCommunicateCommand", "ShowAdvertisingCommand", "AddClassRegisterCommand"};
  auto noAdvert = all;
  // Index 5 is ShowAdvertisingCommand; the other six keep their order. A step put before it in
  // `all` would shift this index.
  noAdvert.erase(noAdvert.begin() + 5);
  struct Case {
    const char* os;
    std::vector<std::string> steps;
  };
  // Only "ISO" loses the advertising step; an empty os gets the full list, like the desktops.
  for (const Case& c : {Case{"ISO", noAdvert}, Case{"android", all}, Case{"windows", all}, Case{"mac", all},
                        Case{"linux", all}, Case{"", all}}) {
    platform::core::Settings::instance().set("os", c.os);
    // Follows the change of the setting, so that the steps asked for next belong to this case's
    // os.
    OS::reset();
    EXPECT_EQ(PhysicsStartUpCommand().stepNames(), c.steps) << "os " << c.os;
  }
}

TEST_F(StartUpSequence, RegistrationsKeepTheirOrderAndTheGuestIsLoggedIn) {
  startUp();
  const auto& journal = StartUpJournal::entries();
  // EXPECT_NE reports a missing entry but does not stop, and the result is then journal.size(). On
  // the left of EXPECT_LT that fails as well; on the right it lets the comparison pass, so the
  // report from here is what shows the gap.
  auto at = [&](const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    EXPECT_NE(it, journal.end()) << entry;
    return it - journal.begin();
  };
  // The serialisation aliases before any proxy that could read a record.
  auto firstProxy = std::find_if(journal.begin(), journal.end(),
                                 [](const std::string& e) { return e.rfind("proxy:", 0) == 0; }) -
                    journal.begin();
  EXPECT_LT(at("alias:cn.com.mirelo.physics.data::ExperimentData"), firstProxy);
  EXPECT_LT(at("alias:cn.com.mirelo.physics.data::UserData"), firstProxy);
  // Equality pins AdvertisingProxy as the very first proxy, which makes the two alias checks above
  // hold against every later proxy too.
  EXPECT_EQ(at("proxy:AdvertisingProxy"), firstProxy);
  // The user and configuration proxies before any mediator; the root's
  // mediator makes the bench, and the bench comes before the mechanics module.
  EXPECT_LT(at("proxy:UserDataProxy"), at("mediator:GpuMainMediator"));
  EXPECT_LT(at("proxy:configProxy"), at("mediator:GpuMainMediator"));
  EXPECT_LT(at("proxy:soundChannelProxy"), at("mediator:GpuMainMediator"));
  EXPECT_LT(at("mediator:GpuMainMediator"), at("mediator:BodyMediator"));
  EXPECT_LT(at("mediator:BodyMediator"), at("module:mechanics"));
  EXPECT_EQ(journal.back(), "module:mechanics");

  auto& facade = PhysicsFacade::getInstance();
  for (const char* proxy : {"AdvertisingProxy", "UserDataProxy", "URLRequestProxy", "thridPartyProxy",
                            "configProxy", "soundChannelProxy", "mechProxy"})
    EXPECT_TRUE(facade.hasProxy(proxy)) << proxy;
  // A desktop registers no sharing or analytics mediator.
  EXPECT_FALSE(facade.hasMediator("ShareMediator"));
  EXPECT_FALSE(facade.hasMediator("StatsMediator"));

  auto aliases = platform::core::Amf3ClassRegistry::current().newObject(UserData::kClassName);
  EXPECT_EQ(aliases.alias(), UserData::kClassName);
  EXPECT_TRUE(std::dynamic_pointer_cast<StringWriter>(Printer::logger()));

  // The offline guest: id 0, logged in, named by "visitor".
  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(UserData::getInstance()->userid, 0);
  EXPECT_EQ(UserData::getInstance()->nickname, Locale::getInstance().getProperty("visitor"));
  EXPECT_FALSE(UserData::getInstance()->nickname.empty());

  // Controls draw their text in SYSTEM_FONT; callouts wear the shell's bubble.
  auto renderer = platform::ui::TextRenderer::make({});
  ASSERT_TRUE(renderer && renderer->textFormat());
  EXPECT_EQ(renderer->textFormat()->font(), "SYSTEM_FONT");
  EXPECT_TRUE(RManager::getInstance().getBitmapFont("SYSTEM_FONT"));
  auto callout = platform::ui::Callout::calloutFactory()();
  ASSERT_TRUE(callout && callout->background());
  EXPECT_EQ(callout->background()->className(), "Scale9Image");

  // The world runs; a second module start changes nothing.
  auto& engine = mech::MechEngine::getInstance();
  ASSERT_TRUE(engine.initialised());
  auto proxy = facade.retrieveProxy(mech::MechProxy::NAME);
  const auto bodies = engine.space().bodies().size();
  // Constructing the object is itself the second module start. The same proxy pointer and an
  // unchanged body count show that nothing was replaced or added twice.
  ClassRegisterManager again;
  EXPECT_EQ(facade.retrieveProxy(mech::MechProxy::NAME), proxy);
  EXPECT_EQ(engine.space().bodies().size(), bodies);
}

TEST_F(StartUpSequence, StateAnswersNullUntilTheWorldExists) {
  auto before = automation::StateHandler::describe();
  EXPECT_TRUE(before["time"].is_null());
  EXPECT_TRUE(before["paused"].is_null());
  // The height needs no world, so it already has a value while the fields around it are null.
  EXPECT_EQ(before["H"], 1536);
  for (const char* field : {"tool", "undo", "redo", "popups"}) EXPECT_TRUE(before[field].is_null()) << field;

  startUp();
  auto& engine = mech::MechEngine::getInstance();
  // The engine is stepped by hand so that its timer is certainly above zero when the report is
  // compared with it.
  engine.update();
  engine.update();
  auto after = automation::StateHandler::describe();
  EXPECT_EQ(after["paused"], false);
  EXPECT_EQ(after["time"].get<double>(), engine.getTimer());
  EXPECT_GT(after["time"].get<double>(), 0);
  // `paused` is the inverse of the play flag: false after the start without a call to setPlay,
  // true after setPlay(false).
  engine.setPlay(false);
  EXPECT_EQ(automation::StateHandler::describe()["paused"], true);
}
