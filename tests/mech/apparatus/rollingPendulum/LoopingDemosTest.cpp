// The rolling pendulum and the blown sheets: their clips loop at their rates,
// freeze on pause and go on from the frame they stood on; a library that
// arrives during a pause freezes at once; leaving the bench takes every clip
// off the clock.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/AnimationClock.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ZClipLoader.h"
#include "mech/apparatus/rollingPendulum/RollingPendulum.h"
#include "mech/apparatus/blownPapers/TanJQLQY.h"
#include "platform/display/Juggler.h"

using namespace mechtest;
using mech::RollingPendulum;
using mech::TanJQLQY;

namespace {

// The program's loader, holding the queue until told to go on.
struct HeldLoader : mech::BodyUtil::AnimationLoader {
  mech::ZClipLoader real;
  std::function<void(double)> progress;
  void addLoad(const std::string& file, const std::string& dir) override { real.addLoad(file, dir); }
  void loadQueue(std::function<void(double)> onProgress) override { progress = std::move(onProgress); }
  void release() { real.loadQueue(std::move(progress)); }
  mech::BodyUtil::ViewPtr makeClip(const std::string& library) override { return real.makeClip(library); }
};

class LoopingDemosTest : public ToolFixture {
 protected:
  void run(int n = 1) { AnimationClock::run(*stage, n); }
  auto& juggler() { return platform::display::Juggler::instance(); }
};

TEST_F(LoopingDemosTest, TheRollingPendulumPlaysAt07OfItsFrameRate) {
  auto r = RollingPendulum::create();
  BenchDouble::put(r, 100, 100);
  ASSERT_TRUE(r->gen());
  EXPECT_EQ(r->gen()->timeScale(), RollingPendulum::kTimeScale);
  const int f0 = r->gen()->currentFrame();
  const int frames = 120;  // two seconds of the animation clock
  run(frames);
  // The library's frames last 40 ms; slowed to 0.7, 57.1 ms.
  const double frameMs = 40 / RollingPendulum::kTimeScale;
  EXPECT_NEAR(r->gen()->frameTime(), frameMs, 1);
  const int total = r->gen()->totalFrame();
  const int stepped = (r->gen()->currentFrame() - f0 + total) % total;
  const int want = int(frames * 1000.0 / 60 / frameMs) % total;
  EXPECT_NEAR(stepped, want, 1) << frameMs << " ms a frame";
}

TEST_F(LoopingDemosTest, BothFreezeOnPauseAndGoOnFromTheirFrame) {
  auto r = RollingPendulum::create();
  auto t = TanJQLQY::create();
  BenchDouble::put(r, 100, 100);
  BenchDouble::put(t, 900, 200);
  ASSERT_TRUE(t->gen());
  run(10);
  engine().setPlay(false);
  run(1);
  const int fr = r->gen()->currentFrame(), ft = t->gen()->currentFrame();
  run(30);
  EXPECT_EQ(r->gen()->currentFrame(), fr);
  EXPECT_EQ(t->gen()->currentFrame(), ft);
  for (auto* c : {&t->left(), &t->right(), &t->feng()}) EXPECT_EQ((*c)->currentFrame(), ft);
  engine().setPlay(true);
  run(4);
  // From where they stood: a frame or two on, not a jump of the pause's length.
  for (int moved : {r->gen()->currentFrame() - fr, t->gen()->currentFrame() - ft}) {
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 2);
  }
  run(20);
  for (auto* c : {&t->left(), &t->right(), &t->feng()})
    EXPECT_EQ((*c)->currentFrame(), t->gen()->currentFrame()) << "the sheets keep step with the clip";
  EXPECT_EQ(t->dragrect(), (platform::display::Rectangle{0, 0, 10, 10}));
}

TEST_F(LoopingDemosTest, ALibraryArrivingDuringAPauseFreezesAtOnce) {
  auto loader = std::make_shared<HeldLoader>();
  mech::BodyUtil::setAnimationLoader(loader);
  auto r = RollingPendulum::create();
  BenchDouble::put(r, 100, 100);
  engine().setPlay(false);
  run(5);
  EXPECT_FALSE(r->gen()) << "only its clear area so far";
  loader->release();
  ASSERT_TRUE(r->gen());
  run(1);
  const int f = r->gen()->currentFrame();
  run(20);
  EXPECT_EQ(r->gen()->currentFrame(), f);
  engine().setPlay(true);
  run(20);
  EXPECT_NE(r->gen()->currentFrame(), f);
}

TEST_F(LoopingDemosTest, LeavingTheBenchTakesTheClipsOffTheClock) {
  auto r = RollingPendulum::create();
  auto t = TanJQLQY::create();
  BenchDouble::put(r, 100, 100);
  BenchDouble::put(t, 900, 200);
  std::weak_ptr<tavra::ZClip> rGen = r->gen(), tGen = t->gen();
  ASSERT_TRUE(juggler().contains(rGen.lock().get()));
  ASSERT_TRUE(juggler().contains(tGen.lock().get()));
  // The bench cleared, as a rebuild from a snapshot does.
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  EXPECT_FALSE(r->hasEventListener(platform::display::Event::ENTER_FRAME));
  EXPECT_FALSE(t->hasEventListener(platform::display::Event::ENTER_FRAME));
  r.reset();
  t.reset();
  BenchDouble::added.clear();
  run(2);
  EXPECT_TRUE(rGen.expired());
  EXPECT_TRUE(tGen.expired()) << "released";
}

}  // namespace
