// A rope drawn taut between two fixed points (the rope tool's links: 42.5 ×
// 6 px, 3.5 g, on 60 Hz critically damped pins) struck in its middle by the
// cradle's 22 g steel ball. A rope can fling a link at most a few times as
// fast as what strikes it; found in seeded random use of the program, the
// links reach 1e4–1e6 units/s within a few steps of the strike and then the
// speed cap, and fly millions of units away. The energy comes from the
// solve of the light pinned chain against the heavy ball's contact (the
// pins stretch 15 px and the chain folds about the ball before it blows
// up); it is not mended yet, so the scene is kept disabled as the record of
// the fault.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PhysFixture.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/PivotJoint.h"

namespace platform::phys::test {
namespace {

struct Strike {
  double speed;  // px/s, the ball's at the start, square to the rope
  double grams;  // the ball's mass
};

// The fastest link over 10 s after the strike.
double fastestLink(const Strike& c) {
  constexpr double kLink = 42.5, kLinkGrams = 3.5;
  constexpr int kLinks = 7;
  World w;
  w.setGravity({0, 2000});
  const Vec2 a{1056, 876}, dir = Vec2{279, -104} * (1 / Vec2{279, -104}.length());
  const Vec2 across{-dir.y, dir.x};
  auto group = InteractionGroup::create(true);
  auto pin = [&](const std::shared_ptr<Body>& b1, const std::shared_ptr<Body>& b2, Vec2 at) {
    auto j = PivotJoint::create(b1, b2, b1->worldPointToLocal(at), b2->worldPointToLocal(at));
    j->stiff = false;
    j->frequency = 60;
    j->damping = 1;
    j->setIgnore(true);
    w.addConstraint(j);
  };
  std::vector<std::shared_ptr<Body>> links;
  std::shared_ptr<Body> last = w.staticBody();
  Vec2 end = a;
  for (int i = 0; i < kLinks; ++i) {
    auto link = Body::create(BodyType::Dynamic, end + dir * (kLink / 2));
    link->addShape(Shape::box(kLink, 6, {}, 0, Material::al()));
    link->setMass(kLinkGrams);
    link->setRotation(std::atan2(dir.y, dir.x));
    link->setGroup(group);
    w.addBody(link);
    pin(last, link, end);
    last = link;
    end = end + dir * kLink;
    links.push_back(link);
  }
  pin(last, w.staticBody(), end + dir * 0.5);  // the rope's end tied half a unit beyond its length
  const Vec2 middle = a + dir * (kLinks * kLink / 2);
  auto ball = addBall(w, BodyType::Dynamic, middle + across * 100, 30, Material::steel());
  ball->setMass(c.grams);
  ball->setVelocity(across * -c.speed);
  double fastest = 0;
  for (int s = 0; s < 600; ++s) {
    w.step(kDt, 40, 40);
    for (const auto& l : links) fastest = std::max(fastest, l->velocity().length());
  }
  return fastest;
}

TEST(RopeStrikeTest, DISABLED_ATautRopeStruckByAHeavyBallFlingsNoLinkFasterThanTheBlow) {
  for (const Strike& c : {Strike{1000, 22.054}, Strike{2000, 22.054}, Strike{1000, 200}, Strike{2000, 200}}) {
    SCOPED_TRACE(::testing::Message() << c.grams << " g at " << c.speed << " px/s");
    EXPECT_LT(fastestLink(c), 3 * c.speed);
  }
}

}  // namespace
}  // namespace platform::phys::test
