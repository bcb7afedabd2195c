#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/phys/AngleJoint.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/MotorJoint.h"
#include "platform/phys/PhysFixture.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/UserConstraint.h"
#include "platform/phys/WeldJoint.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::addFloor;
using test::kDt;
using test::run;

std::shared_ptr<Body> sensorBox(World& w, BodyType type, Vec2 at, double width, double height, double mass) {
  auto b = addBox(w, type, at, width, height);
  b->shapes()[0]->setSensorEnabled(true);
  if (mass > 0) b->setMass(mass);
  return b;
}

template <class J>
std::shared_ptr<J> add(World& w, std::shared_ptr<J> j) {
  w.addConstraint(j);
  return j;
}

// A steel ball of Newton's cradle (radius 30, its turn locked) on a string of
// 235 px from `top` on the frame, as stiff as the cradle's (1e10 Hz), swung
// out by `angle` rad (positive to the right).
struct HungBall {
  std::shared_ptr<Body> ball;
  std::shared_ptr<DistanceJoint> string;
};
HungBall hangCradleBall(World& w, const std::shared_ptr<Body>& frame, Vec2 top, double angle) {
  auto b = addBall(w, BodyType::Dynamic, top + Vec2{0, 235}, 30, Material{1, 0, 0, 7.8, 0});
  b->setAllowRotation(false);
  if (angle != 0) b->setPosition(top + Vec2{std::sin(angle), std::cos(angle)} * 235);
  auto s = add(w, DistanceJoint::create(frame, b, top - frame->position(), {}, 235, 235));
  s->stiff = false;
  s->frequency = 1e10;
  s->damping = 0;
  s->setIgnore(true);
  return {b, s};
}

// The spring scale: housing, pointer and hook of 1 g each on guides, a rod
// from pointer to hook and a soft spring (rest length 0) from the housing to
// the pointer; `grams` hang from the hook. Returns the spring's stretch after 10 s.
double springScaleStretch(int range, double grams) {
  const double freq[3] = {16.25, 23, 32.5};
  World w;
  const Vec2 hc{1024, 600};
  auto housing = sensorBox(w, BodyType::Dynamic, hc, 80, 347, 1);
  auto pointer = sensorBox(w, BodyType::Dynamic, hc + Vec2{0, -64}, 24, 5, 1);
  auto hook = sensorBox(w, BodyType::Dynamic, hc + Vec2{0, 198}, 29, 50, 1);
  for (auto& b : {housing, pointer, hook}) b->setAllowRotation(false);
  add(w, PivotJoint::create(w.staticBody(), housing, hc + Vec2{0, -173.5}, {0, -173.5}));
  add(w, LineJoint::create(housing, pointer, {0, -65}, {}, {0, 65}, 0, 200));
  add(w, LineJoint::create(housing, hook, {0, 197}, {}, {0, 197}, 0, 205));
  add(w, DistanceJoint::create(pointer, hook, {}, {}, 262, 262));
  auto spring = add(w, DistanceJoint::create(housing, pointer, {0, -65}, {}, 0, 0));
  spring->stiff = false;
  spring->frequency = freq[range];
  spring->damping = freq[range] / 3;
  if (grams > 0) {
    auto load = addBox(w, BodyType::Dynamic, hc + Vec2{0, 260}, 40, 40);
    load->setMass(grams);
    load->setAllowRotation(false);
    add(w, PivotJoint::create(hook, load, {0, 25}, {0, -20}));
  }
  run(w, 600);
  return housing->worldPointToLocal(pointer->position()).y + 65;
}

TEST(Joint, SpringScaleStretchesAsItsThreeRangesSay) {
  const double expected[3] = {38.370, 19.153, 9.593};  // 100 g on the 5, 10 and 20 N ranges
  for (int range = 0; range < 3; ++range)
    EXPECT_NEAR(springScaleStretch(range, 100) - springScaleStretch(range, 0), expected[range], 0.002)
        << range;
}

