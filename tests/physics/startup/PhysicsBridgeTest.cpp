/*
 * Checks the static calls of PhysicsBridge, which look up their answers in the shared facade at
 * the moment of the call. Each test therefore asks before and after something is registered: the
 * bench, a save-data provider, a command, a listener or the sound proxy. No test here runs the
 * full start; the first one creates the root and registers its mediator by hand. The helper types
 * log to static members, which the tests reset before counting.
 */
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/view/equipment/BodyView.h"

using namespace physics;

class PhysicsBridgeTest : public StartUpFixture {};
using platform::core::Value;

namespace {
// A provider whose instances share one counter, as the world record reads the world.
struct CountingProvider : interfaces::IExtraData {
  static inline int made = 0;
  CountingProvider() { ++made; }
  // The counter is read here and not in the constructor, so n tells how many instances exist at
  // the time of the call. Creating both providers first would give 2 and 2; creating and reading
  // them in turn gives 1 and 2.
  Value getData() override {
    auto v = Value::object();
    v["classType"] = "CountingProvider";
    v["n"] = made;
    return v;
  }
  void setData(const Value&) override {}
};

struct Tagged : platform::mvc::SimpleCommand {
  // Both commands write to this one list, so it shows the order in which they ran as well as which
  // of them ran.
  static inline std::vector<std::string> ran;
  void execute(const platform::mvc::Notification& n) override { ran.push_back("Tagged:" + n.getName()); }
};
struct Other : platform::mvc::SimpleCommand {
  void execute(const platform::mvc::Notification& n) override {
    Tagged::ran.push_back("Other:" + n.getName());
  }
};
}  // namespace

TEST_F(PhysicsBridgeTest, BridgeAnswersEmptyBeforeTheBenchAndFindsItAfter) {
  EXPECT_TRUE(PhysicsBridge::getEquipmentShellArray().empty());
  EXPECT_EQ(PhysicsBridge::getContainerView(), nullptr);
  EXPECT_EQ(PhysicsBridge::getEquipmentShellConatiner(), nullptr);

  gpuMain = GpuMain::create(RManager::getInstance());
  // Registering the root's mediator is enough to bring up the bench and its BodyMediator.
  PhysicsFacade::getInstance().registerMediator(std::make_shared<GpuMainMediator>(gpuMain));
  auto bench = std::dynamic_pointer_cast<BodyView>(PhysicsBridge::getContainerView());
  ASSERT_TRUE(bench);
  EXPECT_EQ(PhysicsBridge::getEquipmentShellConatiner(), bench->equipmentContainer);
  EXPECT_TRUE(PhysicsBridge::getEquipmentShellArray().empty());  // an empty bench

  // Once the bench mediator goes, so does the bench for the bridge.
  PhysicsFacade::getInstance().removeMediator("BodyMediator");
  EXPECT_EQ(PhysicsBridge::getContainerView(), nullptr);
}

TEST_F(PhysicsBridgeTest, ExtraSaveDataIsNoneUntilAProviderIsRegisteredThenOneRecordPerEntry) {
  // Without a provider the result is empty as a whole, which differs from a present list with no
  // records.
  EXPECT_FALSE(PhysicsBridge::getExtraSaveDataFromModule());
  CountingProvider::made = 0;
  PhysicsBridge::registerExtraSaveDataObj<CountingProvider>();
  auto once = PhysicsBridge::getExtraSaveDataFromModule();
  ASSERT_TRUE(once);
  ASSERT_EQ(once->size(), 1u);
  EXPECT_EQ((*once)[0]["classType"].toString(), "CountingProvider");

  // Registered twice: two records, each from a new instance, in order.
  PhysicsBridge::registerExtraSaveDataObj<CountingProvider>();
  CountingProvider::made = 0;
  auto twice = PhysicsBridge::getExtraSaveDataFromModule();
  ASSERT_EQ(twice->size(), 2u);
  EXPECT_EQ((*twice)[0]["n"].toInt(), 1);
  EXPECT_EQ((*twice)[1]["n"].toInt(), 2);
}

TEST_F(PhysicsBridgeTest, BridgeCommandsModuleBusAndSound) {
  auto& facade = PhysicsFacade::getInstance();
  Tagged::ran.clear();
  PhysicsBridge::registerCommand<Tagged>("x");
  PhysicsBridge::registerCommand<Other>("x", true);  // removed first, then registered
  // With either form of registration the newest command stands alone: the first send runs Other
  // and not Tagged, the second runs Tagged and not Other. A leftover registration would add a
  // third entry.
  facade.sendNotification("x");
  PhysicsBridge::registerCommand<Tagged>("x");  // plain replacement
  facade.sendNotification("x");
  EXPECT_EQ(Tagged::ran, (std::vector<std::string>{"Other:x", "Tagged:x"}));

  // The module bus: no subscriber, no effect; a subscriber hears it once.
  platform::display::Event unheard("clickBlankArea");
  PhysicsBridge::dispatchEvent(unheard);
  int heard = 0;
  auto id = PhysicsBridge::addEventListener("clickBlankArea", [&](platform::display::Event&) { ++heard; });
  platform::display::Event e("clickBlankArea");
  PhysicsBridge::dispatchEvent(e);
  // Removal needs the id returned by addEventListener. The same event is sent again afterwards,
  // and the count must stay at 1.
  PhysicsBridge::removeEventListener("clickBlankArea", id);
  PhysicsBridge::dispatchEvent(e);
  EXPECT_EQ(heard, 1);

  // With no sound proxy registered the answer is false; once there is one, its mute state is
  // reported.
  EXPECT_FALSE(PhysicsBridge::getSoundMute());
  auto sound = std::make_shared<SoundChannelProxy>();
  facade.registerProxy(sound);
  sound->setMute(true);
  EXPECT_TRUE(PhysicsBridge::getSoundMute());
}
