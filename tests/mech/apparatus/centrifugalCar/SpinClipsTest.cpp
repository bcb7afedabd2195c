// The centrifugal car and the drying barrel: a tap starts and stops the
// loop (stopping shows the first picture), a drag does not, a pause of the
// simulation does not stop them (they run at 12 pictures a second on the
// display clock either way), and removal takes the clip off the clock.

#include <gtest/gtest.h>

#include "mech/support/ApparatusAtlas.h"
#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/centrifugalCar/CentryfugalCar.h"
#include "mech/apparatus/dryingBarrel/DryingBarrel.h"
#include "platform/display/Juggler.h"
#include "mech/support/AnimationClock.h"

using namespace mechtest;

namespace {

class SpinClipsTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    ASSERT_TRUE(loadApparatusAtlas("DryingBarrel"));
    car = mech::CentryfugalCar::create();
    BenchDouble::put(car, 100, 100);
    barrel = mech::DryingBarrel::create();
    BenchDouble::put(barrel, 900, 100);
  }
  platform::display::Point at(const std::shared_ptr<platform::display::DisplayObject>& o, double x, double y) {
    return o->localToGlobal({x, y});
  }
  std::shared_ptr<mech::CentryfugalCar> car;
  std::shared_ptr<mech::DryingBarrel> barrel;
};

TEST_F(SpinClipsTest, ATapStartsAndStopsEachLoopAndADragDoesNot) {
  struct Case {
    const char* name;
    std::function<bool()> isPlay;
    std::shared_ptr<platform::display::MovieClip> mc;
    platform::display::Point spot;  // on the car's background; on the barrel
  };
  const std::vector<Case> cases = {
      {"car", [&] { return car->isPlay(); }, car->mc(), at(car, 20, 20)},
      {"barrel", [&] { return barrel->isPlay(); }, barrel->mc(), at(barrel, 180, 180)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.mc->numFrames(), 4);
    drag({{c.spot.x, c.spot.y}, {c.spot.x + 40, c.spot.y}});
    EXPECT_FALSE(c.isPlay()) << "a drag moves, it does not toggle";
    tap(c.spot.x, c.spot.y);
    EXPECT_TRUE(c.isPlay());
    AnimationClock::run(*stage, 20);
    EXPECT_GT(c.mc->currentFrame(), 0);
    // Paused or playing, one second of the display clock shows 12 pictures.
    for (bool playing : {false, true}) {
      engine().setPlay(playing);
      const int n = c.mc->numFrames();
      const int f = c.mc->currentFrame();
      AnimationClock::run(*stage, 60);
      EXPECT_EQ((c.mc->currentFrame() - f + n) % n, 12 % n) << (playing ? "playing" : "paused");
    }
    tap(c.spot.x, c.spot.y);
    EXPECT_FALSE(c.isPlay());
    EXPECT_EQ(c.mc->currentFrame(), 0) << "stopped on the first picture";
    AnimationClock::run(*stage, 10);
    EXPECT_EQ(c.mc->currentFrame(), 0);
  }
}

TEST_F(SpinClipsTest, RemovalTakesTheClipOffTheClockAndTheTapAway) {
  car->tap();
  barrel->tap();
  auto& juggler = platform::display::Juggler::instance();
  ASSERT_TRUE(juggler.contains(car->mc().get()));
  car->parent()->removeFromParent();
  barrel->parent()->removeFromParent();
  for (auto* mc : {&car->mc(), &barrel->mc()}) EXPECT_FALSE(juggler.contains(mc->get()));
  EXPECT_EQ(mech::EventUtil::registrations(*car), 0u);
  EXPECT_EQ(mech::EventUtil::registrations(*barrel->mc()), 0u);
  EXPECT_EQ(car->getData().keys(), std::vector<std::string>{"classType"});
}

}  // namespace
