// The two-pulley board: its cart on wheels between two strings, equal loads
// in equilibrium and unequal ones against the closed form, the twisted cart
// pinned until a load hangs while the world runs (or the pin breaks), the
// strings drawn from the twisted cart's ends, the record that hooks the loads
// again, hostile records, and a delete that leaves nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "mech/MechEngine.h"
#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/twoPulleyBoard/Crownblockboard.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/Shape.h"

namespace {

using mech::Crownblockboard;
using mech::Hockcode;
using Vec2 = platform::phys::Vec2;

constexpr double kX = 1024, kY = 400;
// The cart with its wheels (g).
constexpr double kCartAll = Crownblockboard::kCartMass + 2 * Crownblockboard::kWheelMass;

std::shared_ptr<mech::MechanicsBase> makeItem(const std::string& type) {
  if (type == Crownblockboard::kClassName) return Crownblockboard::create();
  if (type == Hockcode::kClassName) return Hockcode::create();
  return nullptr;
}

class CrownblockboardTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas(Crownblockboard::kAtlas));
  }
  void TearDown() override {
    mech::MechEngine::getInstance().setPlay(true);
    HangingFixture::TearDown();
  }
  std::shared_ptr<Crownblockboard> board() {
    auto b = put<Crownblockboard>(kX, kY);
    step(2);
    return b;
  }
  // A hooked weight of the mass choice (0..3: 10, 20, 50, 100 g) on a hook.
  std::shared_ptr<Hockcode> load(const mech::HockBase& hook, int choice) {
    auto w = put<Hockcode>(hook.body()->position().x, 1300);
    w->setselectedIndex(choice);
    hangFrom(hook, *w, *w->top);
    step();
    return w;
  }
  // A hand holding the cart where it stands.
  std::shared_ptr<platform::phys::PivotJoint> hold(const Crownblockboard& b) {
    auto hand = platform::phys::PivotJoint::create(world().staticBody(), b.cartBody(), b.cartBody()->position(),
                                                   {0, 0});
    world().addConstraint(hand);
    return hand;
  }
  static Vec2 cartLocal(const Crownblockboard& b) { return b.body()->worldPointToLocal(b.cartBody()->position()); }
  static void play(bool on) { mech::MechEngine::getInstance().setPlay(on); }
};

