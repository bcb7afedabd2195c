// The cart-experiment rubber band and the nail: a band pulls only while
// stretched, the anchors that catch its ends, the nail's host, its band
// count, where a loose band end rests, records and deletion, and a band
// hung on a lever that a bearing fixes.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/joint/QXRubberJoint.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/lever/LeverRule.h"
#include "mech/apparatus/lever/TopRule.h"
#include "mech/apparatus/nail/Nail.h"
#include "mech/apparatus/rubberBand/QxRubberTest.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/hook/LeverHook.h"
#include "mech/apparatus/rubberBand/RubberBand.h"
#include "physics/model/Locale.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::Nail;
using mech::QxRubberTest;
using mech::RubberHock;
using platform::phys::Vec2;

class RubberBandsTest : public mechtest::HangingFixture {
 protected:
  static std::shared_ptr<mech::MechanicsBase> makeBandItem(const std::string& type) {
    if (type == QxRubberTest::kClassName) return QxRubberTest::create();
    if (type == Nail::kClassName) return Nail::create();
    if (type == mech::RubberBand::kClassName) return mech::RubberBand::create();
    return make(type);
  }
  // Puts a band end (and only it) at p, at rest.
  static void moveEnd(RubberHock& end, Vec2 p) {
    end.body()->setPosition(p);
    end.body()->setVelocity({0, 0});
  }
  static void drag(RubberHock& end, const char* phase) {
    mech::DragEvent e(phase);
    end.dispatchEvent(e);
  }
  // A nail in the background high above the floor, its anchor at `anchor`.
  std::shared_ptr<Nail> nailAt(Vec2 anchor) { return put<Nail>(anchor.x, anchor.y + Nail::kAnchorAbove); }
  int bodiesInWorld() { return int(world().bodies().size()); }
};