TEST(Joint, AtwoodPulleyAcceleratesAndASlackRopePullsNothing) {
  World w;
  const Vec2 sc{1024, 300};
  auto stand = addBox(w, BodyType::Kinematic, sc, 100, 60);
  auto heavy = sensorBox(w, BodyType::Dynamic, sc + Vec2{-76, 327}, 30, 80, 100);
  auto light = sensorBox(w, BodyType::Dynamic, sc + Vec2{78, 327}, 30, 80, 50);
  heavy->setAllowRotation(false);
  light->setAllowRotation(false);
  auto rope = add(w, PulleyJoint::create({stand, heavy, stand, light},
                                         {Vec2{-76, 27}, Vec2{}, Vec2{78, 27}, Vec2{}}, 10, 600, 1));
  const double y1 = heavy->position().y, y2 = light->position().y;
  double longest = 0;
  for (int i = 0; i < 30; ++i) {
    run(w, 1);
    longest = std::max(longest, rope->length());
  }
  EXPECT_NEAR(heavy->position().y - y1, 80.56, 0.01);
  EXPECT_NEAR(y2 - light->position().y, 80.56, 0.01);
  EXPECT_LT(longest, 600.5);
  // Thrown upward, the heavy hook lets the rope go slack: it pulls the light one not at all.
  heavy->setVelocity({0, -1500});
  light->setVelocity({0, 0});
  int slack = 0;
  for (int i = 0; i < 20; ++i) {
    run(w, 1);
    if (rope->length() < 599 && rope->impulse() == 0) ++slack;
  }
  EXPECT_GT(slack, 5);
}

TEST(Joint, NewtonsCradlePassesTheSwingToTheFarBall) {
  World w;
  auto frame = sensorBox(w, BodyType::Kinematic, {1024, 700}, 520, 20, 0);
  std::vector<std::shared_ptr<Body>> balls;
  std::vector<std::shared_ptr<DistanceJoint>> strings;
  const double th = M_PI / 6;
  for (int i = 0; i < 5; ++i) {
    auto [b, s] = hangCradleBall(w, frame, {1024 + 61.0 * (i - 2), 465}, i == 0 ? -th : 0);
    balls.push_back(b);
    strings.push_back(s);
  }
  double vIn = 0, vOut = 0, v0After = 0, vMid = 0, stretch = 0;
  bool hit = false;
  for (int i = 0; i < 90; ++i) {
    run(w, 1);
    if (!hit) vIn = std::max(vIn, balls[0]->velocity().length());
    hit = hit || balls[4]->velocity().x > 1;
    if (balls[4]->velocity().x > vOut) {
      vOut = balls[4]->velocity().x;
      v0After = balls[0]->velocity().length();
      vMid = std::max(
          {balls[1]->velocity().length(), balls[2]->velocity().length(), balls[3]->velocity().length()});
    }
    for (auto& s : strings) stretch = std::max(stretch, std::fabs(s->length() - 235));
  }
  const double theory = std::sqrt(2 * 2000 * 235 * (1 - std::cos(th)));
  EXPECT_NEAR(vIn, theory, 0.02 * theory);
  EXPECT_GT(vOut, 0.95 * vIn);
  EXPECT_LT(v0After, 0.15 * vIn);
  EXPECT_LT(vMid, 0.15 * vIn);
  EXPECT_LT(stretch, 1.0);
}

