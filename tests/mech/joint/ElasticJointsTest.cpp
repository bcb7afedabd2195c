#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "mech/joint/JointUtil.h"
#include "mech/joint/QXRubberJoint.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/world/WorldFixture.h"

using namespace mechtest;
using mech::QXRubberJoint;
using mech::QXSpringJoint;
using platform::phys::Vec2;

namespace {

class ElasticJointsTest : public WorldFixture {
 protected:
  // A free box of the given mass (g) in mid-air.
  std::shared_ptr<Item> weight(double x, double y, double grams) {
    auto item = add(Item::box(x, y, 40, 40));
    item->body()->setMass(grams);
    return item;
  }
  std::shared_ptr<QXSpringJoint> spring(const std::shared_ptr<platform::phys::Body>& b1,
                                        const std::shared_ptr<platform::phys::Body>& b2, Vec2 a1, Vec2 a2,
                                        double rest, double k, double damping) {
    auto s = QXSpringJoint::create(b1, b2, a1, a2, rest);
    s->frequency = k;
    s->damping = damping;
    world().addConstraint(s);
    return s;
  }
  // The spring constant (g/s²) the frame scheme amounts to: 108.156 × k of
  // impulse per px, 60 times a second.
  static double stiffness(double k) { return QXSpringJoint::SPRING_FORCE_SCALE * k * 60; }
};

}  // namespace

TEST_F(ElasticJointsTest, SpringOscillatesWithHookesPeriodAndKeepsItsAmplitude) {
  world().setGravity({0, 0});
  const double m = 100, k = 1;
  auto box = weight(1000, 500, m);
  // Rest length 150, released 50 px stretched.
  spring(world().staticBody(), box->body(), {1000, 300}, {0, 0}, 150, k, 0);
  const double period = 2 * std::numbers::pi * std::sqrt(m / stiffness(k));  // ≈ 0.78 s
  std::vector<double> crossings;
  double lowest = 1e9, highest = -1e9, prev = box->body()->position().y - 450;
  for (int f = 1; f <= 60 * 8; ++f) {
    frame();
    const double e = box->body()->position().y - 450;
    lowest = std::min(lowest, e);
    highest = std::max(highest, e);
    if (prev < 0 && e >= 0) crossings.push_back((f - 1 + -prev / (e - prev)) / 60.0);
    prev = e;
  }
  ASSERT_GE(crossings.size(), 8u);
  const double measured = (crossings.back() - crossings.front()) / double(crossings.size() - 1);
  EXPECT_NEAR(measured, period, period * 0.005);
  EXPECT_NEAR(highest, 50, 1.0);
  EXPECT_NEAR(lowest, -50, 1.0);
  EXPECT_NEAR(box->body()->position().x, 1000, 1e-6);
}

// Undamped, the spring keeps its swing within half a percent of what it was
// let go with over 20 s, neither losing nor gaining, on light bodies and stiff
// springs too (pushes that start with a whole one gain 1-2 % there).
TEST_F(ElasticJointsTest, SpringKeepsItsAmplitudeOverTwentySeconds) {
  world().setGravity({0, 0});
  struct Case {
    double grams, k;
  };
  for (const Case c : {Case{100, 1}, Case{20, 1}, Case{20, 2}}) {
    SCOPED_TRACE(std::to_string(c.grams) + " g, k " + std::to_string(c.k));
    auto box = weight(1000, 500, c.grams);
    auto s = spring(world().staticBody(), box->body(), {1000, 300}, {0, 0}, 150, c.k, 0);
    double lowest = 1e9, highest = -1e9;
    for (int f = 1; f <= 60 * 20; ++f) {
      frame();
      const double e = box->body()->position().y - 450;
      lowest = std::min(lowest, e);
      highest = std::max(highest, e);
    }
    EXPECT_NEAR(highest, 50, 0.25);
    EXPECT_NEAR(lowest, -50, 0.25);
    world().removeConstraint(s);
    world().removeBody(box->body());
  }
}

