// The pulley block on the bench: for every combination the popup offers, a
// 100 g weight under the lower block and the free rope end held, the hand
// (or a hooked spring scale) takes load × g / n and the load rises 1/n of
// the rope pulled; the scale is told the theoretical force and let go on
// unhooking and on delete; records round-trip and bad counts are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "mech/model/MechConst.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/pulleyBlock/LaHook.h"
#include "mech/apparatus/pulleyBlock/PullComp.h"
#include "mech/apparatus/pulleyBlock/WuHook.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/PulleyJoint.h"

namespace {

using mech::Hockcode;
using mech::PullComp;
using mech::PullPath;
using Vec2 = platform::phys::Vec2;

class PullCompTest : public mechtest::HangingFixture {
 protected:
  std::shared_ptr<PullComp> block(int top, int bottom, int link, double x = 1024, double y = 120) {
    auto b = PullComp::create();
    b->topNum = top;
    b->bottomNum = bottom;
    b->linkType = link;
    mechtest::BenchDouble::put(b, x, y);
    step(2);
    return b;
  }
  std::shared_ptr<Hockcode> load(const PullComp& b, int choice = 3) {
    auto w = put<Hockcode>(b.body()->position().x, 1200);
    w->setselectedIndex(choice);
    hangFrom(*b.gouWu, *w, *w->top);
    return w;
  }
  // Where the pulled strand starts on the bench: the exit point with the
  // lower block at rest, or for a single fixed pulley the rope's tangent point.
  Vec2 exitWorld(const PullComp& b) const {
    return b.path()->dan == PullPath::Dan::FixedOnly ? b.body()->localPointToWorld(b.pulleyJoint()->anchors[0])
                                                     : b.body()->localPointToWorld(*b.restExitPoint());
  }
  // A hand holding the pull hook `pulled` px along the strand from its start.
  std::shared_ptr<platform::phys::PivotJoint> hold(const PullComp& b, double pulled) {
    const Vec2 dir{0, b.path()->pullsUp() ? -1.0 : 1.0};
    auto hand = platform::phys::PivotJoint::create(world().staticBody(), b.gou1->body(),
                                                   exitWorld(b) + dir * pulled, {0, 0});
    world().addConstraint(hand);
    return hand;
  }
  static double heldNewtons(const platform::phys::Constraint& hand) {
    return hand.impulse() * mech::MechConst::FORCE_SCLAE / 1000;
  }
  // As the fixture's rebuild, knowing the block.
  std::vector<std::shared_ptr<mech::MechanicsBase>> rebuildBlocks(const std::vector<Value>& list) {
    auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
    shells->removeChildren();
    std::vector<std::shared_ptr<mech::MechanicsBase>> out;
    for (auto& rec : list) {
      auto item = PullComp::create();
      auto shell = physics::EquipmentShell::create();
      shell->setComponent(item);
      shell->addChild(item);
      shells->addChild(shell);
      item->setDataBeforeAddToStage(rec);
      out.push_back(item);
    }
    for (std::size_t i = 0; i < out.size(); ++i) out[i]->setData(list[i]);
    return out;
  }
  void clearBench() {
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(5);
  }
};

struct Config {
  int top, bottom, link, n;
};
const Config kConfigs[] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {1, 1, 0, 2}, {1, 1, 1, 3}, {2, 2, 0, 4}, {2, 2, 1, 5},
                           {3, 3, 0, 6}, {3, 3, 1, 7}, {2, 1, 0, 3}, {3, 2, 0, 5}, {1, 2, 0, 4}, {2, 3, 0, 6}};

TEST_F(PullCompTest, TheFreeEndTakesLoadOverNAndTheLoadRisesOneNthOfThePull) {
  for (const auto& c : kConfigs) {
    SCOPED_TRACE(testing::Message() << c.top << " upper, " << c.bottom << " lower, link " << c.link);
    auto b = block(c.top, c.bottom, c.link);
    ASSERT_EQ(b->lenNum(), c.n);
    auto w = load(*b);
    auto hand = hold(*b, 100);
    step(240);
    EXPECT_NEAR(b->loadMass(), 100, 1e-9);
    const double expected = 100 * 9.8 / 1000 / c.n;
    EXPECT_NEAR(heldNewtons(*hand), expected, expected * 0.02);
    // Pull 150 px more: the load rises 150 / n.
    const double loadY = b->gouWu->body()->position().y;
    world().removeConstraint(hand);
    hand = hold(*b, 250);
    step(240);
    EXPECT_NEAR(loadY - b->gouWu->body()->position().y, 150.0 / c.n, 1.5);
    EXPECT_NEAR(heldNewtons(*hand), expected, expected * 0.02);
    expectNothingRunsAway();
    world().removeConstraint(hand);
    clearBench();
  }
}

