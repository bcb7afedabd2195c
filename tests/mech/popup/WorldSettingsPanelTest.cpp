// The world settings panel as a user works it: each switch and the gravity
// slider acting on the world at once (through their notifications), the
// step buttons at the ends of the range, the panel following world changes
// made elsewhere with one echo, the link to the account settings, and the
// device-gravity switch on a machine without an accelerometer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "mech/mediator/MechaicsSetMediator.h"
#include "mech/model/MechWorldObj.h"
#include "mech/bench/MechaSetLabel.h"
#include "mech/bench/MechaSetToggles.h"
#include "mech/bench/MechanicsSetSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/QxMechToggleSwitch.h"
#include "mech/popup/QxSlider.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"
#include "physics/media/SoundChannelProxy.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"
#include "platform/mvc/Mediator.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/runtime/ScriptedAccelerometer.h"
#include "platform/ui/Label.h"

namespace {

using platform::core::Value;
using platform::display::TouchPhase;

// Every send of the panel's notifications, in order, with body and type.
class Journal : public platform::mvc::Mediator {
 public:
  Journal() : Mediator("settingsJournal") {}
  // Only sends with these names are recorded, so a notification left out here would count as 0
  // however often it was sent. The name open() sends, ending in "Proxy", is not among them.
  std::vector<std::string> listNotificationInterests() const override {
    return {"enabelForceAnalysis", "useDeviceGravity", "enabledWorldDrag", "set_gravity_command",
            "doSoundChanelCommand", "setButtonClickComamnd", "closeSetting"};
  }
  // One send adds one entry to each of the three vectors, so the same index in names, bodies and
  // types belongs to the same send.
  void handleNotification(const platform::mvc::Notification& n) override {
    names.push_back(n.getName());
    bodies.push_back(n.getBody().value());
    types.push_back(n.getType());
  }
  std::size_t count(const std::string& name) const { return std::count(names.begin(), names.end(), name); }
  void clear() { names.clear(), bodies.clear(), types.clear(); }
  std::vector<std::string> names, types;
  std::vector<Value> bodies;
};

// Taps go through a real touch processor on the fixture's stage, and results are read from the
// engine, the world and the sound proxy as well as from the panel, so a switch that only changes
// its own picture fails.
class WorldSettingsPanelTest : public mechtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A test that installed a sensor must not leave it to the next one, so each test begins
    // without an accelerometer.
    accelerometer(false);
    auto& facade = physics::PhysicsFacade::getInstance();
    sounds = std::make_shared<physics::SoundChannelProxy>();
    facade.registerProxy(sounds);
    journal = std::make_shared<Journal>();
    facade.registerMediator(journal);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    // The processor was made on the base fixture's stage, so it goes before that fixture is taken
    // down.
    touches.reset();
    WorldFixture::TearDown();
  }
  // The runtime services own the sensor; sensorPtr only borrows it for feeding readings and is
  // reset together with it, so it does not outlive a removed sensor.
  void accelerometer(bool present) {
    auto& rs = platform::runtime::RuntimeServices::instance();
    if (present) {
      auto sensor = std::make_unique<platform::runtime::ScriptedAccelerometer>();
      // Taken before the move, which leaves `sensor` empty.
      sensorPtr = sensor.get();
      rs.setAccelerometer(std::move(sensor));
    } else {
      rs.setAccelerometer(nullptr);
      sensorPtr = nullptr;
    }
  }
  std::shared_ptr<mech::MechaicsSetMediator> mediator() {
    return physics::PhysicsFacade::getInstance().retrieveMediator<mech::MechaicsSetMediator>(
        mech::MechaicsSetMediator::NAME);
  }
  // Opens the panel from a settings button at the top right, as the header does.
  std::shared_ptr<mech::MechanicsSetView> open() {
    // Made once and kept, so opening again in the same test sends the same button and does not put
    // a second one on the stage.
    if (!button) {
      button = platform::display::Quad::create(80, 80, 0x333333);
      button->setX(1900);
      button->setY(10);
      stage->addChild(button);
    }
    // The cast makes the body a DisplayObject pointer instead of a Quad pointer, since the body
    // carries the type it is given.
    physics::PhysicsFacade::getInstance().sendNotification(
        "setButtonClickComamndProxy", std::static_pointer_cast<platform::display::DisplayObject>(button));
    auto panel = mediator()->panel();
    // Lays the panel out now, because tests read row positions right after open() with no frame in
    // between.
    panel->validate();
    return panel;
  }
  // Touches the centre of the object's bounds: an 80 by 80 quad at (1900, 10) would be touched at
  // (1940, 50). Press and release are processed as two separate steps at the same point, and `now`
  // keeps growing from tap to tap (1016, 1032, then 1048).
  void tapOn(const platform::display::DisplayObject& o) {
    auto b = o.getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    touches->enqueue(1, TouchPhase::Began, x, y);
    touches->process(now += 16);
    touches->enqueue(1, TouchPhase::Ended, x, y);
    touches->process(now += 16);
    frame();  // a switch takes the next touch from the next frame on
  }
  // In world units, where 9.8 on the slider stands for 2000.
  double gravityY() { return world().gravity().y; }

  std::shared_ptr<physics::SoundChannelProxy> sounds;
  std::shared_ptr<Journal> journal;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<platform::display::Quad> button;
  platform::runtime::ScriptedAccelerometer* sensorPtr = nullptr;
  double now = 1000;
};