// A cradle of two balls whose left one, 10° out, is pinned at its centre to
// the crossbar (a dynamic bar welded to the fixed frame) as the bearing tool
// pins it; its string holds it too. The ball's turn is locked, so the pin
// alone fixes it and the string's row is one the others already fix. Its
// neighbour, let go from 30° on the other side, strikes it and bounces back.
// Solved relaxed, the string and the pin pressed against each other with up
// to millions of times the ball's weight (their aims at the end of the step,
// each along its own curve, differ by a fraction of a px), and after the
// blow the ball and the bar flew off at the speed cap.
TEST(Joint, ABallPinnedWhereItsStringHoldsItTakesABlowAsOneHold) {
  World w;
  auto frame = sensorBox(w, BodyType::Kinematic, {1024, 465}, 520, 20, 0);
  auto bar = sensorBox(w, BodyType::Dynamic, {1150, 700}, 400, 100, 0);
  auto weld = add(w, WeldJoint::create(frame, bar, bar->position() - frame->position(), {}, 0));
  const double th = M_PI / 6, speed = std::sqrt(2 * 2000 * 235 * (1 - std::cos(th)));
  std::vector<std::shared_ptr<Body>> balls;
  std::vector<std::shared_ptr<DistanceJoint>> strings;
  for (int i = 0; i < 2; ++i) {
    auto [b, s] = hangCradleBall(w, frame, {1024 + 61.0 * i, 465}, i == 0 ? -M_PI / 18 : th);
    balls.push_back(b);
    strings.push_back(s);
  }
  const Vec2 at = balls[0]->position();
  auto pin = add(w, PivotJoint::create(balls[0], bar, {}, bar->worldPointToLocal(at)));
  pin->stiff = false;
  pin->frequency = 1e7;
  pin->setIgnore(true);
  const double weight = balls[0]->mass() * 2000 * kDt;
  double fastest = 0, barMoved = 0, ballMoved = 0, held = 0;
  bool struck = false;
  for (int i = 0; i < 180; ++i) {
    run(w, 1);
    struck = struck || balls[1]->velocity().x > 0;
    for (auto& b : {balls[0], balls[1], bar}) fastest = std::max(fastest, b->velocity().length());
    barMoved = std::max({barMoved, (bar->position() - Vec2{1150, 700}).length(), std::fabs(bar->rotation())});
    ballMoved = std::max(ballMoved, (balls[0]->position() - at).length());
    held = std::max({held, pin->impulse(), strings[0]->impulse(), weld->impulse()});
  }
  EXPECT_TRUE(struck) << "the neighbour bounced off the pinned ball";
  EXPECT_LT(fastest, 1.02 * speed) << "nothing faster than the striker";
  EXPECT_LT(barMoved, 0.01) << "the welded bar stays";
  EXPECT_LT(ballMoved, 0.5) << "the pinned ball stays";
  // The blow itself: the striker's momentum turned back, 2·m·v, spread over a few steps at most.
  EXPECT_LT(held, 2 * balls[1]->mass() * speed + 100 * weight);
}

// Two stiff pins on one point hold a 1 kg box: the second is one the first
// already fixes, yet when the first can give only a tenth of the weight, the
// second holds the rest.
TEST(Joint, APinBesideOneThatReachesItsCapHoldsTheRest) {
  World w;
  auto box = addBox(w, BodyType::Dynamic, {1024, 600}, 100, 100);
  box->setMass(1000);
  const Vec2 at{1024, 550};
  auto weak = add(w, PivotJoint::create(w.staticBody(), box, at, box->worldPointToLocal(at)));
  auto strong = add(w, PivotJoint::create(w.staticBody(), box, at, box->worldPointToLocal(at)));
  for (auto& j : {weak, strong}) j->stiff = true;
  weak->maxForce = 0.1 * 1000 * 2000;
  run(w, 120);
  EXPECT_LT((box->position() - Vec2{1024, 600}).length(), 0.5);
  EXPECT_LT(box->velocity().length(), 1);
}

TEST(Joint, HookPivotHoldsTwoKilogramsAndBreaksWithThree) {
  for (double grams : {2000.0, 3000.0}) {
    World w;
    auto weight = addBox(w, BodyType::Dynamic, {1024, 600}, 40, 40);
    weight->setMass(grams);
    weight->setAllowRotation(false);
    auto pin = add(w, PivotJoint::create(w.staticBody(), weight, {1024, 580}, {0, -20}));
    pin->breakUnderForce = true;
    pin->maxForce = 5e6;
    pin->maxError = 50;
    auto type = CbType::create("hook joint");
    pin->cbTypes().add(type);
    int breaks = 0;
    w.addListener(ConstraintListener::create({type}, [&](ConstraintCallback& cb) {
      EXPECT_EQ(&cb.constraint, pin.get());
      EXPECT_EQ(cb.constraint.world(), nullptr);  // removed on break before we hear of it
      ++breaks;
    }));
    run(w, 5);
    const double impulse = pin->impulse();
    run(w, 55);
    if (grams < 2500) {
      EXPECT_NEAR(impulse, grams * 2000 * kDt, 0.5);  // 66666.7 per step = 19.6 N
      EXPECT_EQ(breaks, 0);
      EXPECT_EQ(pin->world(), &w);
      EXPECT_NEAR(weight->position().y, 600, 0.01);
    } else {
      EXPECT_EQ(breaks, 1);
      EXPECT_EQ(pin->world(), nullptr);
      EXPECT_GT(weight->position().y, 1000);
    }
  }
}