TEST_F(ElasticJointsTest, HangingSpringSettlesAtTheStaticExtension) {
  // Light and heavy weights on the default damping: the damping must not
  // take the step's own gravity for motion.
  const double k = 1;
  for (double m : {10.0, 100.0}) {
    auto box = weight(1000 + m, 400, m);
    spring(world().staticBody(), box->body(), {1000 + m, 300}, {0, 0}, 100, k,
           QXSpringJoint::DEFAULT_DAMPING);
  }
  frame(60 * 20);
  for (const auto& b : world().bodies()) {
    if (!b->isDynamic()) continue;
    const double m = b->mass();
    // m·g = K·x, K = 6489.36 g/s² for frequency 1.
    EXPECT_NEAR(b->position().y - 400, m * 2000 / stiffness(k), 0.05) << m << " g";
    EXPECT_LT(std::abs(b->velocity().y), 40.0);
  }
}

TEST_F(ElasticJointsTest, SpringImpulsesByCase) {
  world().setGravity({0, 0});
  engine().setPlay(true);
  auto a = weight(500, 500, 50);
  auto b = weight(700, 500, 50);
  // At rest length and still: nothing.
  auto s = spring(a->body(), b->body(), {0, 0}, {0, 0}, 200, 1, 0.2);
  s->validate();
  EXPECT_EQ(a->body()->velocity(), (Vec2{0, 0}));
  // At rest length, moving apart along the axis: only the damping, against the motion.
  a->body()->setVelocity({-10, 0});
  b->body()->setVelocity({10, 0});
  s->validate();
  const double dv = 20 * 0.2 * QXSpringJoint::DAMPING_K * QXSpringJoint::SPRING_FORCE_SCALE / 50;
  EXPECT_NEAR(a->body()->velocity().x, -10 + dv, 1e-9);
  EXPECT_NEAR(b->body()->velocity().x, 10 - dv, 1e-9);
  // Anchors on one point: no impulse, no failure.
  a->body()->setVelocity({0, 0});
  b->body()->setVelocity({0, 0});
  s->anchor1 = {100, 0};
  s->anchor2 = {-100, 0};
  EXPECT_NO_THROW(s->validate());
  EXPECT_EQ(a->body()->velocity(), (Vec2{0, 0}));
  // Damping not a number: 0.2 from then on.
  s->anchor1 = s->anchor2 = {0, 0};
  s->damping = std::nan("");
  s->validate();
  EXPECT_EQ(s->damping, 0.2);
  // Out of range, or a body missing: refused, nothing pushed.
  s->damping = 2.5;
  s->springLength = 100;
  EXPECT_THROW(s->validate(), std::runtime_error);
  EXPECT_EQ(a->body()->velocity(), (Vec2{0, 0}));
  s->damping = 0;
  s->setBody2(nullptr);
  EXPECT_THROW(s->validate(), std::runtime_error);
}

TEST_F(ElasticJointsTest, SpringToTheWorldPushesOnlyTheBodyAndRestsWhilePaused) {
  world().setGravity({0, 0});
  auto box = weight(1000, 500, 100);
  // Compressed by 40 px against a fixed point above: the box is pushed down.
  auto s = spring(box->body(), world().staticBody(), {0, 0}, {1000, 440}, 100, 1, 0);
  s->validate();
  EXPECT_NEAR(box->body()->velocity().y, 40 * QXSpringJoint::SPRING_FORCE_SCALE / 100, 1e-9);
  EXPECT_NEAR(box->body()->velocity().x, 0, 1e-12);
  box->body()->setVelocity({0, 0});
  engine().setPlay(false);
  frame(30);
  EXPECT_EQ(box->body()->position(), (Vec2{1000, 500}));
  EXPECT_EQ(box->body()->velocity(), (Vec2{0, 0}));
}

TEST_F(ElasticJointsTest, RubberBandPullsOnlyWhileStretched) {
  world().setGravity({0, 0});
  auto a = weight(500, 500, 50);
  auto b = weight(700, 500, 50);
  auto band = mech::JointUtil::createQXRubberJoint(a->body(), b->body(), {500, 500}, {700, 500}, 250);
  EXPECT_EQ(band->springLength, 250);
  EXPECT_EQ(band->frequency, 2);
  EXPECT_EQ(band->damping, 0.1);
  // Slack, even moving apart: no pull and no damping; the distance is followed.
  a->body()->setVelocity({-30, 0});
  b->body()->setVelocity({30, 0});
  world().step(1.0 / 60, 10, 10);
  EXPECT_EQ(a->body()->velocity(), (Vec2{-30, 0}));
  EXPECT_NEAR(band->currentDis, 200, 1e-9);
  // Exactly at rest length: the damping alone acts.
  a->body()->setPosition({475, 500});
  b->body()->setPosition({725, 500});
  band->validate();
  const double dv = 60 * 0.1 * 0.14 * QXRubberJoint::RUBBER_FORCE_SCALE / 50;
  EXPECT_NEAR(a->body()->velocity().x, -30 + dv, 1e-9);
  EXPECT_NEAR(b->body()->velocity().x, 30 - dv, 1e-9);
}