TEST_F(WorldSettingsPanelTest, SixRowsInOrderThirtyApartStartingAtTheWorldsState) {
  physics::PhysicsFacade::getInstance().sendNotification("enabledWorldDrag", true);
  auto panel = open();
  ASSERT_TRUE(mediator()->isShown());
  const std::vector<std::string> types = {"MechToggleSwitch", "MechToggleSwitch", "MechToggleSwitch",
                                          "Slider",           "MechToggleSwitch", "Button"};
  ASSERT_EQ(panel->records().size(), types.size());
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(panel->records()[i]["type"].toString(), types[i]);
  // The sound row's mvcType is the type its notification carries. The first row has none, and its
  // notification goes out with an empty type.
  EXPECT_EQ(panel->records()[4]["mvcType"].toString(), "set_mute");
  EXPECT_TRUE(panel->records()[0]["mvcType"].isNull());

  const std::vector<const platform::display::DisplayObject*> rows = {
      panel->forceAnalysisRow().get(), panel->deviceGravityRow().get(), panel->airFrictionRow().get(),
      panel->gravityRow().get(),       panel->soundRow().get(),         panel->accountRow().get()};
  double bottom = 0;
  for (auto* row : rows) {
    EXPECT_DOUBLE_EQ(row->x(), 30);
    EXPECT_DOUBLE_EQ(row->y(), bottom + 30);
    // The bounds are in the row's own space, so adding its y gives the bottom edge in the list. A
    // row at y 30 whose content ends at 60 gives 90, and the next row must then stand at 120.
    bottom = row->y() + row->getBounds(row).bottom();
  }
  EXPECT_LE(bottom + 30, 650) << "the rows fit the list area";
  EXPECT_FALSE(panel->useForceAnalysis());
  EXPECT_TRUE(panel->useAirFriction()) << "the world's drag when the panel was made";
  EXPECT_DOUBLE_EQ(panel->gravityValue(), 9.8);
  EXPECT_TRUE(panel->soundRow()->isSelect());
}

TEST_F(WorldSettingsPanelTest, AirResistanceSwitchedOffBeforeThePanelExistedShowsOff) {
  physics::PhysicsFacade::getInstance().sendNotification("enabledWorldDrag", false);
  EXPECT_FALSE(open()->useAirFriction());
}

