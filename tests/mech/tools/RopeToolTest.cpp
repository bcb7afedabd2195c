// Ropes laid with the rope tool on the real bench: the links along the
// finger's path, the ties at both ends, the filters that keep links out of
// each other and out of the tied bodies, how a rope hangs, and its undo step.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/joint/Collision.h"
#include "mech/joint/JointView.h"
#include "mech/joint/RopeJointView.h"
#include "mech/tools/BenchToolFixture.h"
#include "mech/util/RopeUtil.h"
#include "mech/body/Platform.h"
#include "mech/body/RopeNode.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"

using namespace mechtest;
using platform::phys::Vec2;

namespace {

class RopeToolTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    mech::RopeNode::registerClass();
    tool("rope");
  }
  std::vector<std::shared_ptr<mech::RopeNode>> links() const {
    std::vector<std::shared_ptr<mech::RopeNode>> out;
    for (auto& i : items())
      if (auto l = std::dynamic_pointer_cast<mech::RopeNode>(i)) out.push_back(l);
    return out;
  }
  // The rope pins of the world, in the order they were made.
  std::vector<std::shared_ptr<platform::phys::Constraint>> ropePins() {
    std::vector<std::shared_ptr<platform::phys::Constraint>> out;
    for (auto& c : world().constraints())
      if (std::dynamic_pointer_cast<mech::RopeJointView>(
              c->userData().viewAs<platform::display::DisplayObject>()))
        out.push_back(c);
    return out;
  }
  // A straight drag in steps of 10 px.
  void drag(Vec2 from, Vec2 to) {
    using platform::display::TouchPhase;
    touch(1, TouchPhase::Began, from.x, from.y);
    const int steps = int(std::ceil(distance(from, to) / 10));
    for (int i = 1; i <= steps; ++i) {
      const Vec2 p = from + (to - from) * (double(i) / steps);
      touch(1, TouchPhase::Moved, p.x, p.y);
    }
    touch(1, TouchPhase::Ended, to.x, to.y);
  }
  static bool hasFilter(const std::shared_ptr<platform::phys::Body>& b, std::uint32_t group) {
    for (auto& s : b->shapes())
      if (s->filter().collisionGroup != group) return false;
    return !b->shapes().empty();
  }
  bool collide(const platform::phys::Body& a, const platform::phys::Body& b) {
    const auto& fa = a.shapes().front()->filter();
    const auto& fb = b.shapes().front()->filter();
    return (fa.collisionGroup & fb.collisionMask) && (fb.collisionGroup & fa.collisionMask);
  }
};

}  // namespace

TEST_F(RopeToolTest, AShortDragLaysNothingAndTheStartBodyKeepsTheConnectFilter) {
  auto b = box(500, 500);
  drag({500, 500}, {540, 500});
  EXPECT_TRUE(links().empty());
  EXPECT_TRUE(ropePins().empty());
  EXPECT_TRUE(hasFilter(b->body(), mech::Collision::ROPE_CONNECT));
}

TEST_F(RopeToolTest, LinksAreLaidEvery42AndAHalfPxAlongTheDrag) {
  using platform::display::TouchPhase;
  touch(1, TouchPhase::Began, 300, 300);
  touch(1, TouchPhase::Moved, 400, 300);  // one move of 100 px
  auto laid = links();
  ASSERT_EQ(laid.size(), 2u);
  // Centres halfway along each link, in whole px taken downward.
  EXPECT_EQ(laid[0]->body()->position(), (Vec2{321, 300}));
  EXPECT_EQ(laid[1]->body()->position(), (Vec2{363, 300}));
  // While drawn, the links stand still and touch nothing.
  for (auto& l : laid) {
    EXPECT_FALSE(l->body()->allowMovement());
    EXPECT_TRUE(l->body()->shapes().front()->sensorEnabled());
    EXPECT_NEAR(l->body()->rotation(), M_PI, 1e-9) << "turned to point from the finger back to the start";
  }
  auto pins = ropePins();
  ASSERT_EQ(pins.size(), 2u);
  auto* first = dynamic_cast<platform::phys::PivotJoint*>(pins[0].get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bodies()[1], world().staticBody()) << "a rope begun in empty space hangs from there";
  EXPECT_NEAR(distance(first->bodies()[0]->localPointToWorld(first->anchor1), Vec2{300, 300}), 0, 1e-9);
  auto* second = dynamic_cast<platform::phys::PivotJoint*>(pins[1].get());
  EXPECT_NEAR(distance(second->bodies()[0]->localPointToWorld(second->anchor1), Vec2{342.5, 300}), 0, 1e-9);
  touch(1, TouchPhase::Ended, 400, 300);
  // The chain ends at 385, 15 px short of the finger: its last link is free.
  EXPECT_EQ(ropePins().size(), 2u);
  for (auto& l : laid) {
    EXPECT_TRUE(l->body()->allowMovement());
    EXPECT_FALSE(l->body()->shapes().front()->sensorEnabled());
  }
}

