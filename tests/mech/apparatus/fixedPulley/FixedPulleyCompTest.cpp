// The fixed pulley on the bench: its mountings, its rope over the wheel
// with equal tension at both ends (against the hanging load's weight) and
// the two-load closed form, rope directions edited by the handles and kept
// by the record and by an undo, hostile records clamped, and a delete that
// leaves nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "mech/support/ApparatusAtlas.h"
#include "mech/model/MechConst.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"
#include "mech/apparatus/fixedPulley/GouCon.h"
#include "mech/apparatus/fixedPulley/PulleyGou.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Button.h"

namespace {

using mech::FixedPulleyComp;
using mech::Hockcode;
using mech::RopeDirection;
using Vec2 = platform::phys::Vec2;

constexpr double kX = 1024, kY = 300;

class FixedPulleyCompTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas(FixedPulleyComp::kAtlas));
  }
  std::shared_ptr<FixedPulleyComp> pulley(double x = kX, double y = kY) {
    auto p = put<FixedPulleyComp>(x, y);
    step(2);
    return p;
  }
  // A hooked weight of the mass choice (0..3: 10, 20, 50, 100 g) on a hook.
  std::shared_ptr<Hockcode> load(const mech::HockBase& hook, int choice) {
    auto w = put<Hockcode>(hook.body()->position().x, 1300);
    w->setselectedIndex(choice);
    hangFrom(hook, *w, *w->top);
    step();
    return w;
  }
  std::shared_ptr<platform::phys::PivotJoint> hold(const mech::HockBase& hook) {
    auto hand = platform::phys::PivotJoint::create(world().staticBody(), hook.body(), hook.body()->position(),
                                                   {0, 0});
    world().addConstraint(hand);
    return hand;
  }
  using HangingFixture::newtons;
  static double newtons(const platform::phys::Constraint& c) {
    return c.impulse() * mech::MechConst::FORCE_SCLAE / 1000;
  }
  // The bar's bounds in the pulley's coordinates.
  struct Bounds {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  };
  static Bounds bar(const FixedPulleyComp& p) {
    Bounds b;
    for (auto& piece : p.barShape()->localPieces())
      for (auto v : piece) {
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
      }
    return b;
  }
  // As an undo or an opened file rebuilds the bench from one record.
  std::shared_ptr<FixedPulleyComp> rebuildOne(const Value& record) {
    auto items = rebuild({record});
    step(2);
    return items.empty() ? nullptr : std::dynamic_pointer_cast<FixedPulleyComp>(items[0]);
  }
  Vec2 localOf(const FixedPulleyComp& p, const mech::MechanicsBase& part) {
    return p.body()->worldPointToLocal(part.body()->position());
  }
};

TEST_F(FixedPulleyCompTest, ANewPulleyHangsItsHooksFromTheTopBarAndTheyBalance) {
  auto p = pulley();
  EXPECT_EQ(p->mode(), FixedPulleyComp::kTop);
  EXPECT_EQ(p->barPicture(), "guding1");
  EXPECT_FALSE(p->toEdge());
  EXPECT_NEAR(localOf(*p, *p->gou1).x, -79, 1e-6);
  EXPECT_NEAR(localOf(*p, *p->gou2).x, 74, 1e-6);
  EXPECT_EQ(p->pulleyJoint()->anchors[0], (Vec2{-79, 27}));
  EXPECT_EQ(p->pulleyJoint()->anchors[2], (Vec2{74, 27}));
  // The wheel and the bar are solid; both hooks are light and alike.
  for (auto& s : p->body()->shapes()) EXPECT_FALSE(s->sensorEnabled());
  EXPECT_EQ(p->gou1->body()->mass(), p->gou2->body()->mass());
  step(240);
  expectNothingRunsAway();
  // They balance where they were put.
  EXPECT_NEAR(localOf(*p, *p->gou1).y, 327, 0.5);
  EXPECT_NEAR(localOf(*p, *p->gou2).y, 327, 0.5);
  EXPECT_LT(std::abs(p->gou1->body()->velocity().y), 1);
  EXPECT_LT(std::abs(p->gou2->body()->velocity().y), 1);
  // Each rope hangs straight down from the wheel's rim: no hook swings.
  EXPECT_NEAR(localOf(*p, *p->gou1).x, -79, 0.5);
  EXPECT_NEAR(localOf(*p, *p->gou2).x, 74, 0.5);
  // The rope is taut from the start: 300 from each tangent point to its hook.
  EXPECT_NEAR(p->pulleyJoint()->length(), FixedPulleyComp::shengLen, 1);
}

