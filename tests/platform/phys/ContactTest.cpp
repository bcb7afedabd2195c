// Contacts at rest and rolling, against what a real bench does: a pile of
// boxes settles and stays where it stood, a box on a board below its
// friction angle never creeps, and a round body rolls down a slope at
// (2/3)·g·sinθ, the closed form for a solid disc rolling without slipping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/phys/PhysFixture.h"

namespace platform::phys::test {
namespace {

constexpr double kG = 2000;

// A board (a kinematic slab 40 px thick) tilted by `degrees`, its surface
// running down to the right; `along` points down the slope, `up` off it.
struct Slope {
  World w;
  double theta;
  Vec2 centre{1024, 1000}, along, up;
  explicit Slope(double degrees, Material board = Material::al())
      : theta(degrees * M_PI / 180), along{std::cos(theta), std::sin(theta)}, up{std::sin(theta), -std::cos(theta)} {
    auto b = Body::create(BodyType::Kinematic, centre);
    b->addShape(Shape::box(3000, 40, {}, 0, board));
    b->setRotation(theta);
    w.addBody(b);
  }
  // A point `distance` px from the board's surface, `offset` px down the slope from its middle.
  Vec2 at(double offset, double distance) const { return centre + along * offset + up * (20 + distance); }
};

// 10 columns of 20 aluminium boxes standing 2 px apart on the floor, as the
// step benchmark's pile stands: the edge columns have nothing to lean on.
TEST(Contact, APileOfBoxesSettlesWhereItStands) {
  World w;
  addFloor(w);
  constexpr int kColumns = 10, kRows = 20;
  std::vector<std::shared_ptr<Body>> boxes;
  for (int i = 0; i < kColumns * kRows; ++i)
    boxes.push_back(addBox(w, BodyType::Dynamic, {500 + (i % kColumns) * 42.0, 1436 - 20.5 - (i / kColumns) * 42.0}, 40, 40));
  run(w, 5 * 60);
  double fastest = 0, turning = 0, shift = 0;
  for (int i = 0; i < kColumns * kRows; ++i) {
    fastest = std::max(fastest, boxes[i]->velocity().length());
    turning = std::max(turning, std::fabs(boxes[i]->angularVel()));
    shift = std::max(shift, std::fabs(boxes[i]->position().x - (500 + (i % kColumns) * 42.0)));
  }
  EXPECT_LT(fastest, 1.0) << "px/s";
  EXPECT_LT(turning, 0.01) << "rad/s";
  EXPECT_LT(shift, 1.0) << "px sideways";
}

// Aluminium on aluminium holds up to atan(0.6) = 31°; a stack of three
// 100 × 30 boxes tips only beyond atan(100 / 90) = 48°.
TEST(Contact, BoxesAtRestOnABoardNeverCreep) {
  for (double degrees : {0.0, 15.0, 28.0})
    for (int stacked : {1, 3})
      for (Vec2 size : {Vec2{40, 40}, Vec2{100, 30}}) {
        if (stacked > 1 && size.x < size.y * stacked * std::tan(degrees * M_PI / 180) * 1.5) continue;  // would tip
        SCOPED_TRACE(std::to_string(degrees) + "°, " + std::to_string(stacked) + " of " + std::to_string(size.x) +
                     " × " + std::to_string(size.y));
        Slope s(degrees);
        std::vector<std::shared_ptr<Body>> boxes;
        // Set down just touching (within the contact slop), as a hand sets them down.
        for (int k = 0; k < stacked; ++k) {
          boxes.push_back(addBox(s.w, BodyType::Dynamic, s.at(0, size.y / 2 + k * (size.y - 0.05) - 0.05), size.x, size.y));
          boxes.back()->setRotation(s.theta);
        }
        run(s.w, 60);
        std::vector<Vec2> start;
        for (const auto& b : boxes) start.push_back(b->position());
        double fastest = 0;
        for (int i = 0; i < 20 * 60; ++i) {
          s.w.step(kDt, 40, 40);
          for (const auto& b : boxes) fastest = std::max(fastest, b->velocity().length());
        }
        for (size_t k = 0; k < boxes.size(); ++k)
          EXPECT_LT(std::fabs((boxes[k]->position() - start[k]).dot(s.along)), 1e-3) << "px down the slope in 20 s";
        EXPECT_LT(fastest, 1e-2) << "px/s";
      }
}

TEST(Contact, BeyondItsFrictionAngleABoxSlides) {
  Slope s(33);
  auto box = addBox(s.w, BodyType::Dynamic, s.at(-1000, 20 - 0.05), 40, 40);
  box->setRotation(s.theta);
  run(s.w, 15);
  const double v0 = box->velocity().dot(s.along);
  run(s.w, 60);
  // Sliding on dynamic friction 0.5: a = g·(sinθ − 0.5·cosθ).
  const double a = kG * (std::sin(s.theta) - 0.5 * std::cos(s.theta));
  EXPECT_NEAR(box->velocity().dot(s.along) - v0, a, 1e-3 * a);
}

// A steel ball and a drawn (aluminium) circle on the aluminium board: the
// speed they gain down the slope in one second, after half a second of rolling.
TEST(Contact, RoundBodiesRollDownASlopeAtTwoThirdsOfGSinTheta) {
  struct Case {
    const char* name;
    Material material;
    double radius;
  };
  for (const Case& c : {Case{"steel ball", Material::steel(), 20}, Case{"drawn circle", Material::al(), 30}})
    for (double degrees : {5.0, 10.0, 20.0, 30.0, 45.0}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(degrees) + "°");
      Slope s(degrees);
      auto ball = addBall(s.w, BodyType::Dynamic, s.at(-1200, c.radius), c.radius, c.material);
      run(s.w, 30);
      const double v0 = ball->velocity().dot(s.along);
      run(s.w, 60);
      const double a = ball->velocity().dot(s.along) - v0;
      const double exact = 2.0 / 3.0 * kG * std::sin(s.theta);
      EXPECT_NEAR(a, exact, 1e-3 * exact);
      EXPECT_NEAR(ball->angularVel() * c.radius, ball->velocity().dot(s.along), 0.5) << "rolls without slipping";
    }
}

}  // namespace
}  // namespace platform::phys::test