TEST(Joint, ABrokenJointKeptInTheWorldTurnsInactive) {
  World w;
  auto weight = addBox(w, BodyType::Dynamic, {1024, 600}, 40, 40);
  weight->setMass(3000);
  auto pin = add(w, PivotJoint::create(w.staticBody(), weight, {1024, 580}, {0, -20}));
  pin->breakUnderForce = true;
  pin->removeOnBreak = false;
  pin->maxForce = 5e6;
  run(w, 2);
  EXPECT_EQ(pin->world(), &w);
  EXPECT_FALSE(pin->active);
  pin->maxForce = 1e7;
  pin->active = true;  // mended: it holds again
  weight->setPosition({1024, 600});
  weight->setVelocity({});
  run(w, 30);
  EXPECT_NEAR(weight->position().y, 600, 0.01);
}

TEST(Joint, DragHandSagsByGravityOverOmegaSquared) {
  World w;
  addFloor(w);
  auto b = addBox(w, BodyType::Dynamic, {500, 1400}, 100, 60);  // 16.2 g of aluminium
  run(w, 30);
  auto hand = add(w, PivotJoint::create(w.staticBody(), b, {500, 1400}, {}));
  hand->stiff = false;
  hand->frequency = 10;
  hand->damping = 1;
  hand->maxForce = 0;
  const Vec2 target{500, 1000};
  for (int i = 0; i < 120; ++i) {
    hand->anchor1 = target;  // the finger point, moved every frame
    const double lag = std::floor((target - b->localPointToWorld(hand->anchor2)).length());
    hand->maxForce = std::max(hand->maxForce, std::min(lag * 40000, 1e7));
    run(w, 1);
  }
  EXPECT_NEAR((target - b->position()).length(), 0.51, 0.01);
}

TEST(Joint, SoftWeldDroopsAndStiffWeldHolds) {
  for (bool stiff : {false, true}) {
    World w;
    auto pail = addBox(w, BodyType::Kinematic, {1000, 600}, 150, 150);
    auto hook = sensorBox(w, BodyType::Dynamic, {912, 600}, 40, 20, 5);
    auto weld = add(w, WeldJoint::create(pail, hook, {-88, 0}, {}));
    weld->stiff = stiff;
    weld->frequency = 3;
    weld->damping = 1;
    run(w, 300);
    const double droop = hook->position().y - 600;
    if (stiff) {
      EXPECT_NEAR(droop, 0, 0.01);
    } else {
      EXPECT_NEAR(droop, 2000 / std::pow(2 * M_PI * 3, 2), 0.01);  // 5.629 px
    }
    EXPECT_NEAR(hook->rotation(), 0, 1e-3);
  }
}

TEST(Joint, LeverStopsAtItsAngleLimits) {
  World w;
  auto stand = addBox(w, BodyType::Kinematic, {1024, 800}, 40, 300);
  auto beam = addBox(w, BodyType::Dynamic, {1024, 650}, 600, 20, Material{0, 0, 0, 1, 0});
  beam->shapes()[0]->setSensorEnabled(true);
  add(w, PivotJoint::create(stand, beam, {0, -150}, {}));
  add(w, AngleJoint::create(beam, stand, -M_PI / 12, 0.3, 0.1));
  auto weight = addBox(w, BodyType::Dynamic, {1024 - 280, 700}, 30, 30);
  weight->setMass(200);
  weight->setAllowRotation(false);
  auto hang = add(w, PivotJoint::create(beam, weight, {-280, 0}, {0, -50}));
  run(w, 180);
  EXPECT_NEAR(beam->rotation(), -0.3, 0.005);
  w.removeConstraint(hang);
  weight->setPosition({1024 + 280, 700});
  add(w, PivotJoint::create(beam, weight, {280, 0}, {0, -50}));
  run(w, 240);
  EXPECT_NEAR(beam->rotation(), M_PI / 12, 0.005);
}

