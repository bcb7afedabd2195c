// The world switches, the settings panel following them and the world record.

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "WorldFixture.h"
#include "mech/mediator/MechaicsSetMediator.h"
#include "mech/model/MechWorldObj.h"
#include "physics/PhysicsFacade.h"
#include "physics/utils/ClassRegister.h"
#include "platform/mvc/Mediator.h"

namespace {

using mechtest::WorldFixture;
using platform::core::Body;
using platform::core::Value;

// Counts the sends of one name (registered after the settings mediator).
class Counter : public platform::mvc::Mediator {
 public:
  // The mediator name is built from the notification name, so two counters for one notification
  // would have the same mediator name.
  explicit Counter(std::string name) : Mediator("counter:" + name), name_(std::move(name)) {}
  std::vector<std::string> listNotificationInterests() const override { return {name_}; }
  void handleNotification(const platform::mvc::Notification& note) override {
    ++count;
    // Keeps the bodies as well as the number, in the order they were sent.
    bodies.push_back(note.getBody().value());
  }
  int count = 0;
  std::vector<Value> bodies;

 private:
  std::string name_;
};

class WorldSwitchesTest : public WorldFixture {
 protected:
  // Without a second argument the body is empty, which several switches treat differently from
  // false.
  void send(const std::string& name, Body body = {}) {
    physics::PhysicsFacade::getInstance().sendNotification(name, std::move(body));
  }
  // Looks the mediator up on each call and uses the result unchecked, so the settings mediator has
  // to be registered by then.
  std::shared_ptr<mech::MechanicsSetView> panel() {
    return physics::PhysicsFacade::getInstance()
        .retrieveMediator<mech::MechaicsSetMediator>(mech::MechaicsSetMediator::NAME)
        ->panel();
  }
  // Counting starts here; sends made earlier are not included.
  std::shared_ptr<Counter> count(const std::string& name) {
    auto c = std::make_shared<Counter>(name);
    physics::PhysicsFacade::getInstance().registerMediator(c);
    return c;
  }
  // Turns engine gravity into m/s²: 2000 units are 9.8, so 1000 units are 4.9.
  double gravityMs2() const { return mech::MechEngine::getInstance().space().gravity().y * 9.8 / 2000; }
};

TEST_F(WorldSwitchesTest, PlayOrPauseTogglesWithoutBodyAndSetsWithOne) {
  auto tool = count("switchDragToolCommand");
  struct Case {
    Body body;
    bool before, after;
  };
  // An empty body flips the state, true plays, and whatever else is given pauses, even a text that
  // would count as true elsewhere.
  const std::vector<Case> cases = {
      {Body(), true, false},      {Body(), false, true},      {Body(true), false, true},
      {Body(false), true, false}, {Body("yes"), true, false},  // not a Boolean: pauses
  };
  for (const auto& c : cases) {
    // Sets the starting state directly, without a notification, so the tool counter sees only the
    // send under test.
    engine().setPlay(c.before);
    send("playOrPause", c.body);
    EXPECT_EQ(engine().play(), c.after);
  }
  // The tool switch is sent once for each case, whether the world was started or paused.
  EXPECT_EQ(tool->count, int(cases.size()));
  // The tool-bar proxy without a button still toggles.
  engine().setPlay(true);
  send("playOrPauseProxy");
  EXPECT_FALSE(engine().play());
  send("playOrPauseProxy");
  EXPECT_TRUE(engine().play());
}

TEST_F(WorldSwitchesTest, ForceAnalysisAndAirFrictionToggleAndThePanelFollows) {
  send("enabelForceAnalysis");  // F2
  EXPECT_TRUE(engine().getEnabledForceAnalysis());
  EXPECT_TRUE(panel()->useForceAnalysis());
  send("enabelForceAnalysis");
  EXPECT_FALSE(engine().getEnabledForceAnalysis());
  EXPECT_FALSE(panel()->useForceAnalysis());
  // With a body the switch is set and not flipped, so sending true twice leaves it on.
  send("enabelForceAnalysis", true);
  send("enabelForceAnalysis", true);
  EXPECT_TRUE(engine().getEnabledForceAnalysis());

  send("enabledWorldDrag");  // F3
  EXPECT_TRUE(engine().getWorldDragEnabled());
  EXPECT_TRUE(panel()->useAirFriction());
  send("enabledWorldDrag", false);
  EXPECT_FALSE(engine().getWorldDragEnabled());
  EXPECT_FALSE(panel()->useAirFriction());
  // Unlike playOrPause, which takes only a real Boolean, this switch accepts the number 1 as on.
  send("enabledWorldDrag", 1);  // by its truth value
  EXPECT_TRUE(engine().getWorldDragEnabled());
}

TEST_F(WorldSwitchesTest, GravityIsSetVerticallyAndIgnoresNonNumbers) {
  world().setGravity({300, 1500});  // as the tilted device left it
  send("set_gravity_command", 4.9);
  // The sideways part left by the tilt is cleared, not kept beside the new value.
  EXPECT_DOUBLE_EQ(world().gravity().x, 0);
  // 4.9 * 2000 / 9.8 = 1000.
  EXPECT_NEAR(world().gravity().y, 1000, 1e-9);
  EXPECT_NEAR(engine().gravity.y, 1000, 1e-9);
  EXPECT_DOUBLE_EQ(panel()->gravityValue(), 4.9);
  send("set_gravity_command", "fast");
  // NaN is numeric by type, so a check of the type alone would let it through into the world.
  send("set_gravity_command", std::nan(""));
  EXPECT_NEAR(world().gravity().y, 1000, 1e-9);
}

TEST_F(WorldSwitchesTest, DeviceGravityFollowsTheBody) {
  send("useDeviceGravity", true);
  EXPECT_TRUE(engine().enabledDeviceGravity());
  // With no body this ends switched off, as if false had been sent.
  send("useDeviceGravity");
  EXPECT_FALSE(engine().enabledDeviceGravity());
}

TEST_F(WorldSwitchesTest, SaveSpaceDataChangesNothing) {
  // The temporary record object reads the engine's present state, so two such readings can be
  // compared.
  const auto before = mech::MechWorldObj().getData();
  const bool play = engine().play();
  send("saveSpaceData");
  EXPECT_EQ(mech::MechWorldObj().getData(), before);
  EXPECT_EQ(engine().play(), play);
}

TEST_F(WorldSwitchesTest, EverySnapshotEndsWithOneWorldRecord) {
  send("set_gravity_command", 4.9);
  send("enabledWorldDrag", true);
  // Set straight on the world, past the command, because the command would clear x.
  world().setGravity({490, 1000});  // the device tilts
  auto records = physics::PhysicsBridge::getExtraSaveDataFromModule();
  ASSERT_TRUE(records.has_value());
  ASSERT_EQ(records->size(), 1u);
  const Value& r = (*records)[0];
  EXPECT_EQ(r["classType"].toString(), "cn.com.mirelo.mech.model::MechWorldObj");
  EXPECT_FALSE(r["useForceAnalysis"].toBool());
  EXPECT_TRUE(r["useAirFriction"].toBool());
  // 490 * 9.8 / 2000 = 2.401, so the record holds both parts in m/s² and not in engine units.
  EXPECT_NEAR(r["gravity"]["x"].toNumber(), 2.401, 1e-9);
  EXPECT_NEAR(r["gravity"]["y"].toNumber(), 4.9, 1e-9);

  // Change everything, then restore as the bench does: by classType.
  send("set_gravity_command", 12.0);
  send("enabledWorldDrag", false);
  send("enabelForceAnalysis", true);
  // The provider is looked up by the name in classType, so the class has to be in the register
  // before create.
  mech::MechWorldObj::registerClass();
  auto provider = physics::ClassRegister::getInstance().create<interfaces::IExtraData>(
      physics::ClassRole::SceneDataProvider, r["classType"].toString());
  ASSERT_TRUE(provider);
  provider->setData(r);
  EXPECT_FALSE(engine().getEnabledForceAnalysis());
  EXPECT_TRUE(engine().getWorldDragEnabled());
  EXPECT_DOUBLE_EQ(world().gravity().x, 0);  // only (0, y) comes back
  EXPECT_NEAR(world().gravity().y, 1000, 1e-9);
  // The panel is checked as well as the engine, since a restore that went past the notifications
  // would leave it showing old values.
  EXPECT_TRUE(panel()->useAirFriction());
  EXPECT_FALSE(panel()->useForceAnalysis());
  EXPECT_DOUBLE_EQ(panel()->gravityValue(), 4.9);
}

TEST_F(WorldSwitchesTest, RestoredGravityIsClampedAndSnappedByThePanelAndTheEchoEnds) {
  struct Case {
    double saved, shown;
  };
  // The first two values lie outside 0 to 20 and are clamped, 4.87 snaps to 4.9, and the last two
  // pass unchanged.
  for (const Case c : {Case{25, 20}, Case{-3, 0}, Case{4.87, 4.9}, Case{9.8, 9.8}, Case{4.9, 4.9}}) {
    // 7 differs from every value shown later, so the panel has to change in each case. The send
    // comes before the counter and is not counted.
    send("set_gravity_command", 7.0);  // the panel shows 7 first
    auto sends = count("set_gravity_command");
    Value record = mech::MechWorldObj().getData();
    record["gravity"]["y"] = c.saved;
    // For 25 the record sends 25, the panel clamps it to 20 and sends that back, and the world
    // ends at 20.
    mech::MechWorldObj().setData(record);
    EXPECT_DOUBLE_EQ(panel()->gravityValue(), c.shown) << c.saved;
    EXPECT_NEAR(gravityMs2(), c.shown, 1e-9) << c.saved;
    // The record's send and, when the panel showed another value, its one answer.
    EXPECT_EQ(sends->count, 2) << c.saved;
    // Taken out each round, because the next round registers a counter under the same mediator
    // name.
    physics::PhysicsFacade::getInstance().removeMediator(sends->getMediatorName());
  }
}

TEST_F(WorldSwitchesTest, SettingsCalloutShowsAndCloses) {
  auto mediator = physics::PhysicsFacade::getInstance().retrieveMediator<mech::MechaicsSetMediator>(
      mech::MechaicsSetMediator::NAME);
  auto button = platform::display::Sprite::create();
  stage->addChild(button);
  // The cast makes the body hold a DisplayObject pointer instead of a Sprite one.
  send("setButtonClickComamndProxy", std::static_pointer_cast<platform::display::DisplayObject>(button));
  EXPECT_TRUE(mediator->isShown());
  send("closeSetting");
  EXPECT_FALSE(mediator->isShown());
  send("closeSetting");  // nothing open: nothing happens
  EXPECT_FALSE(mediator->isShown());
}

}  // namespace
