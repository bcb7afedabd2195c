// The phone's bridges at a real start (the platform id forced): the
// analytics mediator's actions as JSON texts, its focus and sensor handling,
// the magnetometer reaching a compass on the bench through the magnetic
// field core; and that a desktop registers neither bridge.

#include <gtest/gtest.h>

#include <fstream>

#include "StartUpFixture.h"
#include "electricity/field/MagApparatus.h"
#include "experimentalApparatus/EABase.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/VersionData.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/Settings.h"
#include "platform/display/NativeStage.h"
#include "platform/runtime/RecordingAnalyticsExtension.h"
#include "platform/runtime/RecordingShareKit.h"
#include "platform/runtime/RuntimeServices.h"
#include "share/ShareMediator.h"
#include "stats/StatsMediator.h"

using namespace physics;
using platform::core::Value;

namespace {

// Acts both as equipment that can sit in a shell and as a receiver of field values. It keeps every
// reading in order of arrival, so a test can tell a missing reading from a repeated one.
class Compass : public experimentalApparatus::EABase, public electricity::MagApparatus {
 public:
  static std::shared_ptr<Compass> make() { return std::shared_ptr<Compass>(new Compass()); }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::Compass"; }
  void freshMag(double reading) override { readings.push_back(reading); }
  std::vector<double> readings;
};

// Each test calls startAs() first: until then analytics is null and gpuMain has not been started.
// stats may stay null even afterwards, because it is only found where the mediator was registered.
class PhoneBridges : public StartUpFixture {
 protected:
  // Everything the start reads is put in place before startUp() runs: the platform id, the
  // category file and the recording extensions. A value set later would miss the decisions and the
  // first actions of the start. OS::reset() follows the setting so that an answer worked out
  // earlier does not outlive the change.
  void startAs(const std::string& os, const std::string& cateid) {
    platform::core::Settings::instance().set("os", os);
    OS::reset();
    const std::string path = ::testing::TempDir() + "/version" + cateid + ".xml";
    std::ofstream(path) << "<root><cateid>" << cateid << "</cateid></root>";
    VersionData::getInstance().readFrom(path);
    auto owned = std::make_unique<platform::runtime::RecordingAnalyticsExtension>();
    // The raw pointer is taken before the move, since RuntimeServices owns the extension
    // afterwards. It must not be used once another extension has been installed.
    analytics = owned.get();
    platform::runtime::RuntimeServices::instance().setAnalytics(std::move(owned));
    platform::runtime::RuntimeServices::instance().setShareKit(
        std::make_unique<platform::runtime::RecordingShareKit>());
    AppStr::nativeStage() = &nativeStage;
    startUp();
    stats = PhysicsFacade::getInstance().retrieveMediator<StatsMediator>(StatsMediator::NAME);
  }
  // The native stage is a member of this fixture, so the global pointer to it is cleared before
  // the object dies. The platform id is emptied too, or a later test in the same process would
  // start as the last platform set here.
  void TearDown() override {
    AppStr::nativeStage() = nullptr;
    platform::core::Settings::instance().set("os", "");
    StartUpFixture::TearDown();
  }
  // The actions sent, by name.
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    for (const auto& [function, text] : analytics->calls) {
      EXPECT_EQ(function, "StatsUtils");
      auto v = platform::core::jsonutil::parseValue(text);
      // A text that does not parse becomes an entry that matches no action name, so the comparison
      // in the test fails and prints the offending text.
      out.push_back(v ? (*v)["action"].asString() : "not JSON: " + text);
    }
    return out;
  }
  // The index counts from the last clear of the recorded calls. at() throws when it is out of
  // range, but the parse result is dereferenced unchecked, so use this only on a text that is
  // valid JSON.
  Value paramsOf(std::size_t i) const {
    return (*platform::core::jsonutil::parseValue(analytics->calls.at(i).second))["params"];
  }
  // An omitted body arrives as undefined and is turned into an empty Body, so listeners do not get
  // a Body that wraps an undefined value.
  void send(const std::string& name, Value body = Value()) {
    PhysicsFacade::getInstance().sendNotification(name, body.isUndefined() ? platform::mvc::Body() : body);
  }

  platform::display::NativeStage nativeStage;
  platform::runtime::RecordingAnalyticsExtension* analytics = nullptr;
  std::shared_ptr<StatsMediator> stats;
};

Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
  Value v = Value::object();
  for (const auto& [k, m] : members) v[k] = m;
  return v;
}

}  // namespace

