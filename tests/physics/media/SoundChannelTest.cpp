#include <gtest/gtest.h>

#include <memory>

#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/media/QXSound.h"
#include "physics/media/QXSoundChannel.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/media/SoundConst.h"
#include "physics/media/SoundStr.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/runtime/SoundEngine.h"

using namespace physics;

namespace {
// A channel whose position the test moves by hand.
struct FakeChannel : ISoundChannel {
  double position() const override { return pos; }
  double volume() const override { return vol; }
  void setVolume(double v) override { vol = v; }
  void stop() override { stopped = true; }
  void onComplete(std::function<void()> handler) override { complete = std::move(handler); }
  double pos = 0, vol = 0.8;
  bool stopped = false;
  std::function<void()> complete;
};

class SoundChannelTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    ctx.put<platform::core::Clock>(clock);
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    facade = &PhysicsFacade::getInstance();
  }
  void registerProxy() {
    proxy = std::make_shared<SoundChannelProxy>();
    facade->registerProxy(proxy);
  }
  // One frame of `ms`, moving every playing fake along.
  void frame(double ms = 16) {
    for (auto& f : playing) f->pos += ms;
    clock->advance(ms);
    timers->update();
  }
  // Frames until the clock reaches `ms` (16 ms frames land on every tick).
  void runUntil(double ms) {
    while (clock->now() < ms) frame();
  }
  std::shared_ptr<QXSoundChannel> wrap(const std::shared_ptr<FakeChannel>& f) {
    return QXSoundChannel::create(f);
  }
  void setMute(platform::core::Body body) {
    facade->sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, std::move(body), SoundConst::SET_MUTE);
  }
  bool inTable(const std::shared_ptr<QXSoundChannel>& w) {
    for (auto& c : proxy->channels())
      if (c == w) return true;
    return false;
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  PhysicsFacade* facade = nullptr;
  std::shared_ptr<SoundChannelProxy> proxy;
  std::vector<std::shared_ptr<FakeChannel>> playing;
};
}  // namespace

TEST_F(SoundChannelTest, WrappersEnterTheTableAndLeaveOnCompletion) {
  registerProxy();
  auto fake = std::make_shared<FakeChannel>();
  auto wrapper = wrap(fake);
  ASSERT_TRUE(inTable(wrapper));
  EXPECT_EQ(wrapper->keptVolume(), 0.8);

  fake->complete();  // played to its end: no sweep needed
  EXPECT_FALSE(inTable(wrapper));
  EXPECT_TRUE(wrapper->disposed());
  EXPECT_FALSE(fake->complete);  // no longer listened to

  // A "remove" for a released wrapper is ignored.
  facade->sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, wrapper, SoundConst::REMOVE);
  EXPECT_TRUE(proxy->channels().empty());
}

TEST_F(SoundChannelTest, SweepReleasesStoppedChannelsOnTheFrameAfterATick) {
  registerProxy();
  auto stoppedEarly = std::make_shared<FakeChannel>();  // stopped before the first tick
  auto alsoStopped = std::make_shared<FakeChannel>();
  auto looping = std::make_shared<FakeChannel>();
  auto stoppedLater = std::make_shared<FakeChannel>();  // stops after the first tick sees it
  playing = {looping, stoppedLater};
  auto a = wrap(stoppedEarly), b = wrap(alsoStopped), c = wrap(looping), d = wrap(stoppedLater);

  runUntil(10000);  // first tick: positions noted
  EXPECT_EQ(proxy->channels().size(), 4u);
  EXPECT_FALSE(proxy->listeningForFrames());
  frame();
  playing = {looping};  // stoppedLater's owner stops it now, one frame after the tick

  runUntil(20000 - 16);
  EXPECT_TRUE(proxy->removalQueue().empty());
  frame();  // second tick: the two that stood still since the first are queued
  EXPECT_EQ(proxy->removalQueue().size(), 2u);
  EXPECT_TRUE(proxy->listeningForFrames());
  EXPECT_TRUE(inTable(a));

  frame();  // the next frame releases both and stops listening
  EXPECT_FALSE(inTable(a));
  EXPECT_FALSE(inTable(b));
  EXPECT_TRUE(stoppedEarly->stopped);
  EXPECT_TRUE(inTable(c));
  EXPECT_TRUE(inTable(d));
  EXPECT_FALSE(proxy->listeningForFrames());

  runUntil(30000 + 16);  // third tick finds the later stop, the frame after releases it
  EXPECT_FALSE(inTable(d));
  EXPECT_TRUE(inTable(c));
  EXPECT_FALSE(looping->stopped);
}

