// Movie clips on the animation clock: which frame shows at a given time,
// looping, the end of a clip that does not loop, stop and frame jumps.

#include <gtest/gtest.h>

#include "platform/display/Juggler.h"
#include "platform/display/MovieClip.h"

namespace platform::display {
namespace {

std::vector<std::shared_ptr<Texture>> frames(int n) {
  std::vector<std::shared_ptr<Texture>> out;
  for (int i = 0; i < n; ++i) out.push_back(Texture::fromColor(4, 4, 0xFF000000u | std::uint32_t(i)));
  return out;
}

TEST(MovieClipTest, FrameAtGivenTimes) {
  // Four frames at 12 a second: each shows 1/12 s, a run lasts 1/3 s.
  struct Case {
    double seconds;  // since the start
    bool loop;
    int frame;
  };
  const std::vector<Case> cases = {
      {0, true, 0},    {0.05, true, 0}, {0.09, true, 1}, {0.2, true, 2},   {0.3, true, 3},  {0.34, true, 0},
      {0.45, true, 1}, {1.01, true, 0}, {0.3, false, 3}, {0.34, false, 3}, {5.0, false, 3},
  };
  for (const auto& c : cases) {
    auto clip = MovieClip::create(frames(4), 12);
    clip->setLoop(c.loop);
    // Frames of 1/60 s and a remainder, as the juggler hands them out.
    double left = c.seconds;
    while (left > 1e-12) {
      double step = std::min(left, 1.0 / 60);
      clip->advanceTime(step);
      left -= step;
    }
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.seconds << (c.loop ? " looping" : " once");
    EXPECT_EQ(clip->texture(), clip->frameTexture(c.frame));
  }
}

TEST(MovieClipTest, ClipThatDoesNotLoopStopsAtItsEndOnce) {
  auto clip = MovieClip::create(frames(3), 10);
  clip->setLoop(false);
  int completions = 0;
  clip->setOnComplete([&] { ++completions; });
  clip->advanceTime(0.25);
  EXPECT_EQ(completions, 0);
  clip->advanceTime(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(clip->atEnd());
  EXPECT_FALSE(clip->isPlaying());
  clip->advanceTime(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->play();  // from the start again
  EXPECT_EQ(clip->currentFrame(), 0);
  clip->advanceTime(0.15);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClipTest, StopReturnsToTheFirstFrameAndJumpsMoveTheTime) {
  auto clip = MovieClip::create(frames(5), 60);
  clip->advanceTime(0.055);  // frame 3
  EXPECT_EQ(clip->currentFrame(), 3);
  clip->pause();
  clip->advanceTime(1);
  EXPECT_EQ(clip->currentFrame(), 3);  // paused: stays
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_FALSE(clip->isPlaying());
  clip->setCurrentFrame(2);
  EXPECT_NEAR(clip->currentTime(), 2.0 / 60, 1e-12);
  clip->setCurrentFrame(99);
  EXPECT_EQ(clip->currentFrame(), 4);
  clip->play();
  clip->setFps(30);  // the same frame, each frame twice as long
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_NEAR(clip->totalTime(), 5.0 / 30, 1e-12);
  clip->setFrameDuration(0, 1);
  EXPECT_NEAR(clip->totalTime(), 1 + 4.0 / 30, 1e-12);
  EXPECT_EQ(MovieClip::create({}, 12), nullptr);
}

TEST(MovieClipTest, RunsOnTheJugglerUntilTakenOff) {
  Juggler juggler;
  auto clip = MovieClip::create(frames(4), 12);
  clip->setLoop(false);
  juggler.add(clip);
  juggler.advanceTime(0.1);
  EXPECT_EQ(clip->currentFrame(), 1);
  juggler.advanceTime(1);  // at its end it stays on the clock
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_TRUE(juggler.contains(clip.get()));
  clip->play();
  juggler.remove(clip.get());
  juggler.advanceTime(0.2);
  EXPECT_EQ(clip->currentFrame(), 0);  // held while off the clock
}

}  // namespace
}  // namespace platform::display