TEST_F(PhoneBridges, ADesktopRegistersNeitherBridge) {
  // Category 6 does bring sensor actions on android, so the platform id alone accounts for the
  // silence here.
  startAs("linux", "6");
  EXPECT_FALSE(PhysicsFacade::getInstance().hasMediator(ShareMediator::NAME));
  EXPECT_FALSE(stats);
  send(AppStr::SEND_STATS, rec({{"command", "btnclick_elec3"}, {"label", "黑板"}}));
  EXPECT_TRUE(analytics->calls.empty());
}

TEST_F(PhoneBridges, AnalyticsActionsGoOutAsJsonAndFollowTheFocus) {
  startAs("android", "5");
  ASSERT_TRUE(stats);
  EXPECT_TRUE(PhysicsFacade::getInstance().hasMediator(ShareMediator::NAME));
  const auto started = actions();
  // Stops the test before begin() + 3 could run past the end of a shorter list.
  ASSERT_GE(started.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 3),
            (std::vector<std::string>{"initStats", "update", "resume"}));
  // The whole text is compared, so key order and number format count as well as the values.
  EXPECT_EQ(analytics->calls[0].second,
            R"({"action":"initStats","params":{"canAutoLocation":true,"isDebug":false,"sessionContinueMillis":60000}})");
  EXPECT_TRUE(paramsOf(2).isNull());
  for (const auto& a : started) EXPECT_NE(a, "powerInit") << "category 5 asks for no sensor";
  // From here indexes restart at zero: the group event is call 0 and the alias is call 1, which is
  // why paramsOf(1) is read below.
  analytics->calls.clear();

  send(AppStr::SEND_STATS, rec({{"command", "btnclick_elec3"}, {"label", "黑板"}}));
  EXPECT_EQ(analytics->calls.back().second,
            R"({"action":"onGroupEvent","params":{"event_id":"btnclick_elec3","label":"黑板"}})");
  // The id goes in as the number 501 and must come out as the text "501" under another key.
  send(AppStr::ADD_ALIAS, rec({{"id", 501}}));
  EXPECT_EQ(paramsOf(1), rec({{"userid", "501"}}));
  send(AppStr::EXIT_STATS);
  EXPECT_EQ(actions().back(), "onKillProcess");
  send(AppStr::REPORT_ERROR, rec({{"error", "boom"}}));
  EXPECT_EQ(analytics->calls.back().second, R"({"action":"reportError","params":{"error":"boom"}})");
  StatsMediator::log("note");
  EXPECT_EQ(analytics->calls.back().second, R"({"action":"log","params":{"mess":"note"}})");
  // The user group through the sharing extension: its answer becomes a toast.
  platform::core::Settings::instance().set(StatsMediator::GROUP_LINK_SETTING, "group-link");
  auto* kit = dynamic_cast<platform::runtime::RecordingShareKit*>(&platform::runtime::RuntimeServices::instance().shareKit());
  ASSERT_TRUE(kit);
  // An answer of "ok" is replaced by the success message, while another answer is shown word for
  // word. Each round adds the join call and then the toast, so the last two calls belong to the
  // current answer.
  for (auto [answer, toast] : std::vector<std::pair<std::string, std::string>>{{"ok", "加群成功"}, {"no client", "no client"}}) {
    kit->joinAnswer = answer;
    send(AppStr::JOIN_QQ_GROUP);
    // size() is unsigned, so without this check size() - 2 would wrap to a huge index when fewer
    // than two calls were recorded.
    ASSERT_GE(kit->calls.size(), 2u);
    EXPECT_EQ(kit->calls[kit->calls.size() - 2], "joinQQGroup group-link");
    EXPECT_EQ(kit->calls.back(), "toast " + toast);
  }
  analytics->calls.clear();

  // Twice the same focus change sends one action; they alternate.
  for (const char* e : {"deactivate", "deactivate", "activate", "activate", "deactivate"})
    nativeStage.dispatchEventWith(e);
  // The start ended with a resume, so the first deactivate is a real change and gives pause. The
  // second is dropped, the first activate gives resume, its repeat is dropped, and the last
  // deactivate gives pause: five events, three actions.
  EXPECT_EQ(actions(), (std::vector<std::string>{"pause", "resume", "pause"}));

  // A launch with arguments is passed on, the missing ones null.
  analytics->calls.clear();
  platform::runtime::Invocation::instance().startUpDone();
  platform::runtime::Invocation::instance().invoke({"labbench://open"});
  // A launch without arguments sends nothing, so one action is expected from the two invocations.
  platform::runtime::Invocation::instance().invoke({});
  platform::runtime::Invocation::instance().update();
  ASSERT_EQ(actions(), std::vector<std::string>{"handleOpenURL"});
  EXPECT_EQ(analytics->calls[0].second,
            R"({"action":"handleOpenURL","params":{"annotation":null,"source_app":null,"url":"labbench://open"}})");
}

