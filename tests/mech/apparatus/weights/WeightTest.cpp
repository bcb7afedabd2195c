// Slotted weights: each weighs exactly its nominal mass and is solid; one
// dropped onto a trolley rides on it, a touch lifts it off and it welds
// again only after the touch; a trolley coming from above does not take
// it; it hangs on the pulley block's load hook and a tap parts it.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/HangingFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/pulleyBlock/PullComp.h"
#include "mech/apparatus/pulleyBlock/WuHook.h"
#include "mech/apparatus/weights/FiftyWeight.h"
#include "mech/apparatus/weights/FiveWeight.h"
#include "mech/apparatus/weights/OneHundredWeight.h"
#include "mech/apparatus/weights/TenWeight.h"
#include "mech/apparatus/weights/TwentyWeight.h"
#include "mech/apparatus/weights/TwoHundredWeight.h"
#include "platform/phys/WeldJoint.h"
#include "mech/support/WeightAtlases.h"

namespace {

using mech::WeightBase;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

class WeightTest : public mechtest::WeightFixture {
 protected:
  template <class T>
  std::shared_ptr<T> weight(double x, double y) {
    return put<T>(x, y);
  }
  // Touches 2 px below the weight's centre, read afresh at each call, so an Ended touch lands on
  // the weight even if it has moved since Began.
  void hold(const WeightBase& w, TouchPhase phase) {
    const Vec2 p = w.body()->position();
    touch(1, phase, p.x, p.y + 2);
  }
};

TEST_F(WeightTest, EachWeighsItsNominalMassIsSolidAndIsTakenBelowItsTop) {
  struct Case {
    std::shared_ptr<WeightBase> w;
    double grams, height;
  };
  const Case cases[] = {{mech::FiveWeight::create(), 5, 29},      {mech::TenWeight::create(), 10, 44},
                        {mech::TwentyWeight::create(), 20, 61},   {mech::FiftyWeight::create(), 50, 97},
                        {mech::OneHundredWeight::create(), 100, 138}, {mech::TwoHundredWeight::create(), 200, 197}};
  double x = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w->className());
    mechtest::BenchDouble::put(c.w, x, 400);
    // A spacing of 220 px puts the six weights at x = 300 to 1400, so they fall side by side
    // without touching.
    x += 220;
    ASSERT_TRUE(c.w->body());
    EXPECT_DOUBLE_EQ(c.w->body()->mass(), c.grams);
    EXPECT_FALSE(c.w->sensorEnabled());
    EXPECT_FALSE(c.w->body()->allowRotation());
    EXPECT_TRUE(c.w->body()->isBullet());
    // The hanging point lies 5 px below the top edge, measured from the centre with y downwards.
    // For the 50 g weight, 97 high, that is -48.5 + 5 = -43.5.
    EXPECT_EQ(c.w->connectPosition(), (Vec2{0, -c.height / 2 + 5}));
    EXPECT_TRUE(c.w->body()->cbTypes().has(mech::CallbackTypeStr::WEIGHT_HOCK()));
    EXPECT_FALSE(c.w->nie->visible());
    EXPECT_EQ(c.w->getPropertySetClassName(), WeightBase::kPopup);
  }
  step(60);
  // Checked again after the fall, because the mass must not be worked out anew from the shape once
  // the body is simulated.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.w->body()->mass(), c.grams) << "mass kept while it falls";
  expectNothingRunsAway();
}

TEST_F(WeightTest, RidesATrolleyItIsDroppedOnAndALiftParksItUntilTheTouchEnds) {
  board();
  auto cart = car(1024, kCarY);
  step(30);
  auto w = weight<mech::FiftyWeight>(1024, kCarY - 120);
  step(60);
  ASSERT_TRUE(w->joint) << "welded on landing";
  // The height difference at the moment of welding; it must stay the same while the trolley runs.
  const double dy = w->body()->position().y - cart->body()->position().y;
  cart->body()->setVelocity({300, 0});
  step(30);
  EXPECT_NEAR(w->body()->position().x, cart->body()->position().x, 2) << "rides along";
  EXPECT_NEAR(w->body()->position().y - cart->body()->position().y, dy, 2);

  cart->body()->setVelocity({0, 0});
  step(10);
  hold(*w, TouchPhase::Began);
  // The weld goes with the Began touch itself, before another step is run.
  EXPECT_FALSE(w->joint);
  EXPECT_TRUE(w->isDrag);
  EXPECT_TRUE(w->nie->visible()) << "the tweezers show while held";
  // Lifted and put down again while the touch lasts: no new weld.
  w->body()->setPosition(w->body()->position() + Vec2{0, -60});
  // Without this the weight would keep its old speed and not simply drop from its new height.
  w->body()->setVelocity({0, 0});
  step(60);
  EXPECT_FALSE(w->joint);
  hold(*w, TouchPhase::Ended);
  EXPECT_FALSE(w->isDrag);
  EXPECT_FALSE(w->nie->visible());
  // Raised once more so that there is a fresh landing after the touch, which is what makes the new
  // weld.
  w->body()->setPosition(w->body()->position() + Vec2{0, -60});
  step(60);
  EXPECT_TRUE(w->joint) << "dropped again after the touch: welded again";
  expectNothingRunsAway();
}

TEST_F(WeightTest, ATrolleyComingDownOntoAWeightDoesNotTakeIt) {
  auto floorBoard = board();
  step(10);
  auto w = weight<mech::TwoHundredWeight>(1024, kBoardY - 120);
  step(60);
  // The trolley is made above a weight that has already settled, so here it is the trolley that
  // comes down. Contact alone must not weld; the weight has to be the one landing.
  auto cart = car(1024, kBoardY - 400);
  step(90);
  EXPECT_FALSE(w->joint);
  expectNothingRunsAway();
}

TEST_F(WeightTest, HangsOnThePulleyBlockLoadHookAndATapPartsIt) {
  auto block = mech::PullComp::create();
  mechtest::BenchDouble::put(block, 1024, 120);
  step(2);
  auto w = weight<mech::OneHundredWeight>(1024, 900);
  step(2);
  const Vec2 hookAt = block->gouWu->body()->localPointToWorld(block->gouWu->connectPosition());
  // The gap between the two connecting points, not between the bodies. Shifting the weight by it
  // makes the points coincide: for this weight, 138 high, its centre ends 69 - 5 = 64 px below the
  // hook's point.
  const Vec2 d = hookAt - w->body()->localPointToWorld(w->connectPosition());
  w->body()->setPosition(w->body()->position() + d);
  step(60);
  ASSERT_TRUE(w->isUseing);
  // bind is a weak pointer to the partner hook, so it is locked first and the load hook is cast to
  // the shared base for comparison.
  EXPECT_EQ(w->bind.lock(), std::static_pointer_cast<mech::HockBase>(block->gouWu));
  EXPECT_LT(std::hypot(w->body()->velocity().x, w->body()->velocity().y), 5) << "hangs at rest";
  const Vec2 p = w->body()->position();
  tap(p.x, p.y + 10);
  step(40);
  EXPECT_FALSE(w->isUseing);
  // Display y grows downwards, so a larger y means that the weight has dropped, here by more than
  // 100 px in 40 steps.
  EXPECT_GT(w->body()->position().y, p.y + 100) << "falls once parted";
  expectNothingRunsAway();
}

}  // namespace