TEST_F(WorldSettingsPanelTest, EachSwitchActsOnTheWorldAtOnce) {
  auto panel = open();
  journal->clear();
  struct Case {
    std::shared_ptr<mech::MechaSetToggles> row;
    const char* name;
    const char* type;
    std::function<bool()> state;  // what the world (or the sound) holds
  };
  // The sound state is negated because the switch is on when the proxy is not muted.
  const std::vector<Case> cases = {
      {panel->forceAnalysisRow(), "enabelForceAnalysis", "", [&] { return engine().getEnabledForceAnalysis(); }},
      {panel->airFrictionRow(), "enabledWorldDrag", "", [&] { return engine().getWorldDragEnabled(); }},
      {panel->soundRow(), "doSoundChanelCommand", "set_mute", [&] { return !sounds->mute(); }},
  };
  for (const auto& c : cases) {
    // Both values are worked out before the first tap: the opposite of the starting state, then
    // the starting state. Each row is thus tried in both directions and left as it was found.
    for (bool on : {!c.row->isSelect(), c.row->isSelect()}) {
      // Cleared for each tap, so that index 0 below is that tap's own first send.
      journal->clear();
      tapOn(*c.row->row()->toggle());
      EXPECT_EQ(c.row->isSelect(), on) << c.name;
      EXPECT_EQ(c.state(), on) << c.name;
      ASSERT_GE(journal->names.size(), 1u) << c.name;
      EXPECT_EQ(journal->names[0], c.name);
      EXPECT_EQ(journal->bodies[0], Value(on)) << c.name;
      EXPECT_EQ(journal->types[0], c.type) << c.name;
      EXPECT_EQ(journal->count(c.name), 1u) << c.name << ": the panel answers nothing more";
    }
  }
}

TEST_F(WorldSettingsPanelTest, GravitySliderSetsTheWorldAndStopsAtItsEnds) {
  auto panel = open();
  auto row = panel->gravityRow();
  // Twice 9.8, hence twice 2000 in the world.
  row->slider()->setValue(19.6);
  EXPECT_NEAR(gravityY(), 4000, 1e-9);
  EXPECT_EQ(row->right()->text(), "19.6m/s²(N/kg)");

  struct Case {
    double start;
    bool plus;
    double after;
  };
  // The first two cases press outwards at the ends, where the value must stay and nothing may be
  // sent. The others move by one step of 0.1.
  for (const Case c : {Case{0, false, 0}, Case{20, true, 20}, Case{0, true, 0.1}, Case{20, false, 19.9},
                       Case{9.8, true, 9.9}}) {
    row->setGravity(c.start);
    // Cleared after setGravity, so only what the tap sends is counted.
    journal->clear();
    tapOn(c.plus ? *row->plusButton() : *row->minusButton());
    EXPECT_DOUBLE_EQ(panel->gravityValue(), c.after) << c.start << (c.plus ? " +" : " -");
    // For 9.9 this is about 2020.4. The cases at the ends are checked too, so the value given by
    // setGravity must itself have reached the world.
    EXPECT_NEAR(gravityY(), c.after * 2000 / 9.8, 1e-9) << c.start;
    EXPECT_EQ(journal->count("set_gravity_command"), c.after == c.start ? 0u : 1u) << c.start;
  }
}

TEST_F(WorldSettingsPanelTest, ARestoredSceneMovesTheSwitchesWithOneEchoEach) {
  auto panel = open();
  // Drag is turned on first so that the record's false is a real change; a switch already off
  // would have nothing to flip and no answer to send.
  physics::PhysicsFacade::getInstance().sendNotification("enabledWorldDrag", true);
  ASSERT_TRUE(panel->useAirFriction());
  // The record is taken from the current world and only two fields are altered, so restoring it
  // changes nothing else on purpose.
  Value record = mech::MechWorldObj().getData();
  record["useAirFriction"] = false;
  record["useForceAnalysis"] = true;
  journal->clear();
  mech::MechWorldObj().setData(record);
  EXPECT_FALSE(panel->useAirFriction());
  EXPECT_TRUE(panel->useForceAnalysis());
  EXPECT_FALSE(engine().getWorldDragEnabled());
  EXPECT_TRUE(engine().getEnabledForceAnalysis());
  // The record's send and the switch's one answer with the same value.
  EXPECT_EQ(journal->count("enabledWorldDrag"), 2u);
  // Both sends must carry false. A true would mean that the switch had answered with its old state
  // and undone the restore.
  for (std::size_t i = 0; i < journal->names.size(); ++i)
    if (journal->names[i] == "enabledWorldDrag") EXPECT_FALSE(journal->bodies[i].toBool());
}

