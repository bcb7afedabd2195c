/*
 * Checks the helpers beneath the joint commands: finding the bodies and anchors under a point,
 * re-binding an existing joint there, the presets of the joint factories, the vector maths and the
 * rope collision filters. The point queries work on bodies put on the bench, where the order of
 * adding decides which one lies on top and so becomes the second body. Re-binding uses the same
 * kind of query but accepts less, and a refusal leaves the joint as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "interfaces/IJoint.h"
#include "mech/joint/Collision.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/LDMath.h"
#include "mech/tools/ToolFixture.h"
#include "mech/body/Circle.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using mech::JointUtil;
using platform::phys::Vec2;

namespace {
class JointUtilTest : public ToolFixture {};

// A joint view: a sensor the point query passes over.
class JointMark : public mech::MechanicsBase, public interfaces::IJoint {
 public:
  static std::shared_ptr<JointMark> create() {
    auto mark = std::shared_ptr<JointMark>(new JointMark());
    return mark;
  }
  bool sensorEnabled() const override { return true; }
  // Ignores its argument, so nothing done to the mark on the bench can stop it from being a
  // sensor.
  void setSensorEnabled(bool) override {}
};
}  // namespace

TEST_F(JointUtilTest, PointQueries) {
  // The size is given because the points depend on it: this box covers 400 to 600 on both axes.
  auto a = benchBox(500, 500, 200, 200);
  // One body: pinned to the world, the world anchor being the point itself.
  auto one = JointUtil::getJointProUnderPoint({450, 480});
  ASSERT_TRUE(one);
  EXPECT_EQ(one->body1, world().staticBody());
  EXPECT_EQ(one->body2, a->body());
  EXPECT_EQ(*one->anchor1, (Vec2{450, 480}));
  // Local to the box: 450 - 500 = -50 and 480 - 500 = -20.
  EXPECT_EQ(*one->anchor2, (Vec2{-50, -20}));
  // A joint view over it changes nothing.
  auto mark = JointMark::create();
  BenchDouble::put(mark, 450, 480);
  auto withMark = JointUtil::getJointProUnderPoint({450, 480});
  ASSERT_TRUE(withMark);
  EXPECT_EQ(withMark->body2, a->body());
  // Two bodies: the upper one is body2.
  auto b = benchBox(600, 500, 200, 200);
  auto two = JointUtil::getJointProUnderPoint({550, 500});
  ASSERT_TRUE(two);
  EXPECT_EQ(two->body2, b->body());
  EXPECT_EQ(two->body1, a->body());
  EXPECT_EQ(*two->anchor1, (Vec2{50, 0}));
  EXPECT_EQ(*two->anchor2, (Vec2{-50, 0}));
  // Nothing: null, and a re-bind refuses.
  EXPECT_FALSE(JointUtil::getJointProUnderPoint({1500, 200}));
  auto pivot = JointUtil::createPivotJoint(world().staticBody(), a->body(), {500, 500}, {0, 0});
  EXPECT_FALSE(JointUtil::updateJointUnderPoint(*pivot, {1500, 200}));
  // The refused call must not have touched the joint; the accepted one below replaces both of its
  // bodies.
  EXPECT_EQ(pivot->bodies()[1], a->body());
  EXPECT_TRUE(JointUtil::updateJointUnderPoint(*pivot, {550, 500}));
  EXPECT_EQ(pivot->bodies()[0], a->body());
  EXPECT_EQ(pivot->bodies()[1], b->body());
}

TEST_F(JointUtilTest, TwoStaticBodiesAreFoundButNotRebound) {
  // Static bodies are good enough for the query but not for a re-bind, which needs something that
  // can move.
  auto a = mechtest::Item::box(300, 300, 100, 100, platform::phys::BodyType::Static);
  auto b = mechtest::Item::box(320, 300, 100, 100, platform::phys::BodyType::Static);
  add(a);
  add(b);
  auto vo = JointUtil::getJointProUnderPoint({310, 300});
  ASSERT_TRUE(vo);
  EXPECT_TRUE(vo->body1->isStatic() && vo->body2->isStatic());
  EXPECT_NE(vo->body1, vo->body2);
  // Starts with no second body, so any change made by the refused re-bind would show.
  auto pivot = JointUtil::createPivotJoint(world().staticBody(), nullptr, {0, 0}, {0, 0});
  EXPECT_FALSE(JointUtil::updateJointUnderPoint(*pivot, {310, 300}));
  EXPECT_FALSE(pivot->bodies()[1]);
}

TEST_F(JointUtilTest, AnchorsSnapToACircleCentreWithin20Units) {
  auto circle = mech::Circle::create(0, 0, 60);
  BenchDouble::put(circle, 800, 800);
  // The two offsets lie either side of the limit of 20. Both are well inside the radius of 60, so
  // the circle is found each time and only the snapping differs.
  for (auto [dx, snapped] : {std::pair{19.0, true}, std::pair{21.0, false}}) {
    auto vo = JointUtil::getJointProUnderPoint({800 + dx, 800});
    ASSERT_TRUE(vo);
    EXPECT_EQ(*vo->anchor2, (snapped ? Vec2{0, 0} : Vec2{dx, 0})) << dx;
    EXPECT_EQ(*vo->anchor1, (Vec2{800 + dx, 800})) << "the world anchor is the point";
  }
}

TEST_F(JointUtilTest, FactoryPresets) {
  auto a = benchBox(300, 300), b = benchBox(600, 300);
  a->body()->setRotation(0.3);
  b->body()->setRotation(1.0);
  auto weld = JointUtil::createWeldJoint(a->body(), b->body(), {0, 0}, {0, 0});
  EXPECT_NEAR(weld->phase, 0.7, 1e-12);
  // With ignore() on, the joined bodies do not collide with each other; the spring further down
  // leaves it off.
  EXPECT_TRUE(weld->stiff && weld->ignore());
  EXPECT_EQ(weld->world(), &world());
  auto pivot = JointUtil::createPivotJoint(a->body(), b->body(), {0, 0}, {0, 0});
  EXPECT_TRUE(pivot->stiff && pivot->ignore());
  EXPECT_EQ(pivot->frequency, 100000);
  EXPECT_EQ(pivot->damping, 0);

  // A len of 0 or less means "measure it": the points are 399.7 - 300 = 99.7 apart, which is cut
  // to 99. A positive len is used instead and cut the same way, 150.9 to 150.
  struct Case {
    double len;
    double rest;
  } cases[] = {{0, 99}, {-1, 99}, {150.9, 150}};
  for (const auto& c : cases) {
    auto spring = JointUtil::createSpringJoint(a->body(), b->body(), {300, 300}, {399.7, 300}, c.len);
    // Equal limits turn the distance joint into one with a single rest length.
    EXPECT_EQ(spring->jointMin, c.rest) << c.len;
    EXPECT_EQ(spring->jointMax, c.rest) << c.len;
    EXPECT_FALSE(spring->stiff);
    EXPECT_EQ(spring->frequency, 20.8);
    EXPECT_FALSE(spring->ignore()) << "the spring's bodies still collide";
  }
}

TEST(LDMathTest, VectorOperations) {
  using mech::LDMath;
  // A vector without length has no direction; the answer is zero instead of the NaN that dividing
  // by its length would give.
  EXPECT_EQ(LDMath::normal({0, 0}), (Vec2{0, 0}));
  EXPECT_EQ(LDMath::project({3, 4}, {0, 0}), (Vec2{0, 0}));
  EXPECT_EQ(LDMath::normal({3, 4}), (Vec2{0.6, 0.8}));
  // Mirrors the vector: the part along the axis is reversed and the part across it stays, so (3,
  // 4) becomes (3, -4).
  auto s = LDMath::symmetric({3, 4}, {0, -1});
  EXPECT_NEAR(s.x, 3, 1e-12);
  EXPECT_NEAR(s.y, -4, 1e-12);
  // Swaps the components and negates the new y, which gives a right angle: 1 * 2 + 2 * -1 = 0.
  EXPECT_EQ(LDMath::LeftNormal({1, 2}), (Vec2{2, -1}));
}

TEST(CollisionFilterTest, RopesPassThroughEachOtherAndTheirBodies) {
  using mech::Collision;
  auto rope = Collision::getRopeFilter(), tied = Collision::getRopeConnectFilter(),
       plain = Collision::getDefaultFilter();
  // Ropes miss one another and the bodies they are tied to, yet both kinds still hit ordinary
  // bodies.
  EXPECT_FALSE(rope.shouldCollide(rope));
  EXPECT_FALSE(rope.shouldCollide(tied));
  EXPECT_TRUE(rope.shouldCollide(plain));
  EXPECT_TRUE(tied.shouldCollide(plain));
  EXPECT_EQ(rope.sensorGroup, 1u);
  EXPECT_EQ(rope.fluidMask, 0xFFFFFFFFu);
}
