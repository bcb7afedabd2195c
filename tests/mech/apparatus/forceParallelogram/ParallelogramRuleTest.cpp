// The force-parallelogram board: its band held by ring hook 0, scales on
// hooks 1 and 2 read and drawn to scale with their resultant, a hook that is
// not a scale's taking no reading, arrows cut at the board's edge, two
// boards drawing together, records, and delete.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "mech/support/HangingFixture.h"
#include "mech/apparatus/forceParallelogram/Ring.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/forceParallelogram/BandEndHook.h"
#include "mech/apparatus/forceParallelogram/ParallelogramRule.h"
#include "platform/phys/World.h"
#include "utils/UIDUtil.h"

namespace {

using mech::ParallelogramRule;
using mech::SpringTension;
using platform::phys::Vec2;

class ParallelogramRuleTest : public mechtest::HangingFixture {
 protected:
  static std::shared_ptr<mech::MechanicsBase> makeItem(const std::string& type) {
    if (type == ParallelogramRule::kClassName) return ParallelogramRule::create();
    return make(type);
  }
  std::shared_ptr<ParallelogramRule> board(Vec2 at = {1024, 700}) {
    auto b = ParallelogramRule::create();
    mechtest::BenchDouble::put(b, at.x, at.y);
    return b;
  }
  // Joins two hooks as a restored record names them.
  static void join(mech::HockBase& a, mech::HockBase& b) {
    for (auto* h : {&a, &b})
      utils::UIDUtil::bind(h->ID, std::dynamic_pointer_cast<utils::IIdentified>(h->shared_from_this()));
    auto r = a.getData();
    r["body1ID"] = a.ID;
    r["body2ID"] = b.ID;
    a.setData(r);
  }
  static Vec2 ringAt(const ParallelogramRule& b) { return b.ring()->body()->position(); }
  // A scale whose hook holds ring hook `index`, its body `d` from the ring,
  // showing `newtons`. The board is updated at once, with no world step in
  // between that would move the scale or let it read again.
  std::shared_ptr<SpringTension> pullOn(ParallelogramRule& b, int index, Vec2 d, double newtons) {
    auto s = put<SpringTension>(200, 300);
    for (auto& body : s->allBody()) body->setPosition(ringAt(b) + d);
    join(*s->gou, *b.ring()->getHock(index));
    EXPECT_EQ(b.ring()->getHock(index)->bind.lock(), std::static_pointer_cast<mech::HockBase>(s->gou));
    s->force = newtons;
    return s;
  }
  static std::string text(const ParallelogramRule& b, int i) { return b.txt(i)->text(); }
  static Vec2 inBoard(const ParallelogramRule& b, Vec2 world) { return b.body()->worldPointToLocal(world); }
};

// The band's hook is held by ring hook 0 from the start, hooks 1 and 2 are
// free; the ring settles under the nail on its soft band (a few px past
// its 50 px under the ring's weight) and stays there.
TEST_F(ParallelogramRuleTest, RingHangsOnTheBandByHookZero) {
  auto b = board();
  ASSERT_TRUE(b->ring() && b->gou());
  EXPECT_EQ(b->ring()->gouNum(), 3);
  EXPECT_EQ(b->ring()->getHock(0)->bind.lock(), std::static_pointer_cast<mech::HockBase>(b->gou()));
  step(120);
  EXPECT_EQ(b->ring()->getHock(0)->bind.lock(), std::static_pointer_cast<mech::HockBase>(b->gou()));
  EXPECT_FALSE(b->ring()->getHock(1)->bind.lock());
  EXPECT_FALSE(b->ring()->getHock(2)->bind.lock());
  const Vec2 ring = inBoard(*b, ringAt(*b));
  EXPECT_NEAR(ring.x, 0, 1);
  EXPECT_GT(ring.y, ParallelogramRule::kNail.y + ParallelogramRule::kBandMin - 1);
  EXPECT_LT(ring.y, ParallelogramRule::kNail.y + ParallelogramRule::kBandMax + 10);
  EXPECT_FALSE(b->data1().add || b->data2().add || b->data3().add);
  expectNothingRunsAway();
}

// Two scales at right angles showing 3 N and 4 N: arrows of 300 and 400 px,
// the resultant 500 px labelled F'(5.00N), "O" on the ring's centre. Taken
// off, the arrows keep their last values.
TEST_F(ParallelogramRuleTest, TwoScalesAtRightAnglesGiveFivePointZeroZero) {
  auto b = board();
  step(60);
  auto s1 = pullOn(*b, 1, {200, 0}, 3);
  auto s2 = pullOn(*b, 2, {0, 200}, 4);
  b->update();
  const Vec2 o = inBoard(*b, ringAt(*b));
  EXPECT_NEAR((b->data1().end - o).length(), 300, 1e-6);
  EXPECT_NEAR((b->data2().end - o).length(), 400, 1e-6);
  EXPECT_NEAR(b->data1().u.dot(b->data2().u), 0, 1e-9);
  const Vec2 c = mech::ParallelogramReading::resultantTip(b->data1(), b->data2());
  EXPECT_NEAR((c - o).length(), 500, 1e-6);
  EXPECT_EQ(text(*b, 1), "F1(3N)");
  EXPECT_EQ(text(*b, 2), "F2(4N)");
  EXPECT_EQ(text(*b, 5), "F'(5.00N)");
  std::printf("board: F1 %s, F2 %s, %s, |C-O| = %.3f px\n", text(*b, 1).c_str(), text(*b, 2).c_str(),
              text(*b, 5).c_str(), (c - o).length());
  EXPECT_TRUE(b->txt(4)->visible());
  EXPECT_NEAR(b->txt(4)->x(), o.x, 1e-9);
  EXPECT_NEAR(b->txt(4)->y(), o.y, 1e-9);
  // F' hangs just beyond the resultant's tip, along the resultant.
  const Vec2 fLabel{b->txt(5)->x(), b->txt(5)->y()};
  EXPECT_GT((fLabel - c).dot(c - o), 0);
  EXPECT_LT((fLabel - c).length(), 80);
  // The red arrow, the dashed side and the blue resultant are on the layer.
  const auto& g = b->lines()->graphics();
  EXPECT_TRUE(g.contains({o.x + 150, o.y}));
  EXPECT_TRUE(g.contains({(o.x + c.x) / 2, (o.y + c.y) / 2}));
  EXPECT_FALSE(b->data3().add);

  s1->gou->unlockJoint0();
  s2->gou->unlockJoint0();
  b->update();
  EXPECT_EQ(text(*b, 5), "F'(5.00N)");
  EXPECT_TRUE(b->lines()->graphics().contains({o.x + 150, o.y}));
}

// One scale on hook 1 or on hook 2 gives F; one pulling 6 N to the right
// from the middle runs past the board and is cut at its edge.
TEST_F(ParallelogramRuleTest, OneScaleGivesFCutAtTheBoardsEdge) {
  struct Case {
    int hook;
    double newtons;
    const char* label;
    double reach;
  };
  for (auto c : {Case{1, 3.5, "F(3.5N)", 350}, Case{2, 2.25, "F(2.25N)", 225}, Case{1, 6, "F(6N)", 450}}) {
    SCOPED_TRACE(c.label);
    auto b = board();
    step(30);
    auto s = pullOn(*b, c.hook, {300, 0}, c.newtons);
    b->update();
    ASSERT_TRUE(b->data3().add);
    EXPECT_FALSE(b->data1().add);
    EXPECT_EQ(text(*b, 3), c.label);
    const Vec2 o = inBoard(*b, ringAt(*b));
    EXPECT_NEAR(b->data3().end.x - o.x, 100 * c.newtons, 1e-6);
    const auto bounds = b->lines()->graphics().bounds();
    EXPECT_NEAR(bounds.x + bounds.width, std::min(o.x + c.reach, 450.0), 3);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

// A scale on hook 1 with any other hook on hook 2 takes no reading.
TEST_F(ParallelogramRuleTest, AHookThatIsNotAScalesTakesNoReading) {
  auto b = board();
  step(30);
  auto weight = put<mech::Hockcode>(400, 300);
  pullOn(*b, 1, {200, 0}, 3);
  std::shared_ptr<mech::HockBase> other = weight->top;
  ASSERT_TRUE(other);
  join(*other, *b->ring()->getHock(2));
  ASSERT_TRUE(b->ring()->getHock(2)->bind.lock());
  b->update();
  EXPECT_FALSE(b->data1().add || b->data2().add || b->data3().add);
  EXPECT_EQ(b->lines()->graphics().meshes().size() + b->lines()->graphics().openLine().size(), 0u);
}

// Each board draws on its own layer: with two boards both drawings stay.
TEST_F(ParallelogramRuleTest, TwoBoardsBothShowTheirArrows) {
  auto a = board({600, 700});
  auto b = board({1500, 700});
  step(30);
  pullOn(*a, 1, {200, 0}, 2);
  pullOn(*b, 2, {-200, 0}, 3);
  a->update();
  b->update();
  const Vec2 oa = inBoard(*a, ringAt(*a)), ob = inBoard(*b, ringAt(*b));
  EXPECT_TRUE(a->lines()->graphics().contains({oa.x + 100, oa.y}));
  EXPECT_TRUE(b->lines()->graphics().contains({ob.x - 150, ob.y}));
}

// A board saves only the base record; rebuilt, it saves the same and has
// its band on ring hook 0 again; deleted, it leaves no body behind.
TEST_F(ParallelogramRuleTest, RecordRoundTripAndDelete) {
  const auto before = world().bodies().size(), joints = world().constraints().size();
  board();
  step(30);
  auto saved = records();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["classType"].asString(), ParallelogramRule::kClassName);
  auto items = rebuild(saved, makeItem);
  ASSERT_EQ(items.size(), 1u);
  auto again = std::dynamic_pointer_cast<ParallelogramRule>(items[0]);
  ASSERT_TRUE(again && again->ring());
  EXPECT_EQ(again->ring()->getHock(0)->bind.lock(), std::static_pointer_cast<mech::HockBase>(again->gou()));
  EXPECT_EQ(records(), saved);
  step(60);
  expectNothingRunsAway();
  // On the bench the arrows and labels lie above every apparatus (the
  // scales that pull would hide them), and leave with the board.
  auto front = again->lines()->parent();
  ASSERT_TRUE(front && front->parent());
  EXPECT_EQ(front->parent(), physics::PhysicsBridge::getContainerView().get());
  EXPECT_GT(front->parent()->getChildIndex(front),
            front->parent()->getChildIndex(physics::PhysicsBridge::getEquipmentShellConatiner().get()));
  EXPECT_EQ(again->txt(3)->parent(), front);
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  EXPECT_FALSE(front->parent()) << "the layer leaves with the board";
  step();
  EXPECT_EQ(world().bodies().size(), before);
  EXPECT_EQ(world().constraints().size(), joints);
}

// Two scales pulling little, at angles where the labels would meet at the
// ring, and one reading below zero: every label stands clear of every other
// and of "O", each beyond its own arrow's tip, and no label shows a minus
// sign (the arrow already points the way the force acts).
TEST_F(ParallelogramRuleTest, LabelsStandApartBeyondTheirArrowsAndShowMagnitudes) {
  struct Case {
    Vec2 d1, d2;
    double f1, f2;
  } cases[] = {
      {{200, 0}, {0, 200}, 0.3, 0.4},       // right angle, short arrows
      {{200, 20}, {200, -20}, 0.5, 0.5},    // nearly together
      {{200, 0}, {-200, 0}, 0.2, 0.25},     // opposite: a tiny resultant at the ring
      {{150, 150}, {-150, 150}, 0.4, -0.09},  // a scale reading below its zero
      {{0, 200}, {10, 200}, 1.0, 1.2},      // the same way: labels at one place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.f1 << " / " << c.f2);
    auto b = board();
    step(30);
    pullOn(*b, 1, c.d1, c.f1);
    pullOn(*b, 2, c.d2, c.f2);
    b->update();
    std::vector<platform::display::Rectangle> boxes;
    for (int i : {1, 2, 4, 5}) {
      const auto& t = b->txt(i);
      if (!t->visible() || t->text().empty()) continue;
      EXPECT_EQ(t->text().find('-'), std::string::npos) << t->text();
      boxes.push_back(t->getBounds(t->parent()));
    }
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const auto &p = boxes[i], &q = boxes[j];
        const bool apart = p.x + p.width <= q.x + 1e-6 || q.x + q.width <= p.x + 1e-6 ||
                           p.y + p.height <= q.y + 1e-6 || q.y + q.height <= p.y + 1e-6;
        EXPECT_TRUE(apart) << b->txt(int(i + 1))->text() << " over another";
      }
    // The sign: F2's arrow for a reading below zero points away from its scale.
    const Vec2 o = inBoard(*b, ringAt(*b));
    if (c.f2 < 0) EXPECT_LT((b->data2().end - o).dot(c.d2), 0);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

}  // namespace
