// Tweens and delayed calls on the juggler, advanced by frame time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tween.h"

namespace platform::display {
namespace {

// Each row moves x from 0 to 100 in one second, so the expected figure is 100 times the curve's
// value at that time.
TEST(TweenTest, ValuesAtGivenTimesFollowTheTransition) {
  struct Case {
    const char* transition;
    double atQuarter, atHalf;
  };
  // With cubic easeIn, 0.25³ is 0.015625, so x is 1.5625 at the quarter. easeOut mirrors it as 1 −
  // 0.75³, and easeInOut squeezes easeIn into the first half: 0.5³ / 2 = 0.0625.
  const Case cases[] = {
      {"linear", 25, 50},
      {"easeIn", 100 * 0.015625, 12.5},  // cubic
      {"easeOut", 100 * (1 - 0.421875), 87.5},
      {"easeInOut", 100 * 0.0625, 50},
      {"easeOutQuad", 100 * 0.4375, 75},
      {"easeOutBounce", 100 * 0.47265625, 100 * 0.765625},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transition);
    Juggler juggler;
    auto q = Quad::create(1, 1);
    auto tween = Tween::create(q, 1.0, c.transition);
    tween->animate("x", 100);
    juggler.add(tween);
    juggler.advanceTime(0.25);
    EXPECT_NEAR(q->x(), c.atQuarter, 1e-9);
    juggler.advanceTime(0.25);
    EXPECT_NEAR(q->x(), c.atHalf, 1e-9);
    // The steps add up to 1.1 s. The surplus 0.1 s must not carry x beyond 100, and the finished
    // tween leaves the juggler by itself.
    juggler.advanceTime(0.6);  // past the end: exactly the end value
    EXPECT_DOUBLE_EQ(q->x(), 100);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(juggler.size(), 0u);
  }
  // These curves may leave the 0 to 1 range on the way but must still meet both ends, or a tween
  // would jump at its start or finish.
  for (const char* name :
       {"easeInBack", "easeOutBack", "easeInElastic", "easeOutElastic", "easeInOutBounce"}) {
    auto curve = Transitions::get(name);
    EXPECT_NEAR(curve(0), 0, 1e-9) << name;
    EXPECT_NEAR(curve(1), 1, 1e-9) << name;
  }
  EXPECT_LT(Transitions::get("easeInBack")(0.3), 0);  // overshoots backwards
}

TEST(TweenTest, DelayRepeatReverseAndCallbacks) {
  Juggler juggler;
  auto q = Quad::create(1, 1);
  q->setAlpha(1);
  std::vector<std::string> log;
  auto tween = Tween::create(q, 0.5);
  // The timeline is 0.1 s of delay, 0.5 s fading from 1 to 0, then 0.5 s back to 1, so all is over
  // at 1.1 s.
  tween->fadeTo(0).setDelay(0.1).setRepeatCount(2).setReverse(true);
  tween->onStart([&] { log.push_back("start " + std::to_string(q->alpha())); })
      .onRepeat([&] { log.push_back("repeat"); })
      .onComplete([&] { log.push_back("complete"); });
  int updates = 0;
  tween->onUpdate([&] { ++updates; });
  juggler.add(tween);
  juggler.advanceTime(0.05);
  EXPECT_TRUE(log.empty());  // still in its delay
  juggler.advanceTime(0.3);  // 0.25 s in
  EXPECT_NEAR(q->alpha(), 0.5, 1e-9);
  juggler.advanceTime(0.25);  // end of the first run
  EXPECT_NEAR(q->alpha(), 0, 1e-9);
  // The second run plays backwards: 0.1 of 0.5 s is a fifth of the way from 0 back to 1.
  juggler.advanceTime(0.1);  // reversed second run, 0.1 s in
  EXPECT_NEAR(q->alpha(), 0.2, 1e-9);
  juggler.advanceTime(1);
  EXPECT_NEAR(q->alpha(), 1, 1e-9);
  // The start entry records alpha 1, so onStart runs before the first change. Two runs have one
  // join, hence a single repeat.
  EXPECT_EQ(log, (std::vector<std::string>{"start 1.000000", "repeat", "complete"}));
  EXPECT_EQ(updates, 4);  // one per advance that moved it
}

TEST(TweenTest, CustomSettersKillByTargetAndGoneTargets) {
  Juggler juggler;
  auto owner = std::make_shared<int>(0);
  double value = 10;
  auto custom = Tween::forOwner(owner, 1.0);
  // The getter supplies the starting 10, so half a second gives 15 and three quarters give 17.5.
  custom->animate([&] { return value; }, [&](double v) { value = v; }, 20);
  juggler.add(custom);
  auto q = Quad::create(1, 1);
  auto a = Tween::create(q, 1.0);
  a->moveTo(100, 200);
  auto b = Tween::create(q, 1.0);
  b->scaleTo(2);
  juggler.add(a);
  juggler.add(b);
  juggler.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(value, 15);
  EXPECT_DOUBLE_EQ(q->y(), 100);
  EXPECT_DOUBLE_EQ(a->getEndValue("x"), 100);
  // NaN marks a property this tween does not animate.
  EXPECT_TRUE(std::isnan(a->getEndValue("alpha")));

  EXPECT_TRUE(juggler.containsTweens(q.get()));
  // Removal goes by target, so both tweens of q go at once while the custom one, tied to another
  // owner, runs on.
  juggler.removeTweens(q.get());
  EXPECT_FALSE(juggler.containsTweens(q.get()));
  juggler.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(q->y(), 100);  // killed: no further change
  EXPECT_DOUBLE_EQ(value, 17.5);

  owner.reset();  // the owner went away: the tween stops without touching the value
  juggler.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(value, 17.5);
  EXPECT_EQ(juggler.size(), 0u);
}

TEST(TweenTest, DelayedCallsFireOnTimeRepeatAndRespectTheirOwner) {
  Juggler juggler;
  int once = 0, thrice = 0, owned = 0;
  // With steps of 0.2 s, the 0.5 s call fires in the third advance, at 0.6, while the repeating
  // one fires in each of the three.
  juggler.delayCall([&] { ++once; }, 0.5);
  auto rep = juggler.delayCall([&] { ++thrice; }, 0.2);
  rep->setRepeatCount(3);
  auto owner = std::make_shared<int>(1);
  juggler.delayCall([&] { ++owned; }, 0.3, owner);
  juggler.advanceTime(0.2);
  EXPECT_EQ(thrice, 1);
  // The owner goes at 0.2 s, before its call is due at 0.3, so that call is dropped.
  owner.reset();
  juggler.advanceTime(0.2);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(thrice, 2);
  juggler.advanceTime(0.2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(owned, 0);
  juggler.advanceTime(1);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(juggler.size(), 0u);

  // One added from inside an advance starts with the next.
  int nested = 0;
  juggler.delayCall([&] { juggler.delayCall([&] { ++nested; }, 0); }, 0);
  juggler.advanceTime(0.1);
  EXPECT_EQ(nested, 0);
  juggler.advanceTime(0.1);
  EXPECT_EQ(nested, 1);
}

}  // namespace
}  // namespace platform::display