TEST_F(FixedPulleyCompTest, EachMountingPutsItsBarAndPicture) {
  auto p = pulley();
  struct Case {
    int index, mode;
    double left, top, right, bottom;
    const char* picture;
  } cases[] = {
      {1, 1, -100, 130, 100, 160, "guding2"}, {2, 2, -135, -71, -105, 129, "guding4"},
      {3, 3, 101, -71, 131, 129, "guding3"},  {0, 0, -100, -106, 100, -76, "guding1"},
      {-1, 0, -100, -106, 100, -76, "guding1"},  // ignored
      {7, 3, 101, -71, 131, 129, "guding3"},     // past the last: the right bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    p->setselectedIndex(c.index);
    EXPECT_EQ(p->mode(), c.mode);
    EXPECT_EQ(p->barPicture(), c.picture);
    const auto b = bar(*p);
    EXPECT_NEAR(b.minX, c.left, 1e-6);
    EXPECT_NEAR(b.minY, c.top, 1e-6);
    EXPECT_NEAR(b.maxX, c.right, 1e-6);
    EXPECT_NEAR(b.maxY, c.bottom, 1e-6);
    EXPECT_EQ(p->body()->shapes().size(), 2u) << "the wheel and one bar";
  }
}

TEST_F(FixedPulleyCompTest, BothRopeEndsCarryTheSameTension) {
  // A weight on the left end, the right end held by a hand: the hand holds
  // the weight's own weight and the rope carries it with the hook's.
  const struct {
    int choice;
    double grams;
  } loads[] = {{0, 10}, {2, 50}, {3, 100}};
  for (const auto& c : loads) {
    SCOPED_TRACE(c.grams);
    auto p = pulley();
    auto hand = hold(*p->gou2);
    auto w = load(*p->gou1, c.choice);
    step(240);
    ASSERT_TRUE(w->top->getJoint());
    const double weight = newtons(c.grams);
    const double hooks = newtons(FixedPulleyComp::kHookMass);
    const double left = newtons(*w->top->getJoint()) + hooks, right = newtons(*hand) + hooks;
    EXPECT_NEAR(newtons(*hand), weight, weight * 0.005);
    EXPECT_NEAR(left, right, right * 0.005) << "equal tension";
    EXPECT_NEAR(newtons(*p->pulleyJoint()), weight + hooks, (weight + hooks) * 0.005);
    expectNothingRunsAway();
    world().removeConstraint(hand);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(5);
  }
}

TEST_F(FixedPulleyCompTest, TwoUnequalLoadsAccelerateAsTheClosedFormSays) {
  // 100 g against 50 g, each on a 5 g hook: a = (100 − 50) / 160 × g.
  auto p = pulley();
  auto hand = hold(*p->gou1);
  load(*p->gou1, 3);
  load(*p->gou2, 2);
  step(120);
  world().removeConstraint(hand);
  const double v0 = p->gou1->body()->velocity().y;
  const int frames = 15;
  step(frames);
  const double a = (p->gou1->body()->velocity().y - v0) / (frames / 60.0);
  const double expected = 50.0 / 160 * world().gravity().y;
  EXPECT_NEAR(a, expected, expected * 0.03);
  EXPECT_NEAR(p->gou2->body()->velocity().y, -p->gou1->body()->velocity().y, 2) << "what one end gains";
  // The wheel turned with the rope run over it.
  EXPECT_LT(p->wheelRotation(), 0);
  expectNothingRunsAway();
}

TEST_F(FixedPulleyCompTest, AHeavyLoadFallsToTheRopesEndAndStops) {
  auto p = pulley();
  load(*p->gou1, 3);
  for (int i = 0; i < 300; ++i) {
    step();
    expectNothingRunsAway();
  }
  EXPECT_LT(std::abs(p->gou1->body()->velocity().y), 5);
}