// The band lies on the floor-level board between a nail and a cart: the
// cart stays put while the ends are closer than 150, and is drawn towards
// the nail while they are farther apart.
TEST_F(RubberBandsTest, PullsTheCartOnlyWhileStretched) {
  for (double gap : {120.0, 300.0}) {
    SCOPED_TRACE(gap);
    board();
    auto cart = car(1100);
    step(20);
    const Vec2 carAnchor = cart->rubberHock()->body()->position();
    auto nail = nailAt(carAnchor + Vec2{gap, 0});
    auto band = put<QxRubberTest>(carAnchor.x, carAnchor.y);
    moveEnd(*band, carAnchor);
    moveEnd(*band->bot(), nail->anchor()->body()->position());
    step(2);
    ASSERT_TRUE(band->inUse());
    ASSERT_TRUE(band->bot()->inUse());
    EXPECT_EQ(nail->anchor()->getNumRubber(), 1);
    const double x0 = cart->body()->position().x;
    step(20);
    const double moved = cart->body()->position().x - x0;
    if (gap < QxRubberTest::kRestLength)
      EXPECT_NEAR(moved, 0, 0.5);
    else
      EXPECT_GT(moved, 20);  // towards the nail
    expectNothingRunsAway();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

// The freed end of a band dragged off a nail is let go; the other end still
// names the nail and is not caught by it until the freed end is caught
// elsewhere.
TEST_F(RubberBandsTest, DraggedEndLeavesTheNailThatStillHoldsTheBandName) {
  // The ends stay closer than the band's rest length, so it never pulls.
  world().setGravity({0, 0});
  auto nail = nailAt({700, 400});
  auto other = nailAt({800, 400});
  auto band = put<QxRubberTest>(700, 400);
  auto first = std::static_pointer_cast<RubberHock>(band);
  auto second = band->bot();
  moveEnd(*second, {750, 460});
  step(2);
  ASSERT_TRUE(first->inUse());
  EXPECT_EQ(second->linkOne(), nail->anchor());

  drag(*first, mech::DragEvent::BEGIN);
  EXPECT_FALSE(first->inUse());
  EXPECT_TRUE(first->bandDragged() && second->bandDragged());
  EXPECT_EQ(first->linkOne(), nullptr);
  EXPECT_EQ(second->linkOne(), nail->anchor());
  moveEnd(*first, {750, 520});
  drag(*first, mech::DragEvent::END);
  EXPECT_FALSE(second->bandDragged());

  moveEnd(*second, {700, 400});
  step(3);
  EXPECT_FALSE(second->inUse()) << "the nail that held the band does not catch its other end";
  moveEnd(*first, {800, 400});
  step(3);
  ASSERT_TRUE(first->inUse());
  moveEnd(*second, {700, 400});
  step(3);
  EXPECT_TRUE(second->inUse());
  EXPECT_EQ(nail->anchor()->getNumRubber(), 1);
  EXPECT_EQ(other->anchor()->getNumRubber(), 1);
}

// Where the nail goes in: the background on empty bench space, the board
// when dropped on one (it then moves with the board).
TEST_F(RubberBandsTest, NailGoesIntoTheBodyUnderIt) {
  auto b = board();
  step(20);
  auto inAir = put<Nail>(600, 600);
  auto onBoard = put<Nail>(1100, kBoardY + 10);
  step();
  EXPECT_EQ(inAir->host(), world().staticBody());
  EXPECT_EQ(onBoard->host(), b->body());
  const Vec2 before = inAir->body()->position(), offset = onBoard->body()->position() - b->body()->position();
  b->body()->setPosition(b->body()->position() + Vec2{-200, 0});
  step(10);
  EXPECT_NEAR((inAir->body()->position() - before).length(), 0, 0.5);
  EXPECT_NEAR((onBoard->body()->position() - b->body()->position() - offset).length(), 0, 1);

  // Lifted, it lets go; set down in the air, it goes into the background.
  onBoard->onDragBegin();
  EXPECT_EQ(onBoard->host(), nullptr);
  EXPECT_TRUE(onBoard->sensorEnabled());
  onBoard->body()->setPosition({1500, 500});
  onBoard->onDragEnd();
  EXPECT_EQ(onBoard->host(), world().staticBody());
  EXPECT_FALSE(onBoard->sensorEnabled());
  expectNothingRunsAway();
}

// The label counts the bands the anchor holds and hides at none; a deleted
// band leaves the count from the next frame on.
TEST_F(RubberBandsTest, NailCountsItsBands) {
  world().setGravity({0, 0});
  auto nail = nailAt({800, 400});
  step();
  EXPECT_FALSE(nail->countLabel()->visible());
  auto one = put<QxRubberTest>(800, 400);
  auto two = put<QxRubberTest>(800, 400);
  step(2);
  auto& locale = physics::Locale::getInstance();
  EXPECT_TRUE(nail->countLabel()->visible());
  EXPECT_EQ(nail->countLabel()->text(), locale.formatted("nail_band_count", {"2"}));
  one->parent()->removeFromParent();
  step();
  EXPECT_EQ(nail->countLabel()->text(), locale.formatted("nail_band_count", {"1"}));
  two->parent()->removeFromParent();
  step();
  EXPECT_FALSE(nail->countLabel()->visible());
}

// A loose band end passes through carts and other bodies but rests on
// boards and the floor.
TEST_F(RubberBandsTest, LooseEndRestsOnlyOnBoardsAndTheFloor) {
  auto b = board();
  auto cart = car(1300);
  step(60);
  const Vec2 cart0 = cart->body()->position();
  auto overCart = put<QxRubberTest>(1300, cart0.y - 60);
  auto overBoard = put<QxRubberTest>(800, kBoardY - 80);
  moveEnd(*overCart->bot(), {1400, cart0.y - 60});
  step(90);
  const double boardTop = b->body()->localPointToWorld({0, -3}).y;
  for (auto& end : {std::static_pointer_cast<RubberHock>(overBoard), overBoard->bot()})
    EXPECT_NEAR(end->body()->position().y, boardTop - RubberHock::kSize / 2, 2);
  // The end over the cart fell through it onto the board below.
  EXPECT_GT(overCart->body()->position().y, cart0.y);
  EXPECT_NEAR((cart->body()->position() - cart0).length(), 0, 1);
  expectNothingRunsAway();
}

// Save, reopen and save again give equal records; the band comes back
// straight (second end 150 to the right) and the nail goes in again.
TEST_F(RubberBandsTest, RecordsRoundTrip) {
  world().setGravity({0, 0});
  auto band = put<QxRubberTest>(500, 300);
  auto nail = put<Nail>(900, 300);
  moveEnd(*band->bot(), {600, 380});
  step();
  auto saved = records();
  auto items = rebuild(saved, makeBandItem);
  ASSERT_EQ(items.size(), 2u);
  auto again = std::dynamic_pointer_cast<QxRubberTest>(items[0]);
  ASSERT_TRUE(again && again->bot());
  EXPECT_NEAR((again->bot()->body()->position() - again->body()->position()).x, QxRubberTest::kRestLength, 1e-6);
  EXPECT_NEAR(again->joint()->springLength, QxRubberTest::kRestLength, 1);
  step();
  EXPECT_EQ(std::dynamic_pointer_cast<Nail>(items[1])->host(), world().staticBody());
  auto resaved = records();
  ASSERT_EQ(resaved.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(resaved[i], saved[i]) << i;
}

// The segmented band settles with its centres 40 apart; restored, it keeps
// its four segments' places and its hooks' connections; a record with bad
// segment places lays the band out straight.
TEST_F(RubberBandsTest, SegmentedBandKeepsItsShapeAndHooks) {
  auto scale = zeroedScale(1024, 300);
  auto band = put<mech::RubberBand>(1024, 900);
  step(60);
  auto segs = band->segments();
  ASSERT_EQ(segs.size(), 4u);
  for (size_t i = 1; i < segs.size(); ++i) EXPECT_NEAR((segs[i]->position() - segs[i - 1]->position()).length(), 40, 2);
  // The head hook onto the scale's hook: the band hangs from it.
  hangFrom(*scale->gou, *band, *band->headGou(), 0);
  step(120);
  ASSERT_TRUE(band->headGou()->isUseing);
  expectNothingRunsAway();
  auto saved = records();
  auto items = rebuild(saved, makeBandItem);
  auto again = std::dynamic_pointer_cast<mech::RubberBand>(items.at(1));
  ASSERT_TRUE(again);
  auto restored = again->segments();
  ASSERT_EQ(restored.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const auto& p = saved[1]["bodyarr"][i]["p"];
    EXPECT_NEAR(restored[i]->position().x, p["x"].toNumber(), 1e-6) << i;
    EXPECT_NEAR(restored[i]->position().y, p["y"].toNumber(), 1e-6) << i;
  }
  EXPECT_TRUE(again->headGou()->isUseing);
  step(30);
  expectNothingRunsAway();

  auto bad = saved[1];
  bad["bodyarr"][2]["p"]["x"] = std::nan("");
  bad["bodyarr"].push(bad["bodyarr"][0]);
  auto straight = std::dynamic_pointer_cast<mech::RubberBand>(rebuild({bad}, makeBandItem).at(0));
  ASSERT_TRUE(straight);
  const auto s = straight->segments();
  EXPECT_NEAR(s[3]->position().x - s[0]->position().x, 60, 1e-6);
}

// Deleting a band or a nail takes every body, joint and listener with it.
TEST_F(RubberBandsTest, DeleteTakesEverythingOut) {
  const int bodies0 = bodiesInWorld();
  const size_t constraints0 = world().constraints().size();
  auto band = put<QxRubberTest>(500, 300);
  auto nail = put<Nail>(900, 300);
  auto strip = put<mech::RubberBand>(900, 600);
  step();
  EXPECT_EQ(bodiesInWorld(), bodies0 + 10);
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step();
  EXPECT_EQ(bodiesInWorld(), bodies0);
  EXPECT_EQ(world().constraints().size(), constraints0);
}

// A band hung by its last hook on the end hook of a tilted lever whose beam
// a bearing pins to the bench besides its own pivot: the beam cannot turn,
// and the band hangs and swings from the hook. (The beam's pins hold one
// freedom twice; the joints' position pass once threw the band millions of
// units away in its first steps on the hook.)
TEST_F(RubberBandsTest, BandHungOnALeverFixedByABearingHangsFromItsHook) {
  auto lever = put<mech::LeverRule>(1578, 815);
  step(2);
  auto beam = lever->rule->body();
  beam->setRotation(-0.2929447896385698);
  step(30);
  // As the bearing tool pins a body to the bench where it is tapped.
  const Vec2 at = beam->localPointToWorld({-182.2, 0});
  world().addConstraint(platform::phys::PivotJoint::create(world().staticBody(), beam, at, beam->worldPointToLocal(at)));
  step(10);
  auto band = put<mech::RubberBand>(1184, 628);
  step(2);
  auto& hook = *lever->hookAry.front();
  hangFrom(hook, *band, *band->lastGou(), 0);
  double fastest = 0;
  for (int i = 0; i < 120; ++i) {
    step();
    for (auto& b : band->allBody()) fastest = std::max(fastest, b->velocity().length());
  }
  ASSERT_TRUE(band->lastGou()->isUseing);
  EXPECT_LT((band->lastGou()->body()->position() - hook.body()->position()).length(), 2);
  EXPECT_LT(fastest, 3000);
  expectNothingRunsAway();
}

}  // namespace

// A band hung by its last hook, the head hook free below: the head hook's
// x axis carries the line that holds the last hook, so its turn follows the
// band. A swing must neither spin it up nor fling the band.
TEST_F(RubberBandsTest, BandHungByItsLastHookStaysCalmWhenSwung) {
  auto scale = zeroedScale(1024, 300);
  auto band = put<mech::RubberBand>(1024, 900);
  step(30);
  hangFrom(*scale->gou, *band, *band->lastGou(), 0);
  step(60);
  ASSERT_TRUE(band->lastGou()->isUseing);
  for (auto& b : band->allBody())
    if (b) b->setVelocity(b->velocity() + Vec2{1500, 0});
  double fastest = 0, spin = 0;
  for (int i = 0; i < 600; ++i) {
    step();
    for (auto& b : band->allBody()) {
      if (!b) continue;
      fastest = std::max(fastest, b->velocity().length());
      spin = std::max(spin, std::abs(b->angularVel()));
    }
  }
  EXPECT_LT(fastest, 3000);
  EXPECT_LT(spin, 100);
  expectNothingRunsAway();
}

// A hooked weight with a band on its bottom hook, let go above the floor
// or thrown up and sideways as a drag flings it: they fall and the band
// comes to lie on the floor, and nothing may move faster than the throw
// and a fall from the bench's top (about 2,400 units/s) allow.
class HookedWeightWithABand : public RubberBandsTest {
 protected:
  // The fastest any body of the pair moves over 10 s after the throw.
  double fastestAfterThrow(Vec2 throwAt) {
    auto weight = put<mech::Hockcode>(1024, 700);
    auto band = put<mech::RubberBand>(1024, 1000);
    step(30);
    hangFrom(*weight->bottom, *band, *band->lastGou(), 0);
    step(30);
    EXPECT_TRUE(band->lastGou()->isUseing);
    auto all = band->allBody();
    for (auto& b : weight->allBody()) all.push_back(b);
    for (auto& b : all)
      if (b) b->setVelocity(b->velocity() + throwAt);
    double fastest = 0;
    for (int i = 0; i < 600; ++i) {
      step();
      for (auto& b : all)
        if (b) fastest = std::max(fastest, b->velocity().length());
    }
    return fastest;
  }
};

TEST_F(HookedWeightWithABand, LetGoItFallsNoFasterThanAFall) { EXPECT_LT(fastestAfterThrow({0, 0}), 2500); }

// Thrown up and sideways at `speed` (units/s), the pair moves no faster than
// the throw and a fall from the top of the bench. It once reached the speed
// cap: the contacts pushed twice what they held in the step after one half
// as long (the band pressed into the floor under the weight), and the rows
// of the band's free head hook, aimed at the step's end, wound it up by
// whole turns a step.
class ThrownHookedWeight : public HookedWeightWithABand, public testing::WithParamInterface<double> {};

TEST_P(ThrownHookedWeight, FliesNoFasterThanTheThrowAndAFall) {
  const double speed = GetParam();
  EXPECT_LT(fastestAfterThrow({speed / std::sqrt(2.0), -speed / std::sqrt(2.0)}), speed + 2500);
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrownHookedWeight, testing::Values(2800, 4217, 7050, 10592, 11300));
