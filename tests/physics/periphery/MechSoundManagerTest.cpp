// The mechanics clips: registered with the resource manager on the first
// use of the sound manager, once, and playable by name.

#include <gtest/gtest.h>

#include "../ShellFixture.h"
#include "mech/SoundStr.h"
#include "mech/manager/SoundManager.h"
#include "physics/manager/RManager.h"

using mech::SoundManager;
using mech::SoundStr;

// Checks that the mechanics clips reach the shared resource manager only when SoundManager is
// first used. The order matters: the resource manager is asked for all four clips before anything
// touches SoundManager.
class MechSoundManagerTest : public ShellFixture {};

TEST_F(MechSoundManagerTest, ClipsRegisterOnFirstUseOnceAndPlay) {
  auto& resources = physics::RManager::getInstance();
  // An unknown name still gives a wrapper, but one without a sound, so the calls here need no null
  // check.
  for (const char* name : {SoundStr::TICKER_TIMER_SOUND, SoundStr::NEWTON_BALL_SOUND,
                           SoundStr::AIR_TRACK_SOUND, SoundStr::COM_TIMER_NEW})
    EXPECT_EQ(resources.getSound(name)->sound(), nullptr) << name << " exists before the first use";

  auto tick = SoundManager::getInstance().getSound(SoundStr::TICKER_TIMER_SOUND);
  ASSERT_NE(tick->sound(), nullptr);
  EXPECT_GT(tick->length(), 0);
  EXPECT_NE(tick->play(), nullptr) << "a registered clip plays";

  // Only one clip was requested above; these three must have been registered along with it.
  for (const char* name : {SoundStr::NEWTON_BALL_SOUND, SoundStr::AIR_TRACK_SOUND, SoundStr::COM_TIMER_NEW})
    EXPECT_GT(resources.getSound(name)->length(), 0) << name;

  auto decoded = tick->sound();
  auto& again = SoundManager::getInstance();
  EXPECT_EQ(&again, &SoundManager::getInstance());
  // Wrappers differ from call to call, but they share the same decoded sound.
  EXPECT_EQ(again.getSound(SoundStr::TICKER_TIMER_SOUND)->sound(), decoded) << "decoded once, not again";
  EXPECT_NE(again.getSound(SoundStr::TICKER_TIMER_SOUND), tick) << "each call gives a new wrapper";
  EXPECT_EQ(again.getSound("no_such_clip")->play(), nullptr);
}