TEST_F(PullCompTest, AScaleHoldingAnUpwardStrandReadsLoadOverN) {
  // Every combination whose strand goes up: the scale hangs above and holds
  // the pull hook; 100 g hung plus the lower block's 100 g, so that the
  // scale's 0.01 N steps stay within 2 %.
  const Config ups[] = {{0, 1, 0, 2}, {1, 1, 1, 3}, {2, 2, 1, 5}, {3, 3, 1, 7}, {1, 2, 0, 4}, {2, 3, 0, 6}};
  for (const auto& c : ups) {
    SCOPED_TRACE(testing::Message() << c.top << " upper, " << c.bottom << " lower, link " << c.link);
    auto s = zeroedScale(1024, 200);
    const Vec2 hookAt = s->gou->body()->position();
    // The scale's hook 200 px above the exit point at rest, where the strand
    // stays clear of the wheel while the lower block rises; a new block's
    // pull hook starts 60 px above the exit, the counterweight follows.
    const auto rest = PullPath::build(c.top, c.bottom, c.link);
    const auto last = rest->path.back();
    const Vec2 exit{PullPath::wheelSize(last.type) / 2, rest->restY + last.y};
    auto b = block(c.top, c.bottom, c.link, hookAt.x - exit.x, hookAt.y + 10 + 200 - exit.y);
    b->gou1->body()->setPosition(b->gou1->body()->position() + Vec2{0, -140});
    b->gou2->body()->setPosition(b->gou2->body()->position() + Vec2{0, -140});
    b->bottomWeight = 100;
    auto w = load(*b);
    step(300);
    ASSERT_EQ(b->springTension(), s);
    const double expected = 200 * 9.8 / 1000 / c.n;
    EXPECT_NEAR(s->nearForce, expected, 1e-9) << "the theoretical force";
    EXPECT_NEAR(s->force, expected, expected * 0.02) << "the scale's own reading";
    expectNothingRunsAway();
    clearBench();
  }
}

TEST_F(PullCompTest, AHookedScaleIsLetGoOnUnhookingAndOnDelete) {
  auto s = zeroedScale(1024, 200);
  const Vec2 hookAt = s->gou->body()->position();
  const auto rest = PullPath::build(1, 1, 1);
  const double r = PullPath::wheelSize(1) / 2;
  auto b = block(1, 1, 1, hookAt.x - r, hookAt.y + 10 + 60 - rest->restY);
  auto w = load(*b);
  step(300);
  ASSERT_EQ(b->springTension(), s);
  // Unhooked: the scale reads by itself again and is told nothing more.
  b->gou1->unlockJoint0();
  step();
  EXPECT_EQ(s->nearForce, -1);
  EXPECT_FALSE(b->springTension());
  step(10);
  EXPECT_EQ(s->nearForce, -1);
  // Hooked again, then the block deleted: the scale is let go.
  step(40);
  b->gou1->body()->setPosition(s->gou->body()->position() + Vec2{0, 10});
  b->gou1->body()->setVelocity({0, 0});
  step(60);
  ASSERT_EQ(b->springTension(), s);
  b->destory();
  EXPECT_EQ(s->nearForce, -1);
}

TEST_F(PullCompTest, AWeightOnThePullHookIsToldNothingAndStopsAtTheRopesEnd) {
  auto b = block(1, 1, 0);
  auto w = put<Hockcode>(1024, 1200);
  hangFrom(*b->gou1, *w, *w->top);
  // The weight falls to the end of the rope and stops there.
  for (int i = 0; i < 240; ++i) {
    step();
    expectNothingRunsAway();
  }
  EXPECT_LT(std::hypot(b->gou1->body()->velocity().x, b->gou1->body()->velocity().y), 5);
  EXPECT_FALSE(b->springTension());
  expectNothingRunsAway();
}