// A lever's beam on a stiff pin to its stand, ten light hooks pinned under
// it and a second pin on the beam from the world (the bearing tool's, 1e7 Hz)
// at the first one's point, a rounding error off it, or 1 px off it: the two
// pins hold the same freedoms twice over. The beam stays where its pins are,
// turning or not, and every hook stays on its pin (the position pass once
// divided the pins' disagreement by rounding noise and threw the hooks
// 1e5 px, the beam turning thousands of radians in a step).
TEST(Joint, TwoPinsHoldingOneFreedomTwiceKeepTheirBodiesInPlace) {
  for (const double off : {0.0, 1e-9, 1.0}) {
    SCOPED_TRACE(off);
    World w;
    auto stand = sensorBox(w, BodyType::Kinematic, {1024, 800}, 40, 300, 0);
    auto beam = sensorBox(w, BodyType::Dynamic, {1024, 650}, 680, 71, 376);
    beam->setInertiaScale(0.002);
    add(w, PivotJoint::create(stand, beam, {0, -150}, {}));
    std::vector<std::pair<std::shared_ptr<Body>, Vec2>> hooks;
    for (int k = -5; k <= 5; ++k) {
      if (k == 0) continue;
      const Vec2 arm{60.0 * k, 28};
      auto hook = sensorBox(w, BodyType::Dynamic, beam->localPointToWorld(arm), 16, 23, 0.37);
      hook->setAllowRotation(false);
      add(w, PivotJoint::create(beam, hook, arm, {}));
      hooks.push_back({hook, arm});
    }
    beam->setAngularVel(0.3);
    run(w, 30);
    auto bearing = PivotJoint::create(w.staticBody(), beam, beam->localPointToWorld({off, 0}), {off, 0});
    bearing->stiff = false;
    bearing->frequency = 1e7;
    add(w, bearing);
    double drift = 0, turn = 0, fastest = 0;
    const double turned = beam->rotation();
    for (int i = 0; i < 120; ++i) {
      run(w, 1);
      drift = std::max(drift, (beam->position() - Vec2{1024, 650}).length());
      turn = std::max(turn, std::fabs(beam->rotation() - turned));
      for (auto& [hook, arm] : hooks) {
        drift = std::max(drift, (hook->position() - beam->localPointToWorld(arm)).length());
        fastest = std::max(fastest, hook->velocity().length());
      }
    }
    EXPECT_LT(drift, 0.5);
    EXPECT_LT(fastest, 200);  // the beam's 0.3 rad/s at a 300 px arm: 90 px/s
    if (off == 1.0) EXPECT_LT(turn, 1e-3);  // two pins 1 px apart hold its turning
  }
}

TEST(Joint, AnchorsMovedEveryFrameAreFollowed) {
  World w;
  auto b = addBall(w, BodyType::Dynamic, {600, 500}, 10);
  auto pin = add(w, PivotJoint::create(w.staticBody(), b, {600, 500}, {}));
  double worst = 0;
  for (int i = 0; i < 240; ++i) {
    const double t = i * kDt;
    pin->anchor1 = Vec2{600, 500} + Vec2{std::cos(t), std::sin(t)} * 100;
    run(w, 1);
    if (i > 5) worst = std::max(worst, (b->position() - pin->anchor1).length());
  }
  EXPECT_LT(worst, 0.5);
  // A line joint's slide moved along with its body.
  auto rail = addBox(w, BodyType::Kinematic, {1000, 300}, 20, 20);
  auto slider = addBall(w, BodyType::Dynamic, {1000, 400}, 10);
  auto line = add(w, LineJoint::create(rail, slider, {}, {}, {0, 500}, 30, 500));
  for (int i = 0; i < 120; ++i) {
    rail->setPosition(rail->position() + Vec2{2, 0});
    run(w, 1);
  }
  const Vec2 local = rail->worldPointToLocal(slider->position());
  EXPECT_NEAR(local.x, 0, 0.5);
  EXPECT_NEAR(local.y, 500, 0.5);  // fell to the far limit
}