TEST_F(RopeToolTest, TheRopeIsTiedAtItsEnds) {
  struct Case {
    const char* name;
    bool startOnBox, endOnBox;
    // What the last pin ties the last link to: a box, the world, or nothing more.
    enum { Box, World, Free } end;
  } cases[] = {
      {"body to empty space", true, false, Case::World},
      {"empty space to body", false, true, Case::Box},
      {"empty space to empty space", false, false, Case::Free},
      {"body to body", true, true, Case::Box},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore(platform::core::Value::array());
    std::shared_ptr<mech::Box> a, b;
    if (c.startOnBox) a = box(400, 400, 60, 60);
    if (c.endOnBox) b = box(700, 400, 60, 60);
    drag({400, 400}, {700, 400});  // 300 px: 7 links, the chain ends at 697.5
    auto laid = links();
    ASSERT_EQ(laid.size(), 7u);
    auto pins = ropePins();
    const size_t expected = c.end == Case::Free ? 7 : 8;
    ASSERT_EQ(pins.size(), expected);
    auto* firstPin = pins.front().get();
    EXPECT_EQ(firstPin->bodies()[1], c.startOnBox ? a->body() : world().staticBody());
    if (c.end != Case::Free) {
      auto* last = pins.back().get();
      EXPECT_EQ(last->bodies()[0], laid.back()->body());
      EXPECT_EQ(last->bodies()[1], c.end == Case::Box ? b->body() : world().staticBody());
    }
    if (a) {
      EXPECT_TRUE(hasFilter(a->body(), mech::Collision::ROPE_CONNECT));
    }
    if (b) {
      EXPECT_TRUE(hasFilter(b->body(), mech::Collision::ROPE_CONNECT));
    }
    // Links pass through each other and through the tied bodies, but meet the walls.
    for (auto& l : laid) {
      EXPECT_FALSE(collide(*l->body(), *laid.front()->body()));
      if (a) {
        EXPECT_FALSE(collide(*l->body(), *a->body()));
      }
      if (b) {
        EXPECT_FALSE(collide(*l->body(), *b->body()));
      }
      EXPECT_TRUE(collide(*l->body(), *engine().walls().front()->body()));
    }
  }
}

TEST_F(RopeToolTest, ARopeHangsWithTheMassOfItsLinksAndSwings) {
  drag({500, 300}, {800, 300});  // from a fixed point, the far end free
  auto laid = links();
  ASSERT_EQ(laid.size(), 7u);
  // Rope material: density 10, so a 50 px link weighs its area × 10 × 0.001 g.
  auto& shape = *laid[0]->body()->shapes().front();
  EXPECT_NEAR(laid[0]->body()->mass(), shape.area() * 10 * 0.001, 1e-9);
  EXPECT_NEAR(shape.area(), 50 * 7, 1.0) << "50 px long, 7 px thick";
  const double startX = laid.back()->body()->position().x;
  double lowest = 0, leftmost = startX, fastest = 0, farthest = 0;
  for (int i = 0; i < 600; ++i) {
    frame();
    const Vec2 end = laid.back()->body()->position();
    lowest = std::max(lowest, end.y);
    leftmost = std::min(leftmost, end.x);
    farthest = std::max(farthest, distance(end, Vec2{500, 300}));
    if (i >= 240)
      for (auto& l : laid) fastest = std::max(fastest, std::abs(l->body()->angularVel()));
  }
  // It falls about its fixed point, swings through below it, and keeps
  // swinging as a chain: no link spins up, the chain never stretches.
  EXPECT_GT(lowest, 500);
  EXPECT_LT(leftmost, 600);
  EXPECT_LT(fastest, 40) << "rad/s";
  EXPECT_LT(farthest, 7 * mech::RopeUtil::STEP);
  auto* pin = dynamic_cast<platform::phys::PivotJoint*>(ropePins().front().get());
  EXPECT_NEAR(distance(pin->bodies()[0]->localPointToWorld(pin->anchor1), Vec2{500, 300}), 0, 1.0)
      << "the first link stays on its fixed point";
}

TEST_F(RopeToolTest, OnlyTheEndPinsOfARopeMayBeMovedAlone) {
  auto a = box(400, 400, 60, 60);
  drag({400, 400}, {600, 400});
  frame();
  auto pins = ropePins();
  ASSERT_GE(pins.size(), 3u);
  for (size_t i = 0; i < pins.size(); ++i) {
    auto view = std::dynamic_pointer_cast<mech::JointView>(
        pins[i]->userData().viewAs<platform::display::DisplayObject>());
    const bool end = i == 0 || i == pins.size() - 1;
    EXPECT_EQ(view->allowMove(), end) << "pin " << i;
  }
}

TEST_F(RopeToolTest, TheRopeIsOneUndoStepAndComesBackWithItsTies) {
  auto a = box(400, 400, 60, 60);
  auto b = box(700, 400, 60, 60);
  const size_t before = log->snapshots.size();
  drag({400, 400}, {700, 400});
  ASSERT_EQ(log->snapshots.size(), before + 1) << "the bench's touch-end snapshot alone";
  const auto saved = log->snapshots.back();
  restore(platform::core::Value::array());
  restore(saved);
  frame();
  EXPECT_EQ(links().size(), 7u);
  EXPECT_EQ(ropePins().size(), 8u);
  auto boxes = items();
  int tied = 0;
  for (auto& i : boxes)
    if (!std::dynamic_pointer_cast<mech::RopeNode>(i) && !std::dynamic_pointer_cast<mech::JointView>(i)) {
      EXPECT_TRUE(hasFilter(i->body(), mech::Collision::ROPE_CONNECT));
      ++tied;
    }
  EXPECT_EQ(tied, 2);
  for (auto& l : links()) EXPECT_TRUE(hasFilter(l->body(), mech::Collision::ROPE));
}