TEST_F(WorldSettingsPanelTest, TheSoundSwitchShowsWhatTheHeadersMuteButtonSet) {
  auto panel = open();
  // Sound starts on, so 0 comes first: each pass then changes the switch and draws its answer.
  // Starting with 1 would find it already on.
  for (int on : {0, 1}) {
    journal->clear();
    physics::PhysicsFacade::getInstance().sendNotification("doSoundChanelCommand", on, "set_mute");
    EXPECT_EQ(sounds->mute(), on == 0);
    EXPECT_EQ(panel->soundRow()->isSelect(), on == 1);
    // The header's send and the switch's one answer (heard first, as it runs inside) with the same state.
    ASSERT_EQ(journal->count("doSoundChanelCommand"), 2u);
    // The switch answers with a boolean, while the header's send carries the int, so this compares
    // with a bool.
    EXPECT_EQ(journal->bodies[0], Value(on == 1));
  }
}

TEST_F(WorldSettingsPanelTest, TheAccountLinkOpensTheAccountSettingsAndClosesThePanel) {
  auto panel = open();
  ASSERT_TRUE(mediator()->isShown());
  journal->clear();
  tapOn(*panel->accountRow());
  // The whole list is compared, which fixes the order (account settings first, then closing) and
  // rules out other recorded sends.
  EXPECT_EQ(journal->names, (std::vector<std::string>{"setButtonClickComamnd", "closeSetting"}));
  EXPECT_TRUE(journal->bodies[0].isNullish());
  EXPECT_FALSE(mediator()->isShown());
  // Reopened, the panel is the same and keeps its states.
  EXPECT_EQ(open(), panel);
  EXPECT_TRUE(mediator()->isShown());
}

TEST_F(WorldSettingsPanelTest, DeviceGravityWithoutAnAccelerometerStaysOffAndDoesNothing) {
  // Differs from the 2000 that belongs to the usual 9.8, so a reset to the default would show up
  // as a change.
  world().setGravity({0, 1500});
  auto panel = open();
  auto row = panel->deviceGravityRow();
  EXPECT_FALSE(row->isSelect());
  journal->clear();
  tapOn(*row->row()->toggle());
  EXPECT_FALSE(row->isSelect());
  EXPECT_EQ(journal->count("useDeviceGravity"), 0u);
  // A few frames pass so that a gravity change made later than the tap would also be caught.
  frame(3);
  EXPECT_EQ(world().gravity(), platform::phys::Vec2(0, 1500));
}

TEST_F(WorldSettingsPanelTest, DeviceGravityWithAnAccelerometerFollowsItAndGivesTheGravityBack) {
  // With a sensor present the same tap that did nothing in the test before now holds.
  accelerometer(true);
  world().setGravity({0, 1500});
  auto panel = open();
  auto row = panel->deviceGravityRow();
  tapOn(*row->row()->toggle());
  ASSERT_TRUE(row->isSelect());
  EXPECT_TRUE(engine().enabledDeviceGravity());
  sensorPtr->push({0.5, 0.25, 0});
  sensorPtr->update();
  // A reading of 1 corresponds to 2000 world units and x is mirrored: 0.5 gives -1000 and 0.25
  // gives 500.
  EXPECT_EQ(world().gravity(), platform::phys::Vec2(-1000, 500));
  tapOn(*row->row()->toggle());
  EXPECT_FALSE(engine().enabledDeviceGravity());
  // What comes back is the gravity from before the switch was turned on, not the default and not
  // the last reading.
  EXPECT_EQ(world().gravity(), platform::phys::Vec2(0, 1500));
}

}  // namespace