TEST_F(CrownblockboardTest, ANewBoardStandsItsCartOnTheSurfaceBetweenTwoStrings) {
  auto b = board();
  EXPECT_EQ(b->body()->type(), platform::phys::BodyType::Kinematic);
  EXPECT_EQ(b->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  EXPECT_FALSE(b->allowRotation());
  // The surface is solid, the base box a sensor; the cart's box never collides.
  EXPECT_TRUE(std::any_of(b->body()->shapes().begin(), b->body()->shapes().end(), [](auto& s) {
    return !s->sensorEnabled() && s->contains({kX, kY});
  }));
  EXPECT_TRUE(std::all_of(b->body()->shapes().begin(), b->body()->shapes().end(), [](auto& s) {
    return s->sensorEnabled() || !s->contains({kX, kY - 30});
  }));
  for (auto& s : b->cartBody()->shapes()) EXPECT_TRUE(s->sensorEnabled());
  EXPECT_FALSE(b->cartBody()->allowRotation());
  // The wheels rest on the surface (top at y −15), a cart's wheel base apart.
  for (auto& w : {b->leftWheel(), b->rightWheel()})
    EXPECT_NEAR(b->body()->worldPointToLocal(w->position()).y, -15 - Crownblockboard::kWheelRadius, 0.5);
  EXPECT_NEAR(b->rightWheel()->position().x - b->leftWheel()->position().x, 50, 0.5);
  // Hooks hang plumb under the pulleys' sides, on taut strings of ratio 1.
  EXPECT_NEAR(b->body()->worldPointToLocal(b->leftHook()->body()->position()).x, -455, 1);
  EXPECT_NEAR(b->body()->worldPointToLocal(b->rightHook()->body()->position()).x, 455, 1);
  for (auto& s : {b->leftString(), b->rightString()}) {
    ASSERT_TRUE(s && s->world());
    EXPECT_DOUBLE_EQ(s->ratio, 1);
    EXPECT_DOUBLE_EQ(s->jointMax, Crownblockboard::kStringMax);
    EXPECT_NEAR(s->length(), Crownblockboard::kStringMax, 2);
  }
  for (auto& h : {b->leftHook(), b->rightHook()}) {
    EXPECT_FALSE(h->getAllowSaveData());
    EXPECT_EQ(h->parent(), b->parent()) << "in the board's own shell";
  }
}

TEST_F(CrownblockboardTest, EqualLoadsLeaveTheCartWhereItIs) {
  for (int choice : {0, 2, 3}) {
    SCOPED_TRACE(choice);
    // Hung by a hand one after the other, then let go together.
    auto b = board();
    const double x0 = cartLocal(*b).x;
    auto hand = hold(*b);
    auto l = load(*b->leftHook(), choice);
    auto r = load(*b->rightHook(), choice);
    step(150);
    world().removeConstraint(hand);
    step(300);
    expectNothingRunsAway();
    EXPECT_TRUE(b->leftHook()->isUseing && b->rightHook()->isUseing);
    EXPECT_NEAR(cartLocal(*b).x, x0, 2);
    EXPECT_LT(std::abs(b->cartBody()->velocity().x), 1);
    // Both strings are taut: the loads hang on them.
    EXPECT_NEAR(b->leftString()->length(), Crownblockboard::kStringMax, 2);
    EXPECT_NEAR(b->rightString()->length(), Crownblockboard::kStringMax, 2);
    for (auto& w : {l, r}) {
      w->destory();
      w->removeFromParent();
    }
    b->destory();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  }
}

TEST_F(CrownblockboardTest, UnequalLoadsAccelerateTheCartAsTheClosedFormSays) {
  // a = (m1 − m2)·g / (M + m1 + m2), each load with its hook's 5 g.
  const struct {
    int left, right;
    double gLeft, gRight;
  } cases[] = {{2, 3, 50, 100}, {3, 0, 100, 10}, {1, 2, 20, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gLeft);
    auto b = board();
    auto hand = hold(*b);
    auto l = load(*b->leftHook(), c.left);
    auto r = load(*b->rightHook(), c.right);
    step(150);
    const double y0 = cartLocal(*b).y;
    world().removeConstraint(hand);
    const double v0 = b->cartBody()->velocity().x;
    const int frames = 20;
    step(frames);
    const double a = (b->cartBody()->velocity().x - v0) / (frames / 60.0);
    const double m1 = c.gRight + Crownblockboard::kHookMass, m2 = c.gLeft + Crownblockboard::kHookMass;
    const double expected = (m1 - m2) * world().gravity().y / (kCartAll + m1 + m2);
    EXPECT_NEAR(a, expected, std::abs(expected) * 0.03);
    // What one hook gains the other loses, through the cart.
    EXPECT_NEAR(b->leftHook()->body()->velocity().y, -b->rightHook()->body()->velocity().y, 2);
    step(400);
    expectNothingRunsAway();
    // The lighter hook stops short of its pulley and the cart stays on the board.
    const Vec2 c1 = cartLocal(*b);
    EXPECT_LT(std::abs(c1.x), 400);
    EXPECT_NEAR(c1.y, y0, 1);
    for (auto& w : {l, r}) {
      w->destory();
      w->removeFromParent();
    }
    b->destory();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  }
}

TEST_F(CrownblockboardTest, ATwistedCartStaysPinnedUntilALoadHangsWhileTheWorldRuns) {
  auto b = board();
  step(120);  // the hooks have fallen onto their strings
  const Vec2 at = cartLocal(*b);
  b->twist();
  EXPECT_TRUE(b->twisted() && b->pinned());
  EXPECT_EQ(b->clipFrame(), Crownblockboard::kTwistedFrame);
  // No weight on either hook: pinned and twisted while the world runs.
  step(120);
  EXPECT_TRUE(b->twisted() && b->pinned());
  EXPECT_NEAR((cartLocal(*b) - at).length(), 0, 0.5);
  // Untwisted by a weight, twisted again while paused: it stays twisted
  // until play resumes.
  auto w = load(*b->rightHook(), 3);
  step(15);
  ASSERT_TRUE(b->rightHook()->isUseing);
  EXPECT_FALSE(b->twisted() || b->pinned());
  auto hand = hold(*b);
  step(60);
  play(false);
  b->twist();
  world().removeConstraint(hand);
  step(30);
  EXPECT_TRUE(b->twisted() && b->pinned());
  EXPECT_EQ(b->clipFrame(), Crownblockboard::kTwistedFrame);
  play(true);
  // Back in line within 0.2 s, and free: the load pulls the cart right.
  int frames = 0;
  while (b->twisted() && frames < 30) {
    step();
    ++frames;
  }
  EXPECT_FALSE(b->twisted());
  EXPECT_FALSE(b->pinned());
  EXPECT_LE(frames, 13);
  step(20);
  EXPECT_GT(b->cartBody()->velocity().x, 10);
}

TEST_F(CrownblockboardTest, ABrokenPinTurnsTheCartBackAndTwistingAgainPinsIt) {
  auto b = board();
  step(120);
  b->twist();
  // A push the pin cannot hold.
  for (int i = 0; i < 5 && b->pinned(); ++i) {
    b->cartBody()->setVelocity({1000, 0});
    step();
  }
  EXPECT_FALSE(b->pinned());
  step(15);
  EXPECT_FALSE(b->twisted());
  expectNothingRunsAway();
  step(120);
  b->twist();
  EXPECT_TRUE(b->twisted() && b->pinned());
  b->twist();  // a second press while twisted adds no second pin
  const auto pins = std::count_if(world().constraints().begin(), world().constraints().end(), [&](auto& c) {
    return std::dynamic_pointer_cast<platform::phys::PivotJoint>(c) && c->bodies().size() == 2 &&
           c->bodies()[0] == b->body() && c->bodies()[1] == b->cartBody();
  });
  EXPECT_EQ(pins, 1);
}

TEST_F(CrownblockboardTest, TheStringsLeaveTheTwistedCartAtTheClipsEnds) {
  auto b = board();
  step(120);
  auto straight = b->stringPaths();
  const Vec2 c = cartLocal(*b);
  EXPECT_NEAR((straight[0][0] - Vec2{c.x - 55, c.y - 10}).length(), 0, 1e-6);
  EXPECT_NEAR((straight[1][0] - Vec2{c.x + 55, c.y - 10}).length(), 0, 1e-6);
  // Over the pulleys' tops and down their sides to the hooks.
  EXPECT_EQ(straight[0][1], (Vec2{-450, -62}));
  EXPECT_EQ(straight[1][2], (Vec2{455, -25}));
  b->twist();
  auto twisted = b->stringPaths();
  EXPECT_NEAR((twisted[0][0] - straight[0][0] - Vec2{40, -5}).length(), 0, 1e-6);
  EXPECT_NEAR((twisted[1][0] - straight[1][0] - Vec2{-22, 38}).length(), 0, 1e-6);
  // Turning back: each frame of the clip moves the ends by its own offsets.
  const Vec2 left[3] = {{16, -5}, {26, -8}, {40, -5}}, right[3] = {{-15, 23}, {-15, 34}, {-22, 38}};
  auto w = load(*b->leftHook(), 0);
  int seen = 0;
  for (int i = 0; i < 15 && b->twisted(); ++i) {
    const int f = b->clipFrame();
    const auto p = b->stringPaths();
    const Vec2 cc = cartLocal(*b);
    EXPECT_NEAR((p[0][0] - Vec2{cc.x - 55, cc.y - 10} - left[f]).length(), 0, 1e-6) << f;
    EXPECT_NEAR((p[1][0] - Vec2{cc.x + 55, cc.y - 10} - right[f]).length(), 0, 1e-6) << f;
    seen |= 1 << f;
    step();
  }
  EXPECT_EQ(seen, 0b111) << "frames 2, 1 and 0 shown in turn";
}

TEST_F(CrownblockboardTest, AnUndoHooksTheLoadsAgainWhereTheyHungAndKeepsTheCart) {
  auto b = board();
  auto l = load(*b->leftHook(), 2);
  auto r = load(*b->rightHook(), 2);
  step(200);
  const Vec2 cart = cartLocal(*b);
  const auto saved = records();
  ASSERT_EQ(saved.size(), 3u) << "the board and two weights; the hooks are the board's";
  auto items = rebuild(saved, makeItem);
  auto again = std::dynamic_pointer_cast<Crownblockboard>(items[0]);
  ASSERT_TRUE(again);
  // At once, the cart where it stood: settled into the surface as it was.
  EXPECT_NE(saved[0]["cart"]["y"].toNumber(), -50) << "built at −50, the run settles the cart";
  EXPECT_EQ(records()[0]["cart"], saved[0]["cart"]);
  EXPECT_TRUE(again->leftHook()->isUseing && again->rightHook()->isUseing) << "the loads hang at once";
  // Also when the loads' records come before the board's, which builds its hooks.
  {
    auto loadsFirst = records();
    std::rotate(loadsFirst.begin(), loadsFirst.begin() + 1, loadsFirst.end());
    auto board = std::dynamic_pointer_cast<Crownblockboard>(rebuild(loadsFirst, makeItem).back());
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->leftHook()->isUseing && board->rightHook()->isUseing) << "loads first";
    items = rebuild(saved, makeItem);
    again = std::dynamic_pointer_cast<Crownblockboard>(items[0]);
    ASSERT_TRUE(again);
  }
  step(60);
  EXPECT_TRUE(again->leftHook()->isUseing && again->rightHook()->isUseing);
  EXPECT_NEAR(cartLocal(*again).x, cart.x, 2);
  // Saved again, the record is the same, but for the little the loads swing.
  const auto twice = records();
  ASSERT_EQ(twice.size(), 3u);
  for (const char* key : {"cart", "lh", "rh"})
    for (const char* axis : {"x", "y"})
      EXPECT_NEAR(twice[0][key][axis].toNumber(), saved[0][key][axis].toNumber(), 5) << key << axis;
  expectNothingRunsAway();
}

