// The ring: where its hooks join, its masses, three scales pulling on it in
// balance, records that rejoin its scales, bad records and delete.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "mech/support/HangingFixture.h"
#include "mech/apparatus/forceParallelogram/Ring.h"
#include "mech/apparatus/springScale/ReadKd.h"
#include "mech/hook/SpringTopHock.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::Ring;
using mech::SpringTension;
using platform::phys::Vec2;

class RingTest : public mechtest::HangingFixture {
 protected:
  static std::shared_ptr<mech::MechanicsBase> makeItem(const std::string& type) {
    if (type == Ring::kClassName) return Ring::create();
    return make(type);
  }
  std::shared_ptr<Ring> ring(Vec2 at, int hooks = 4) {
    auto r = Ring::create(hooks);
    mechtest::BenchDouble::put(r, at.x, at.y);
    return r;
  }
  static Vec2 joinPoint(const mech::HockBase& hook) {
    return hook.body()->localPointToWorld(hook.connectPosition());
  }
  // Moves the whole scale so that its hook's joining point lies on `at`.
  static void scaleHookTo(SpringTension& s, Vec2 at) {
    moveScale(s, at - joinPoint(*s.gou), true);
  }
  // Moves the housing, its top ring and its pin by d; with the pointer
  // and hook as well when `whole`, else the spring stretches by d.
  static void moveScale(SpringTension& s, Vec2 d, bool whole) {
    std::vector<std::shared_ptr<platform::phys::Body>> parts{s.body(), s.headGou()->body()};
    if (whole) parts.insert(parts.end(), {s.biao->body(), s.gou->body()});
    for (auto& p : parts) p->setPosition(p->position() + d);
    s.headJoint()->anchor2 = s.headJoint()->anchor2 + d;
  }
  // A zeroed scale turned by k quarter turns, its hook on the ring's hook.
  std::shared_ptr<SpringTension> scaleOn(const mech::HockBase& hook, int k, Vec2 parkedAt) {
    auto s = zeroedScale(parkedAt.x, parkedAt.y);
    s->setSpringRotation(k);
    step(5);
    scaleHookTo(*s, joinPoint(hook));
    step(3);
    EXPECT_TRUE(s->hookJoined()) << "turn " << k;
    return s;
  }
};

