/*
 * Plays short sounds on SDL's dummy driver and checks channels from start to completion. load()
 * returns a sound that may be empty, play() returns a channel or null, and completion handlers run
 * while update() is called on the test's own thread. Playback follows real time, so the tests wait
 * with runUntil() and compare durations with some slack. Tests that look at the log install a
 * MemoryLogSink before they create the engine, so its start-up messages are caught as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/SoundEngine.h"
#include "support/ToneWav.h"

namespace platform::runtime {
namespace {

using test_support::toneWav;

// Runs frames (update() every 5 ms) until `done` or 5 s have passed.
template <class Done>
bool runUntil(SoundEngine& engine, Done done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the clock, so a result reached in the last frame still counts
  // as success.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.update();
  }
  return true;
}

// SDL's dummy driver: a device that plays in real time and is heard by nobody.
SoundEngine::Options silentDevice(int channels = 32) { return {.driver = "dummy", .channels = channels}; }

class SoundEngineTest : public ::testing::Test {
 protected:
  void TearDown() override { core::Context::current().reset(); }
};

TEST_F(SoundEngineTest, AnMp3EffectPlaysToItsEndAndCompletes) {
  SoundEngine engine(silentDevice());
  ASSERT_TRUE(engine.available());
  auto sound = engine.load(std::filesystem::path(LB_TEST_SOUND_DIR) / "tone.mp3");
  ASSERT_FALSE(sound->empty());
  EXPECT_NEAR(sound->lengthMs(), 250, 60);  // the encoder pads a little

  // The arguments after the sound are the start in ms, the loop count, the volume and the pan.
  auto channel = engine.play(sound, 0, 0, 0.5, 0);
  ASSERT_TRUE(channel);
  int completions = 0;
  channel->onComplete([&] { ++completions; });
  EXPECT_EQ(engine.activeChannels(), 1);
  ASSERT_TRUE(runUntil(engine, [&] { return completions > 0; }));
  // One more frame after the completion, to show that the handler is not called a second time.
  engine.update();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(channel->completed());
  EXPECT_FALSE(channel->playing());
  // A completed channel reports the full length of the sound, not the moment at which the end was
  // noticed.
  EXPECT_DOUBLE_EQ(channel->position(), sound->lengthMs());
  EXPECT_EQ(engine.activeChannels(), 0);
}

TEST_F(SoundEngineTest, EffectsComeFromTheApplicationFoldersSounds) {
  SoundEngine engine(silentDevice());
  // The folder given is the parent of the one with the sounds, so loadEffect() has to find the
  // rest of the path from the bare name.
  Folder app(std::filesystem::path(LB_TEST_SOUND_DIR).parent_path(), false);
  EXPECT_FALSE(engine.loadEffect(app, "tone")->empty());
  EXPECT_TRUE(engine.loadEffect(app, "delete_sound")->empty());
  // A name that climbs out of the folder gives an empty sound, just like one that does not exist.
  EXPECT_TRUE(engine.loadEffect(app, "../../../../etc/passwd")->empty());
}

TEST_F(SoundEngineTest, EmbeddedBytesDecodeAndTheChannelKeepsItsSettings) {
  SoundEngine engine(silentDevice());
  auto sound = engine.load(toneWav(2000));
  ASSERT_FALSE(sound->empty());
  EXPECT_NEAR(sound->lengthMs(), 2000, 5);

  auto channel = engine.play(sound, 500, 0, 0.3, -1);
  ASSERT_TRUE(channel);
  // The device is already running, so the position may have moved on from 500 by the time it is
  // read.
  EXPECT_GE(channel->position(), 500);
  EXPECT_DOUBLE_EQ(channel->volume(), 0.3);
  EXPECT_DOUBLE_EQ(channel->pan(), -1);
  channel->setVolume(0);  // muting keeps the channel running
  EXPECT_TRUE(channel->playing());
  // Volumes above 1 are stored as given and not cut to 1.
  channel->setVolume(1.5);
  EXPECT_DOUBLE_EQ(channel->volume(), 1.5);
}

TEST_F(SoundEngineTest, AStoppedChannelNeverCompletesAndKeepsItsPosition) {
  SoundEngine engine(silentDevice());
  auto sound = engine.load(toneWav(3000));
  // This loop count is the largest signed 32-bit value. The channel cannot reach its end during
  // the test, so only stop() can end it.
  auto channel = engine.play(sound, 0, 2147483647);
  ASSERT_TRUE(channel);
  bool completed = false;
  channel->onComplete([&] { completed = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  channel->stop();
  double at = channel->position();
  EXPECT_GT(at, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  engine.update();
  // The exact comparison is intended: after stop() the position is frozen and no longer follows
  // the clock.
  EXPECT_EQ(channel->position(), at);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(channel->playing());
  EXPECT_EQ(engine.activeChannels(), 0);
}

TEST_F(SoundEngineTest, LoopsPlayTheGivenNumberOfRounds) {
  SoundEngine engine(silentDevice());
  auto sound = engine.load(toneWav(100));
  auto channel = engine.play(sound, 0, 3);
  ASSERT_TRUE(channel);
  auto begun = std::chrono::steady_clock::now();
  ASSERT_TRUE(runUntil(engine, [&] { return channel->completed(); }));
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
  // Three rounds last about 300 ms and a single one about 100 ms. The bound of 200 tells them
  // apart and leaves room for timing differences.
  EXPECT_GT(ms, 200);  // three rounds of 100 ms, not one
}

// Apparatus loop a sound by playing it again when it completes.
TEST_F(SoundEngineTest, ACompletionHandlerMayPlayAgain) {
  // With a single channel, the finished one has to be free before its handler runs. Otherwise
  // play() inside the handler would return null and the chained onComplete() would be called on
  // it.
  SoundEngine engine(silentDevice(1));
  auto sound = engine.load(toneWav(50));
  int rounds = 0;
  std::function<void()> again = [&] {
    // The first two completions start a new round and the third only counts, so the sound is
    // played three times in all. The function captures itself by reference and has to outlive the
    // engine's use of it.
    if (++rounds < 3) engine.play(sound)->onComplete(again);
  };
  engine.play(sound)->onComplete(again);
  EXPECT_TRUE(runUntil(engine, [&] { return rounds == 3; }));
}

TEST_F(SoundEngineTest, NoFreeChannelGivesNone) {
  SoundEngine engine(silentDevice(2));
  auto sound = engine.load(toneWav(2000));
  auto a = engine.play(sound);
  auto b = engine.play(sound);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(engine.play(sound), nullptr);
  a->stop();
  // A frame passes between stopping a channel and asking for a new one.
  engine.update();
  EXPECT_NE(engine.play(sound), nullptr);
}

TEST_F(SoundEngineTest, UndecodableOrMissingSoundsAreEmptyAndNeverPlay) {
  auto sink = std::make_shared<core::MemoryLogSink>();
  core::log::setSink(sink);
  SoundEngine engine(silentDevice());
  Bytes junk(100, 0x5a);
  // Failure to load is shown by an empty sound and never by a null pointer, so callers may ask for
  // its length. play() then answers null.
  for (auto sound : {engine.load(junk), engine.load(std::filesystem::path("/no/such/sound.mp3"))}) {
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->empty());
    EXPECT_EQ(sound->lengthMs(), 0);
    EXPECT_EQ(engine.play(sound), nullptr);
  }
  EXPECT_FALSE(sink->lines.empty());
}

// Without a usable device the engine falls back to the silent driver: it is
// muted, yet everything runs as before.
TEST_F(SoundEngineTest, WithoutADeviceSoundIsMutedNotBroken) {
  auto sink = std::make_shared<core::MemoryLogSink>();
  core::log::setSink(sink);
  SoundEngine engine(SoundEngine::Options{.driver = "no-such-driver", .channels = 8});
  // available() tells whether sounds can be played at all, audible() whether they can be heard.
  // Only the second is lost here, so code that waits for a completion still goes on.
  EXPECT_TRUE(engine.available());
  EXPECT_FALSE(engine.audible());
  EXPECT_NE(sink->text().find("muted"), std::string::npos);
  auto channel = engine.play(engine.load(toneWav(40)));
  ASSERT_TRUE(channel);
  EXPECT_TRUE(runUntil(engine, [&] { return channel->completed(); }));
}

}  // namespace
}  // namespace platform::runtime