TEST_F(FixedPulleyCompTest, EditingReleasesTheLoadsAndTheHandlesSetTheRopeDirections) {
  auto p = pulley();
  auto w = load(*p->gou1, 2);
  step(30);
  ASSERT_TRUE(w->top->getJoint());
  p->setToEdge(true);
  EXPECT_FALSE(w->top->bind.lock()) << "switching the editing on lets the load go";
  EXPECT_FALSE(w->top->getJoint()->world());
  EXPECT_FALSE(p->gou1->visible());
  EXPECT_FALSE(p->gou1->allowDrag());
  EXPECT_TRUE(p->gouCon1->visible());
  EXPECT_TRUE(p->doneButton()->visible());
  step(120);  // the weight falls away

  // The left handle dragged by a finger to straight below the wheel.
  tool("drag");
  const Vec2 o = p->body()->position();
  drag({{o.x - 79, o.y + 327 + 20}, {o.x - 40, o.y + 600}, {o.x - 2, o.y + 900}});
  const auto& d = p->gouCon1->direction();
  EXPECT_NEAR(d.place.x, -2, 0.01);
  EXPECT_NEAR(d.place.y, 336.72, 0.01);
  EXPECT_NEAR(d.qieP.x, -76.58, 0.01);
  EXPECT_NEAR(d.qieP.y, 46.14, 0.01);
  EXPECT_NEAR(p->gouCon1->rotation(), -0.2512, 1e-4);
  EXPECT_EQ(p->body()->position(), o) << "the pulley stays put";

  // "完成": the hooks stand at their handles, still, the rope from the new tangent points.
  p->doneButton()->dispatchEventWith(platform::display::Event::TRIGGERED);
  EXPECT_FALSE(p->toEdge());
  EXPECT_FALSE(p->doneButton()->visible());
  EXPECT_TRUE(p->gou1->visible());
  EXPECT_NEAR(localOf(*p, *p->gou1).x, -2, 1e-6);
  EXPECT_NEAR(localOf(*p, *p->gou1).y, 336.72, 0.01);
  EXPECT_EQ(p->gou1->body()->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(p->pulleyJoint()->anchors[0], d.qieP);
  step(60);
  expectNothingRunsAway();
}

TEST_F(FixedPulleyCompTest, EqualTensionHoldsOverEditedRopeDirections) {
  // The right rope turned out sideways and held there; 50 g on the left.
  auto p = pulley();
  p->setToEdge(true);
  p->gouCon2->dragTo({400, 100});
  p->setToEdge(false);
  auto hand = hold(*p->gou2);
  auto w = load(*p->gou1, 2);
  step(240);
  ASSERT_TRUE(w->top->getJoint());
  const double weight = newtons(50);
  // The rope pulls the held hook towards its tangent point with the load
  // side's tension; the hand holds that and the hook's own weight.
  const double tension = weight + newtons(FixedPulleyComp::kHookMass);
  EXPECT_NEAR(newtons(*p->pulleyJoint()), tension, tension * 0.005);
  const auto& b = *p->gou2->body();
  const Vec2 top = b.position(), q = p->body()->localPointToWorld(p->gouCon2->qieP());
  const Vec2 u = (q - top) / std::hypot(q.x - top.x, q.y - top.y);
  ASSERT_GT(std::abs(u.x), 0.8) << "the held rope runs sideways";
  const Vec2 held = u * tension + Vec2{0, newtons(FixedPulleyComp::kHookMass)};  // y down
  const double expected = std::hypot(held.x, held.y);
  EXPECT_NEAR(newtons(*hand), expected, expected * 0.005);
  EXPECT_NEAR(newtons(*w->top->getJoint()), weight, weight * 0.005);
  expectNothingRunsAway();
}

TEST_F(FixedPulleyCompTest, TheRecordKeepsMountingRopeDirectionsAndEditing) {
  auto p = pulley();
  p->setselectedIndex(3);
  p->setToEdge(true);
  p->gouCon1->dragTo({-2, 900});
  p->gouCon2->dragTo({400, 27});
  const auto left = p->gouCon1->direction(), right = p->gouCon2->direction();
  step(5);
  const auto saved = records();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["mode"].toInt(), 3);

  auto r = rebuildOne(saved[0]);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode(), 3);
  EXPECT_EQ(r->barPicture(), "guding3");
  EXPECT_NEAR(bar(*r).minX, 101, 1e-6);
  EXPECT_TRUE(r->toEdge()) << "an undo keeps the editing";
  EXPECT_EQ(r->gouCon1->direction().qieP, left.qieP);
  EXPECT_EQ(r->gouCon2->direction().place, right.place);
  EXPECT_EQ(records().at(0).toJson(), saved[0].toJson()) << "saved again, the record is the same";
  // Leaving the editing hangs the hooks from the restored directions.
  r->setToEdge(false);
  EXPECT_EQ(r->pulleyJoint()->anchors[0], left.qieP);
  EXPECT_EQ(r->pulleyJoint()->anchors[2], right.qieP);
  EXPECT_NEAR(localOf(*r, *r->gou2).x, right.place.x, 1e-6);
}