// Four hooks join 10 from the centre at the top, right, bottom and left
// (clockwise on the screen); three hooks all join at the centre. The ring
// weighs 1 g and each hook 0.1 g.
TEST_F(RingTest, HooksJoinAroundTheRingOrAtItsCentre) {
  world().setGravity({0, 0});
  struct Case {
    int hooks;
    std::vector<Vec2> offsets;
  };
  for (const auto& c : {Case{4, {{0, -10}, {10, 0}, {0, 10}, {-10, 0}}}, Case{3, {{0, 0}, {0, 0}, {0, 0}}}}) {
    SCOPED_TRACE(c.hooks);
    auto r = ring({1024, 600}, c.hooks);
    ASSERT_EQ(r->gouNum(), c.hooks);
    EXPECT_DOUBLE_EQ(r->body()->mass(), 1);
    for (int i = 0; i < c.hooks; ++i) {
      auto h = r->getHock(i);
      EXPECT_NEAR(h->body()->rotation(), 2 * std::numbers::pi * i / c.hooks, 1e-12);
      EXPECT_NEAR(h->body()->mass(), 0.1, 1e-12);
      const Vec2 off = joinPoint(*h) - r->body()->position();
      EXPECT_NEAR(off.x, c.offsets[i].x, 1e-9) << i;
      EXPECT_NEAR(off.y, c.offsets[i].y, 1e-9) << i;
    }
    EXPECT_EQ(r->getHock(-1), nullptr);
    EXPECT_EQ(r->getHock(c.hooks), nullptr);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

// Three zeroed scales hold the ring at rest: up, right and left. The
// readings' vector sum is zero within 0.1 N (it is the ring's weight,
// 0.0137 N).
TEST_F(RingTest, ThreeScalesHoldingTheRingBalance) {
  auto r = ring({1024, 800});
  r->body()->setType(platform::phys::BodyType::Kinematic);
  auto up = scaleOn(*r->getHock(0), 0, {400, 300});
  auto right = scaleOn(*r->getHock(1), 1, {1024, 300});
  auto left = scaleOn(*r->getHock(3), 3, {1600, 300});
  r->body()->setType(platform::phys::BodyType::Dynamic);
  r->body()->setMass(Ring::kRingMass);
  moveScale(*right, {60, 0}, false);
  moveScale(*left, {-60, 0}, false);
  step(240);
  const double fu = up->force, fr = right->force, fl = left->force;
  const Vec2 sum = Vec2{0, -fu} + Vec2{fr, 0} + Vec2{-fl, 0};
  std::printf("ring: up %.2f N, right %.2f N, left %.2f N, vector sum %.3f N\n", fu, fr, fl, sum.length());
  EXPECT_GT(fr, 0.5);
  EXPECT_GT(fl, 0.5);
  EXPECT_LT(sum.length(), 0.1);
  expectNothingRunsAway();
}

// A ring rebuilt from its record rejoins the scale that held it; reopened
// once more, it saves the same records again (the first reopen puts the
// welded hooks exactly on the ring's centre, 1e-9 px from where they were).
TEST_F(RingTest, RestoredRingRejoinsItsScale) {
  auto r = ring({1024, 800});
  r->body()->setType(platform::phys::BodyType::Kinematic);
  auto s = scaleOn(*r->getHock(0), 0, {1024, 300});
  r->body()->setType(platform::phys::BodyType::Dynamic);
  r->body()->setMass(Ring::kRingMass);
  step(30);
  auto saved = records();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0]["ids"].size(), 4u);
  auto items = rebuild(saved, makeItem);
  ASSERT_EQ(items.size(), 2u);
  auto again = std::dynamic_pointer_cast<Ring>(items[0]);
  auto scale = std::dynamic_pointer_cast<SpringTension>(items[1]);
  ASSERT_TRUE(again && scale);
  EXPECT_TRUE(again->getHock(0)->isUseing);
  EXPECT_EQ(again->getHock(0)->bind.lock(), std::static_pointer_cast<mech::HockBase>(scale->gou));
  const auto resaved = records();
  rebuild(resaved, makeItem);
  EXPECT_EQ(records(), resaved);
  step(30);
  expectNothingRunsAway();
}

// Hook identifiers and records that do not fit are skipped: too many,
// not text or not objects, or naming bodies that are not there.
TEST_F(RingTest, BadHookRecordsAreSkipped) {
  auto r = ring({1024, 600});
  auto saved = records().at(0);
  struct Case {
    const char* what;
    platform::core::Value ids, datas;
  };
  auto longIds = platform::core::Value::array();
  for (int i = 0; i < 9; ++i) longIds.push("x" + std::to_string(i));
  auto mixed = platform::core::Value::array();
  mixed.push(7);
  mixed.push(platform::core::Value{});
  auto ghost = saved["gouDatas"];
  ghost[0]["body1ID"] = "no-such-body";
  ghost[0]["body2ID"] = "nor-this";
  for (const auto& c : {Case{"too many", longIds, longIds}, Case{"wrong kinds", mixed, mixed},
                        Case{"not arrays", "ids", 3}, Case{"ghost partner", saved["ids"], ghost}}) {
    SCOPED_TRACE(c.what);
    auto rec = saved;
    rec["ids"] = c.ids;
    rec["gouDatas"] = c.datas;
    auto items = rebuild({rec}, makeItem);
    ASSERT_EQ(items.size(), 1u);
    auto again = std::dynamic_pointer_cast<Ring>(items[0]);
    ASSERT_TRUE(again && again->body());
    EXPECT_EQ(again->gouNum(), 4);
    EXPECT_FALSE(again->getHock(0)->isUseing);
    step(5);
    expectNothingRunsAway();
  }
  (void)r;
}

TEST_F(RingTest, DeleteTakesEverythingOut) {
  const size_t bodies0 = world().bodies().size(), constraints0 = world().constraints().size();
  ring({1024, 600});
  step();
  EXPECT_EQ(world().bodies().size(), bodies0 + 5);
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step();
  EXPECT_EQ(world().bodies().size(), bodies0);
  EXPECT_EQ(world().constraints().size(), constraints0);
}

}  // namespace