TEST_F(CrownblockboardTest, AHostileRecordTakesANewBoardsPlaces) {
  auto b = board();
  auto rec = b->getData();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  rec["cart"]["x"] = 1e9;
  rec["lh"]["x"] = nan;
  rec["rh"] = "far";
  auto items = rebuild({rec}, makeItem);
  ASSERT_EQ(items.size(), 1u);
  auto again = std::dynamic_pointer_cast<Crownblockboard>(items[0]);
  step(2);
  EXPECT_NEAR(again->body()->worldPointToLocal(again->leftHook()->body()->position()).x, -455, 1);
  EXPECT_NEAR(again->body()->worldPointToLocal(again->rightHook()->body()->position()).x, 455, 1);
  EXPECT_NEAR(cartLocal(*again).x, 0, 1);
  step(200);
  expectNothingRunsAway();
}

TEST_F(CrownblockboardTest, DeletingLeavesNoBodyJointOrListenerBehind) {
  const auto bodies = world().bodies().size();
  const auto constraints = world().constraints().size();
  auto b = board();
  auto w = load(*b->rightHook(), 1);
  step(10);
  b->twist();
  ASSERT_GT(world().constraints().size(), constraints);
  w->destory();
  w->removeFromParent();
  b->destory();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step(2);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), constraints);
}

}  // namespace
