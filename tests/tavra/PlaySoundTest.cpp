// Frame sounds: decoded once, guarded for 50 ms, muted by the program's
// sound switch, and all of their instances stopped on disposal.

#include <gtest/gtest.h>

#include "physics/media/SoundConst.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "support/ToneWav.h"
#include "tavra/tooles/PlaySound.h"

namespace {

using tavra::LibObj;
using tavra::PlaySound;

// Time moves only when a test advances the manual clock, so gaps such as 49.9 ms are exact. The
// Context is reset on both sides of a test to keep its clock from reaching the next one.
class PlaySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    auto manual = std::make_shared<platform::core::ManualClock>();
    // A plain pointer to the clock handed to the Context; it must not be used after TearDown has
    // reset the Context.
    clock = manual.get();
    platform::core::Context::current().put<platform::core::Clock>(manual);
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  // Each call makes a new buffer, which counts as a new sound. Two seconds is far longer than the
  // 120 ms at most that a test advances, so instances overlap.
  static LibObj::SoundData sound() {
    return std::make_shared<const std::vector<std::uint8_t>>(test_support::toneWav(2000));
  }
  platform::core::ManualClock* clock = nullptr;
};

TEST_F(PlaySoundTest, ASoundStartsAgainOnlyOnceFiftyMillisecondsHavePassed) {
  struct Case {
    double apartMs;
    std::size_t instances;
  };
  // 49.9 and 50 pin the edge: a gap of exactly 50 ms already starts a second instance.
  for (const Case c : {Case{0, 1}, Case{33, 1}, Case{49.9, 1}, Case{50, 2}, Case{100, 2}}) {
    // Clears the instances of the case before, which would otherwise be counted in this one.
    PlaySound::dispose();
    auto data = sound();
    PlaySound::playFromBytearray(data);
    clock->advance(c.apartMs);
    PlaySound::playFromBytearray(data);
    EXPECT_EQ(PlaySound::playing().size(), c.instances) << c.apartMs << " ms apart";
  }
}

TEST_F(PlaySoundTest, TheSameBytesInTwoLibrariesAreTwoSounds) {
  auto a = sound();
  // Equal content at another address: the guard goes by the buffer object, not by its bytes. Of
  // the three calls only the last repeats a buffer, hence 2 instances.
  auto b = std::make_shared<const std::vector<std::uint8_t>>(*a);
  PlaySound::playFromBytearray(a);
  PlaySound::playFromBytearray(b);
  PlaySound::playFromBytearray(a);  // same display frame: guarded
  EXPECT_EQ(PlaySound::playing().size(), 2u);
}

TEST_F(PlaySoundTest, KindsOneAndTwoRestartTheRunningInstance) {
  auto data = sound();
  PlaySound::playFromBytearray(data);
  auto first = PlaySound::playing().at(0);
  // No time has passed, yet the guard does not hold back kind 1: the first instance stops and one
  // is left in the list.
  PlaySound::playFromBytearray(data, 1);
  EXPECT_FALSE(first->playing());
  EXPECT_EQ(PlaySound::playing().size(), 1u);
}

TEST_F(PlaySoundTest, SoundsStartedWhileSoundIsOffAreSilent) {
  physics::SoundConst::setVolume(0);
  PlaySound::playFromBytearray(sound());
  ASSERT_EQ(PlaySound::playing().size(), 1u);
  EXPECT_EQ(PlaySound::playing()[0]->volume(), 0);
  // The list keeps the order of starting and still holds the muted sound, so the new one is at
  // index 1.
  physics::SoundConst::setVolume(1);
  PlaySound::playFromBytearray(sound());
  EXPECT_EQ(PlaySound::playing()[1]->volume(), 1);
}

TEST_F(PlaySoundTest, DisposingStopsEveryInstanceNotOnlyTheNewest) {
  auto data = sound();
  // Only the addresses matter here; they stand for the clips that own the sounds.
  int clipA = 0, clipB = 0;
  PlaySound::playFromBytearray(data, 0, &clipA);
  // 60 ms is past the 50 ms guard, so each call starts an instance of its own.
  clock->advance(60);
  PlaySound::playFromBytearray(data, 0, &clipA);  // overlaps the first
  clock->advance(60);
  PlaySound::playFromBytearray(data, 0, &clipB);
  // A copy of the list, so that the instances can still be asked after they were stopped and
  // dropped from it.
  auto all = PlaySound::playing();
  ASSERT_EQ(all.size(), 3u);
  PlaySound::stopOwner(&clipA);  // a clip's disposal
  EXPECT_FALSE(all[0]->playing());
  EXPECT_FALSE(all[1]->playing());
  EXPECT_TRUE(all[2]->playing());
  PlaySound::dispose();
  EXPECT_FALSE(all[2]->playing());
  EXPECT_TRUE(PlaySound::playing().empty());
}

}  // namespace