TEST_F(SoundChannelTest, QueuedChannelThatMovesAgainStaysUntilItStops) {
  registerProxy();
  auto paused = std::make_shared<FakeChannel>();
  auto w = wrap(paused);
  runUntil(20000);  // noted, then queued at the second tick
  ASSERT_EQ(proxy->removalQueue().size(), 1u);
  playing = {paused};  // it plays again before the frame pass
  frame();
  EXPECT_TRUE(inTable(w));
  EXPECT_EQ(proxy->removalQueue().size(), 1u);
  playing.clear();
  runUntil(40000 + 16);
  EXPECT_FALSE(inTable(w));
  EXPECT_FALSE(proxy->listeningForFrames());
}

TEST_F(SoundChannelTest, MuteSilencesLiveChannelsAndUnmuteGivesTheirVolumeBack) {
  registerProxy();
  auto a = std::make_shared<FakeChannel>();
  auto b = std::make_shared<FakeChannel>();
  b->vol = 0.3;
  wrap(a);
  auto wb = wrap(b);

  struct Case {
    platform::core::Body off, on;
  };
  // The header's button sends numbers, the settings switch Booleans.
  const Case cases[] = {{0, 1}, {false, true}};
  for (const Case& c : cases) {
    setMute(c.off);
    EXPECT_EQ(SoundConst::volume(), 0);
    EXPECT_TRUE(proxy->mute());
    EXPECT_EQ(a->vol, 0);
    EXPECT_EQ(b->vol, 0);
    EXPECT_TRUE(wb->mute());
    setMute(c.off);  // off twice must not lose the volumes
    setMute(c.on);
    EXPECT_EQ(SoundConst::volume(), 1);
    EXPECT_FALSE(proxy->mute());
    EXPECT_EQ(a->vol, 0.8);
    EXPECT_EQ(b->vol, 0.3);
    EXPECT_FALSE(wb->mute());
  }
}

TEST_F(SoundChannelTest, WithoutTheProxyNothingChanges) {
  setMute(0);
  EXPECT_EQ(SoundConst::volume(), 1);
  auto fake = std::make_shared<FakeChannel>();
  auto w = wrap(fake);  // "add" reaches no table
  fake->complete();
  EXPECT_FALSE(w->disposed());
}

TEST_F(SoundChannelTest, SoundsStartedWhileMutedStartSilent) {
  registerProxy();
  auto& engine = platform::runtime::SoundEngine::instance();
  ASSERT_TRUE(engine.available());
  auto sound = engine.loadEffect(platform::runtime::AppFolders::instance().app(), "delete_sound");
  ASSERT_TRUE(sound && !sound->empty());
  QXSound effect(sound);
  EXPECT_GT(effect.length(), 0);

  auto loud = effect.play(0, 2147483647);  // a looping sound
  ASSERT_TRUE(loud);
  ASSERT_EQ(proxy->channels().size(), 1u);
  EXPECT_EQ(loud->volume(), 1);

  setMute(0);
  EXPECT_EQ(loud->volume(), 0);
  auto quiet = effect.play(0, 0, SoundTransform{0.5, 0});
  ASSERT_TRUE(quiet);
  EXPECT_EQ(quiet->volume(), 0);
  EXPECT_EQ(proxy->channels().size(), 2u);

  setMute(1);
  EXPECT_EQ(loud->volume(), 1);
  EXPECT_EQ(quiet->volume(), 0.5);
  for (auto& c : proxy->channels()) c->dispose();
}

TEST_F(SoundChannelTest, ShellEffectsAreStoredUnderTheirNames) {
  RManagerImpl manager;
  SoundStr::storeAll(manager);
  for (const char* name : SoundStr::kAll) EXPECT_GT(manager.getSound(name)->length(), 0) << name;
}