TEST_F(PhoneBridges, InCategoryOneTheBatteryIsAskedForAndReportedOnTheBus) {
  startAs("android", "1");
  ASSERT_TRUE(stats);
  const auto started = actions();
  EXPECT_NE(std::find(started.begin(), started.end(), "powerInit"), started.end());
  // In category 6 the core is found within the first second, so three seconds leave ample time for
  // a wrong magInit to show up.
  advance(3000);
  for (const auto& a : actions()) EXPECT_NE(a, "magInit") << "no magnetic core to look for";
  struct Heard : platform::mvc::Mediator {
    Heard() : Mediator("heard") {}
    std::vector<std::string> listNotificationInterests() const override { return {StatsMediator::BATTERY_CHANGED}; }
    void handleNotification(const platform::mvc::Notification& n) override { bodies.push_back(n.getBody().value()); }
    std::vector<Value> bodies;
  };
  auto heard = std::make_shared<Heard>();
  PhysicsFacade::getInstance().registerMediator(heard);
  // Of the three statuses only the first may reach the bus. The second has the right code but no
  // payload, and the third has a payload under another code. The body is the bare "lian" text, not
  // the whole record.
  analytics->emitStatus("STATS_BATTERY", std::string(R"({"lian":"charging"})"));
  analytics->emitStatus("STATS_BATTERY", std::nullopt);
  analytics->emitStatus("STATS_OTHER", std::string(R"({"lian":"x"})"));
  analytics->update();
  ASSERT_EQ(heard->bodies.size(), 1u);
  EXPECT_EQ(heard->bodies[0].asString(), "charging");
}

TEST_F(PhoneBridges, TheMagnetometerReachesTheCompassesOfTheLastFieldPass) {
  startAs("android", "6");
  ASSERT_TRUE(stats && gpuMain->JVX_mag_field);
  // The core already exists at this point, but the mediator has not looked for it yet; the link is
  // made by polling and not during the start.
  EXPECT_FALSE(stats->magCore());
  advance(1000);  // the first poll finds the core
  EXPECT_EQ(stats->magCore(), gpuMain->JVX_mag_field);
  const auto all = actions();
  // Guards the end() - 2 below. The pair is taken from the end because the actions of the start
  // come before it.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()), (std::vector<std::string>{"magInit", "magStart"}));
  EXPECT_NE(std::find(all.begin(), all.end(), "powerInit"), all.end());

  auto compass = Compass::make();
  auto shell = EquipmentShell::create();
  shell->setComponent(compass);
  // The shell is told which component it holds and also gets it as a display child; these are two
  // separate steps.
  shell->addChild(compass);
  auto bench = PhysicsFacade::getInstance().retrieveMediator<BodyMediator>("BodyMediator");
  ASSERT_TRUE(bench);
  bench->view()->equipmentContainer->addChild(shell);

  // This reading of 7 is lost for good: it is not kept for compasses that become known later, as
  // the final comparison shows.
  analytics->emitStatus("STATS_MAG", std::string(R"({"x":"7","y":"0","z":"3"})"));
  analytics->update();
  EXPECT_TRUE(compass->readings.empty()) << "before its first pass the core knows no compass";
  // Runs the field pass that makes the compass known to the core. Being on the bench was not
  // enough, as the empty readings above prove.
  gpuMain->JVX_mag_field->checkAllChanged(compass.get());
  analytics->emitStatus("STATS_MAG", std::string(R"({"x":"12.5","y":"0","z":"3"})"));
  analytics->emitStatus("STATS_MAG", std::string("not json"));
  analytics->update();
  // Only x is passed on, as a number: "12.5" becomes 12.5, while y and z leave no trace. The text
  // that is not JSON adds no reading and does not disturb the one before it.
  EXPECT_EQ(compass->readings, std::vector<double>{12.5});
}