TEST(Joint, JointsBetweenBodiesThatCannotMoveDoNotStopTheEngine) {
  World w;
  auto k1 = addBox(w, BodyType::Kinematic, {300, 300}, 40, 40);
  auto k2 = addBox(w, BodyType::Kinematic, {400, 300}, 40, 40);
  auto s = addBox(w, BodyType::Static, {500, 300}, 40, 40);
  add(w, WeldJoint::create(w.staticBody(), k1, {300, 300}, {}));
  add(w, WeldJoint::create(k1, k2, {50, 0}, {-50, 0}));
  add(w, PivotJoint::create(s, w.staticBody(), {}, {500, 300}));
  add(w, DistanceJoint::create(k2, s, {}, {}, 0, 0));
  add(w, PulleyJoint::create({s, k1, s, k2}, {Vec2{}, Vec2{}, Vec2{}, Vec2{}}, 0, 0));
  add(w, AngleJoint::create(k1, s, 0, 0));
  add(w, MotorJoint::create(k1, k2, 1));
  auto frozen = addBall(w, BodyType::Dynamic, {700, 300}, 10);
  frozen->setAllowMovement(false);
  frozen->setAllowRotation(false);
  add(w, PivotJoint::create(w.staticBody(), frozen, {710, 300}, {}));
  k1->setVelocity({30, 0});
  run(w, 60);
  EXPECT_NEAR(k1->position().x, 330, 1e-6);
  EXPECT_EQ(frozen->position(), Vec2(700, 300));
}

TEST(Joint, IgnoreKeepsEveryJoinedPairApart) {
  World w;
  addFloor(w);
  auto a = addBox(w, BodyType::Dynamic, {500, 1416}, 40, 40);
  auto b = addBox(w, BodyType::Dynamic, {500, 1380}, 40, 40);  // overlaps a by 4 px
  auto c = addBox(w, BodyType::Dynamic, {800, 1416}, 40, 40);
  auto d = addBox(w, BodyType::Dynamic, {800, 1380}, 40, 40);
  auto rope = add(w, PulleyJoint::create({a, c, b, d}, {Vec2{}, Vec2{}, Vec2{}, Vec2{}}, 0, 10000));
  rope->setIgnore(true);
  run(w, 60);
  EXPECT_GT(b->position().y, 1410);  // b sank into a: the rope's bodies ignore each other
  EXPECT_GT(d->position().y, 1410);
}

TEST(Joint, MotorDrivesTheRelativeRate) {
  World w;
  w.setGravity({0, 0});
  auto wheel = addBall(w, BodyType::Dynamic, {500, 500}, 30);
  add(w, PivotJoint::create(w.staticBody(), wheel, {500, 500}, {}));
  auto motor = add(w, MotorJoint::create(w.staticBody(), wheel, 3));
  motor->maxForce = 1e9;
  run(w, 30);
  EXPECT_NEAR(wheel->angularVel(), 3, 1e-6);
  motor->maxForce = 0;
  wheel->setAngularVel(0);
  run(w, 10);
  EXPECT_NEAR(wheel->angularVel(), 0, 1e-9);
}

class CountingConstraint : public UserConstraint {
 public:
  explicit CountingConstraint(std::shared_ptr<Body> b) : UserConstraint({std::move(b)}) {}
  void validate() override {
    ++calls;
    if (fail) throw std::runtime_error("band snapped");
    body(0)->applyImpulse({0, -body(0)->mass() * 2000 * kDt});  // cancels this step's gravity
  }
  int calls = 0;
  bool fail = false;
};

TEST(Joint, UserConstraintsAreCalledAtTheStartOfEveryStep) {
  World w;
  auto b = addBall(w, BodyType::Dynamic, {500, 500}, 10);
  auto c = std::make_shared<CountingConstraint>(b);
  ASSERT_EQ(b->constraints().size(), 1u);
  EXPECT_EQ(b->constraints()[0], c.get());
  w.addConstraint(c);
  run(w, 60);
  EXPECT_EQ(c->calls, 60);
  EXPECT_NEAR(b->velocity().y, 0, 1e-9);
  // Applied before the positions move: each step lifts the body by g·h² (the impulse's share).
  EXPECT_NEAR(b->position().y, 500 - 60 * 2000 * kDt * kDt, 1e-6);
  // Moving the registration moves the body's list entry.
  auto other = addBall(w, BodyType::Dynamic, {700, 500}, 10);
  c->registerBody(0, other);
  EXPECT_TRUE(b->constraints().empty());
  EXPECT_EQ(other->constraints().size(), 1u);
  c->fail = true;
  const auto steps = w.stepCount();
  EXPECT_THROW(w.step(kDt), std::runtime_error);
  EXPECT_EQ(w.stepCount(), steps);
  c->validateEachStep = false;
  run(w, 1);
  EXPECT_EQ(w.stepCount(), steps + 1);
}