TEST_F(PullCompTest, TheRecordKeepsTheBlockAndRefusesCountsItCannotBuild) {
  auto b = block(2, 3, 0);
  b->bottomWeight = 20;
  b->setIsOpenTrack(true);
  step(10);
  const auto saved = records();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["topNum"].toInt(), 2);
  EXPECT_EQ(saved[0]["bottomNum"].toInt(), 3);
  auto again = rebuildBlocks(saved);
  step(10);
  auto r = std::dynamic_pointer_cast<PullComp>(again.at(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->lenNum(), 6);
  EXPECT_EQ(r->getData()["bottomWeight"].toNumber(), 20);
  EXPECT_TRUE(r->isOpenTrack()) << "an undo keeps the track";
  EXPECT_EQ(records().at(0).toJson(), saved[0].toJson()) << "saved again, the record is the same";
  EXPECT_EQ(records().at(0)["topNum"].toInt(), 2);
  EXPECT_EQ(records().at(0)["linkType"].toInt(), 0);
  // The lower block's own weight counts as load.
  EXPECT_NEAR(r->loadMass(), 20, 1e-9);

  struct Bad {
    double top, bottom, link, weight;
    int wantTop, wantBottom, wantLink;
    double wantWeight;
  } bad[] = {{0, 0, 0, 0, 1, 1, 0, 0},        {0, 3, 1, 500, 1, 1, 1, 100}, {3, 1, 7, -5, 1, 1, 0, 0},
             {NAN, 1, 0, NAN, 1, 1, 0, 0},    {9, 9, 0, 0, 1, 1, 0, 0},     {3, 3, 1, 50, 3, 3, 1, 50}};
  for (const auto& c : bad) {
    auto rec = saved;
    rec[0]["topNum"] = c.top;
    rec[0]["bottomNum"] = c.bottom;
    rec[0]["linkType"] = c.link;
    rec[0]["bottomWeight"] = c.weight;
    auto items = rebuildBlocks(rec);
    step(5);
    auto p = std::dynamic_pointer_cast<PullComp>(items.at(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->topNum, c.wantTop);
    EXPECT_EQ(p->bottomNum, c.wantBottom);
    EXPECT_EQ(p->linkType, c.wantLink);
    EXPECT_EQ(p->bottomWeight, c.wantWeight);
    EXPECT_TRUE(p->path());
    expectNothingRunsAway();
  }
}

TEST_F(PullCompTest, AFreshPullRefusesCountsAndKeepsItsWheels) {
  auto b = block(2, 2, 1);
  b->topNum = 0;
  b->bottomNum = 3;
  EXPECT_FALSE(b->freshPull());
  EXPECT_EQ(b->topNum, 2);
  EXPECT_EQ(b->bottomNum, 2);
  EXPECT_EQ(b->lenNum(), 5);
}

TEST_F(PullCompTest, TheDistanceTrackReadsBothTravels) {
  auto b = block(1, 1, 0);
  auto w = load(*b, 2);
  auto hand = hold(*b, 30);
  step(120);
  b->setIsOpenTrack(true);
  step(2);
  EXPECT_EQ(b->txt1->text(), "0mm");
  EXPECT_EQ(b->txt2->text(), "0mm");
  world().removeConstraint(hand);
  hand = hold(*b, 90);  // 60 px more
  step(240);
  EXPECT_EQ(b->txt1->text(), "20mm");
  EXPECT_EQ(b->txt2->text(), "10mm");
  // A rebuild clears the marks and takes new starts 800 ms later.
  b->freshPull();
  EXPECT_FALSE(b->isOpenTrack());
  EXPECT_FALSE(b->txt1->visible());
  step(60);
  EXPECT_TRUE(b->isOpenTrack());
  step(2);
  EXPECT_EQ(b->txt1->text(), "0mm");
  b->setIsOpenTrack(false);
  EXPECT_FALSE(b->txt2->visible());
  world().removeConstraint(hand);
}

}  // namespace

// A fast drag flicks the hidden counterweight at 22,000 units/s: the rope
// snaps taut and yanks the pull hook into its stop. Each end's length turns
// through its anchor within the step, and solved from the step's end the
// rope flung both to the speed cap, 150,000 units off the bench. The rope
// now takes what it needs and gives no body more speed than the flick.
TEST_F(PullCompTest, ACounterweightFlickedAcrossTheBenchIsCaughtByTheRope) {
  for (const Config& c : {Config{1, 1, 0, 2}, Config{1, 1, 1, 3}, Config{1, 0, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.top << " upper, " << c.bottom << " lower, link " << c.link);
    clearBench();
    auto b = block(c.top, c.bottom, c.link, 1435.5, 651);
    step(120);
    auto weight = b->gou2->body();
    const Vec2 flick{-16144, -14681};
    weight->setPosition(weight->position() + Vec2{-114, -98});  // part of a frame's way
    weight->setVelocity(flick);
    for (int i = 0; i < 60; ++i) {
      step();
      for (const auto& part : {b->gou1->body(), weight, b->gouWu->body()}) {
        ASSERT_LT(part->velocity().length(), flick.length()) << "frame " << i;
        ASSERT_LT((part->position() - b->body()->position()).length(), PullPath::kAllLen + 100) << "frame " << i;
      }
    }
  }
}
