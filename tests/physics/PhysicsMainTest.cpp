/*
 * Drives the program's root by hand, without a window. The fixture hands it stages, a clock,
 * timers and a juggler of its own, and start() has to run before a test uses the root. After that
 * resize(), key() and advance() feed in window sizes, key presses and time, while the recorder and
 * the quit counter show what the root did in answer.
 */
#include <gtest/gtest.h>

#include "GpuMain.h"
#include "PhysicsMain.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/utils/OS.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/display/KeyboardEvent.h"

using namespace physics;
using namespace platform::display;
using platform::core::ManualClock;
using platform::core::TimerQueue;

namespace {

struct Recorder : platform::mvc::Mediator {
  Recorder() : Mediator("Recorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {"doSoundChanelCommand", "exit_stats"};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    // Written as "name:body:type"; a notification sent without a body reads "undefined", as in
    // "exit_stats:undefined:".
    seen.push_back(n.getName() + ":" + n.getBody().value().toString() + ":" + n.getType());
  }
  std::vector<std::string> seen;
};

class PhysicsMainTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    // The root is let go before the Context it was started in is cleared.
    root.reset();
    reset();
  }
  static void reset() {
    platform::core::Context::current().reset();
    OS::reset();
  }
  void start(const std::string& os = "linux") {
    // Set before the root is made, so that what it looks up while starting already sees this
    // system.
    platform::core::Settings::instance().set("os", os);
    nativeStage.setSize(1024, 768);
    PhysicsMain::Services s;
    s.gpuStage = stage.get();
    s.nativeStage = &nativeStage;
    s.clock = &clock;
    s.timers = &timers;
    s.juggler = &juggler;
    s.appDir = "/nonexistent";  // no pictures: the splash still works
    s.quit = [this] { ++quits; };
    root = PhysicsMain::create(std::move(s));
    root->start();
    recorder = std::make_shared<Recorder>();
    // Registered after start(), so notifications sent during the start are not in the list.
    PhysicsFacade::getInstance().registerMediator(recorder);
  }
  void resize(int w, int h) {
    nativeStage.setSize(w, h);
    nativeStage.dispatchEventWith(Event::RESIZE);
  }
  void key(int code) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, code, 0, false, false, false);
    nativeStage.dispatchEvent(e);
  }
  void advance(double ms) {
    // The clock moves first because the timers read it to find out what is due. The juggler takes
    // seconds, hence the division.
    clock.advance(ms);
    timers.update();
    juggler.advanceTime(ms / 1000);
  }

  std::shared_ptr<Stage> stage = Stage::create();
  NativeStage nativeStage;
  ManualClock clock;
  // Uses `clock`, which therefore has to be declared above it.
  TimerQueue timers{clock};
  Juggler juggler;
  std::shared_ptr<PhysicsMain> root;
  std::shared_ptr<Recorder> recorder;
  int quits = 0;
};

}  // namespace

TEST_F(PhysicsMainTest, StartMakesTheFacadeAndTheLogicalStageFollowsResizes) {
  start();
  EXPECT_EQ(PhysicsFacade::getInstance().main.lock(), root);
  EXPECT_EQ(AppStr::gpuStage(), stage.get());
  // The logical width stays 2048 and the height follows the window's shape: 2048 * 768 / 1024 =
  // 1536. Below, 2000 by 1000 gives 1024, and 1366 by 768 gives 1151.4, cut to 1151.
  EXPECT_EQ(AppStr::H(), 1536);
  resize(2000, 1000);
  EXPECT_EQ(AppStr::H(), 1024);
  EXPECT_EQ(stage->stageHeight(), 1024);
  resize(1366, 768);
  EXPECT_EQ(AppStr::H(), 1151);  // truncated, not rounded
  EXPECT_DOUBLE_EQ(root->nativeLayer()->scaleX(), 2048.0 / 1366);
}

TEST_F(PhysicsMainTest, SplashProgressTextAndFade) {
  start();
  EXPECT_EQ(root->loadingText()->text(), "loading:0%");
  EXPECT_FALSE(root->bar()->visible());  // until the first layout
  stage->dispatchEventWith(Event::ENTER_FRAME);
  EXPECT_TRUE(root->bar()->visible());
  root->onProgress(0.5);
  EXPECT_EQ(root->loadingText()->text(), "loading:50%");
  // The percentage is cut, not rounded, so 99.9 still reads 99 and 100 does not show early.
  root->onProgress(0.999);
  EXPECT_EQ(root->loadingText()->text(), "loading:99%");
  root->onLoadComplete();
  EXPECT_FALSE(root->splashFollowsWindow());

  root->removeStartImg();
  advance(500);
  ASSERT_TRUE(root->splashPicture());  // the last part starts 0.3 s late
  advance(400);
  EXPECT_FALSE(root->splashPicture());
  ASSERT_EQ(stage->numChildren(), 1);  // only the GPU root stays
  EXPECT_EQ(stage->getChildAt(0), root->gpuMain());
}

TEST_F(PhysicsMainTest, ForegroundSwitchesSoundOnlyAfterEightSeconds) {
  start();
  advance(5000);
  nativeStage.dispatchEventWith(Event::DEACTIVATE);
  EXPECT_TRUE(recorder->seen.empty());
  // 5 + 4 = 9 seconds since the start, so both events now count. The early DEACTIVATE did not
  // begin the wait anew, or only 4 seconds would have passed.
  advance(4000);
  nativeStage.dispatchEventWith(Event::DEACTIVATE);
  nativeStage.dispatchEventWith(Event::ACTIVATE);
  EXPECT_EQ(recorder->seen,
            (std::vector<std::string>{"doSoundChanelCommand:0:set_mute", "doSoundChanelCommand:1:set_mute"}));
}

TEST_F(PhysicsMainTest, BackKeyExitsOnASecondPressWithinTwoSecondsOnAndroid) {
  start("android");
  key(PhysicsMain::kBackKey);
  EXPECT_TRUE(root->backKeyPressedOnce());
  advance(2500);  // too late: the first press is forgotten
  EXPECT_FALSE(root->backKeyPressedOnce());
  // The earlier press has lapsed, so this one counts as a first press again and does not quit. The
  // next comes 1.5 seconds later, inside the two seconds, and does.
  key(PhysicsMain::kBackKey);
  EXPECT_EQ(quits, 0);
  advance(1500);
  key(PhysicsMain::kBackKey);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(recorder->seen, (std::vector<std::string>{"exit_stats:undefined:"}));
}

TEST_F(PhysicsMainTest, BackKeyIsLeftAloneOnDesktops) {
  start("linux");
  key(PhysicsMain::kBackKey);
  // No time passes between the two presses, which on Android would quit.
  key(PhysicsMain::kBackKey);
  EXPECT_FALSE(root->backKeyPressedOnce());
  EXPECT_EQ(quits, 0);
}