TEST(Joint, InactiveJointsAndJointsOfRemovedBodiesHoldNothing) {
  World w;
  auto b = addBall(w, BodyType::Dynamic, {500, 500}, 10);
  auto pin = add(w, PivotJoint::create(w.staticBody(), b, {500, 500}, {}));
  run(w, 10);
  EXPECT_NEAR(b->position().y, 500, 1e-9);
  pin->active = false;
  run(w, 10);
  EXPECT_GT(b->position().y, 510);
  pin->active = true;
  w.removeBody(b);
  run(w, 1);
  EXPECT_TRUE(w.addBody(b));
  b->setPosition({500, 520});
  b->setVelocity({});
  run(w, 1);
  EXPECT_NEAR(b->position().y, 500, 0.5);  // the joint acts again once its body is back
  auto unset = PivotJoint::create(w.staticBody(), nullptr, {}, {});
  EXPECT_TRUE(w.addConstraint(unset));
  run(w, 1);
}

// A body held by a pin to the world and by a link to a second body, which a
// pin of its own also holds. Removing the first takes the pin and the link
// with it; the second body and its own pin stay. Asked from inside the step
// (a pre-listener), nothing changes until the step ends.
TEST(Joint, ABodyLeavesWithEveryJointThatHoldsIt) {
  for (const bool duringStep : {false, true}) {
    SCOPED_TRACE(duringStep ? "asked during a step" : "asked between steps");
    World w;
    auto floor = addFloor(w);
    auto first = addBall(w, BodyType::Dynamic, {500, 1417}, 20);  // 1 px into the floor: in contact at once
    auto second = addBall(w, BodyType::Dynamic, {700, 1300}, 20);
    auto pin = add(w, PivotJoint::create(w.staticBody(), first, {500, 1417}, {}));
    auto link = add(w, DistanceJoint::create(first, second, {}, {}, 200, 200));
    auto keep = add(w, PivotJoint::create(w.staticBody(), second, {700, 1300}, {}));
    std::vector<std::shared_ptr<Constraint>> heard;
    auto remove = [&] {
      return w.removeBodyWithJoints(first, [&](const std::shared_ptr<Constraint>& c) {
        EXPECT_EQ(first->world(), &w) << "a joint leaves while its body is still in";
        heard.push_back(c);
      });
    };
    if (duringStep) {
      auto ball = CbType::create("ball"), ground = CbType::create("floor");
      first->cbTypes().add(ball);
      floor->cbTypes().add(ground);
      bool asked = false;
      w.addListener(PreListener::create(InteractionType::Collision, {ball}, {ground}, [&](PreCallback&) {
        if (!asked) {
          asked = true;
          EXPECT_TRUE(remove());
          EXPECT_TRUE(heard.empty());
          EXPECT_EQ(first->world(), &w);
          EXPECT_EQ(pin->world(), &w);
          EXPECT_EQ(link->world(), &w);
        }
        return std::optional<PreFlag>();
      }));
      run(w, 1);
      ASSERT_TRUE(asked);
    } else {
      EXPECT_TRUE(remove());
    }
    EXPECT_EQ(first->world(), nullptr);
    EXPECT_EQ(std::count(w.bodies().begin(), w.bodies().end(), first), 0);
    EXPECT_EQ(heard, (std::vector<std::shared_ptr<Constraint>>{pin, link}));
    EXPECT_EQ(pin->world(), nullptr);
    EXPECT_EQ(link->world(), nullptr);
    EXPECT_EQ(second->world(), &w);
    EXPECT_EQ(keep->world(), &w);
    for (const auto& c : w.constraints())
      for (const auto& b : c->bodies()) EXPECT_TRUE(b == w.staticBody() || b->world() == &w);
    EXPECT_FALSE(w.removeBodyWithJoints(first));
    EXPECT_FALSE(w.removeBodyWithJoints(w.staticBody()));
    EXPECT_EQ(w.constraints().size(), 1u) << "the world body's other joint stays";
    run(w, 30);
    EXPECT_NEAR(second->position().x, 700, 0.5);  // its own pin still holds it
    EXPECT_NEAR(second->position().y, 1300, 0.5);
  }
}

}  // namespace
}  // namespace platform::phys