TEST_F(FixedPulleyCompTest, AnUndoHooksTheLoadsAgainWhereTheyHung) {
  auto p = pulley();
  auto w = load(*p->gou1, 3);
  step(240);  // down to the rope's end
  const double hungAt = w->body()->position().y;
  const auto saved = records();
  ASSERT_EQ(saved.size(), 2u);
  auto items = rebuild(saved);
  step(60);
  auto r = std::dynamic_pointer_cast<FixedPulleyComp>(items.at(0));
  auto back = std::dynamic_pointer_cast<Hockcode>(items.at(1));
  ASSERT_TRUE(r && back);
  EXPECT_EQ(back->top->bind.lock(), std::static_pointer_cast<mech::HockBase>(r->gou1)) << "hooked again";
  EXPECT_NEAR(back->body()->position().y, hungAt, 2) << "and still where it hung";
  expectNothingRunsAway();
  // A hook place out of the rope's reach hangs the hook at its handle.
  auto rec = saved[0];
  rec["gou1"]["y"] = 1e6;
  auto alone = rebuild({rec});
  step();
  auto q = std::dynamic_pointer_cast<FixedPulleyComp>(alone.at(0));
  ASSERT_TRUE(q);
  EXPECT_NEAR(localOf(*q, *q->gou1).y, 327, 1);
}

// A hook on a rope that hangs straight rests where it is; reopened from its
// record it starts at rest there again, on every mounting.
TEST_F(FixedPulleyCompTest, AReopenedRestingPulleyStaysAtRestWhereItWasSaved) {
  for (int mode = FixedPulleyComp::kTop; mode < FixedPulleyComp::kModeCount; ++mode) {
    SCOPED_TRACE(mode);
    auto p = pulley();
    p->setselectedIndex(mode);
    step(60);
    const std::array<Vec2, 2> savedAt{p->gou1->body()->position(), p->gou2->body()->position()};
    auto items = rebuild(records());
    auto r = items.empty() ? nullptr : std::dynamic_pointer_cast<FixedPulleyComp>(items[0]);
    ASSERT_TRUE(r);
    double worst = 0;
    for (int i = 0; i < 17; ++i) {
      step();
      worst = std::max({worst, (r->gou1->body()->position() - savedAt[0]).length(),
                        (r->gou2->body()->position() - savedAt[1]).length()});
    }
    EXPECT_LT(worst, 1);
    rebuild({});
  }
}

TEST_F(FixedPulleyCompTest, AHostileRecordIsClampedOrTakenAsANewPulleys) {
  auto p = pulley();
  const auto saved = records().at(0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double mode;
    int want;
    double handleY;  // the left handle's saved y
    bool handleKept;
  } cases[] = {
      {3, 3, 327, true}, {9, 3, 327, true}, {-1, 0, 327, true}, {nan, 0, 327, true},
      {1.4, 1, nan, false}, {2, 2, 5000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto rec = saved;
    rec["mode"] = c.mode;
    rec["gouCon1"]["y"] = c.handleY;
    rec["toEdge"] = "yes";
    auto r = rebuildOne(rec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mode(), c.want);
    EXPECT_FALSE(r->toEdge());
    EXPECT_EQ(r->gouCon1->direction().place, RopeDirection::start(true).place);
    EXPECT_EQ(r->pulleyJoint()->anchors[0], RopeDirection::start(true).qieP);
    step(30);
    expectNothingRunsAway();
  }
  // A record without the kept keys opens as a new pulley with its mounting.
  auto old = saved;
  old.erase("gouCon1");
  old.erase("gouCon2");
  old.erase("toEdge");
  old["mode"] = 2;
  auto r = rebuildOne(old);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mode(), 2);
  EXPECT_EQ(r->gouCon2->direction().qieP, RopeDirection::start(false).qieP);
}

TEST_F(FixedPulleyCompTest, DeletingLeavesNoBodyOrJointBehind) {
  const auto bodies = world().bodies().size();
  const auto constraints = world().constraints().size();
  auto p = pulley();
  auto w = load(*p->gou1, 1);
  step(10);
  ASSERT_GT(world().constraints().size(), constraints);
  w->destory();
  w->removeFromParent();
  p->destory();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step(2);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), constraints);
}

}  // namespace