// A band between two free boxes that pass through each other, let go
// 100 px stretched with no damping: it pulls them together, goes slack,
// and pulls again on the far side; over 20 s every swing reaches the same
// stretch again, for a soft and a stiff band, on heavy and light boxes.
TEST_F(ElasticJointsTest, RubberBandKeepsItsAmplitude) {
  struct Case {
    double grams, frequency;
  };
  for (const Case c : {Case{100, 1}, Case{100, 2}, Case{20, 1}, Case{20, 2}}) {
    SCOPED_TRACE(std::to_string(c.grams) + " g, frequency " + std::to_string(c.frequency));
    world().setGravity({0, 0});
    auto a = weight(500, 500, c.grams);
    auto b = weight(800, 500, c.grams);
    platform::phys::InteractionFilter apart;
    apart.collisionMask = 0;
    for (auto& item : {a, b})
      for (auto& shape : item->body()->shapes()) shape->setFilter(apart);
    auto band = QXRubberJoint::create(a->body(), b->body(), {0, 0}, {0, 0}, 200);
    band->frequency = c.frequency;
    band->damping = 0;
    world().addConstraint(band);
    double prev = 300, rising = 0, lowest = 1e9, highest = -1e9;
    int peaks = 0;
    for (int f = 1; f <= 60 * 20; ++f) {
      frame();
      const double d = std::abs(b->body()->position().x - a->body()->position().x);
      if (rising > 0 && d < prev) {
        ++peaks;
        lowest = std::min(lowest, prev);
        highest = std::max(highest, prev);
      }
      rising = d - prev;
      prev = d;
    }
    ASSERT_GE(peaks, 4);
    std::printf("band %.0f g, frequency %.0f: %d swings, peaks %.3f … %.3f\n", c.grams, c.frequency, peaks,
                lowest, highest);
    EXPECT_GE(lowest, 200 + 99.5);
    EXPECT_LE(highest, 200 + 100.5);
    world().removeConstraint(band);
    world().removeBody(a->body());
    world().removeBody(b->body());
  }
}

TEST_F(ElasticJointsTest, RubberBandActsInsideEveryStepAtATenthOfASpring) {
  world().setGravity({0, 0});
  auto a = weight(500, 500, 50);
  auto b = weight(720, 500, 50);
  auto c = weight(500, 900, 50);
  auto d = weight(720, 900, 50);
  // Both 20 px stretched, no damping.
  auto band = QXRubberJoint::create(a->body(), b->body(), {0, 0}, {0, 0}, 200);
  band->frequency = 1;
  band->damping = 0;
  world().addConstraint(band);
  auto s = QXSpringJoint::create(c->body(), d->body(), {0, 0}, {0, 0}, 200);
  s->frequency = 1;
  s->damping = 0;
  s->validate();
  band->validate();
  EXPECT_NEAR(a->body()->velocity().x * 10, c->body()->velocity().x, 1e-9);
  EXPECT_GT(a->body()->velocity().x, 0);  // pulled towards b
  // The world runs it on every step, also without the frame loop.
  a->body()->setVelocity({0, 0});
  b->body()->setVelocity({0, 0});
  world().step(1.0 / 60, 10, 10);
  world().step(1.0 / 60, 10, 10);
  EXPECT_GT(a->body()->velocity().x, 0);
  EXPECT_NEAR(a->body()->velocity().x, 2 * 20 * QXRubberJoint::RUBBER_FORCE_SCALE / 50, 0.1);
  // An end on the world body: nothing.
  auto fixed = QXRubberJoint::create(world().staticBody(), c->body(), {500, 300}, {0, 0}, 100);
  fixed->frequency = 1;
  c->body()->setVelocity({0, 0});
  fixed->validate();
  EXPECT_EQ(c->body()->velocity(), (Vec2{0, 0}));
  EXPECT_NEAR(fixed->currentDis, 600, 2.0);
}
