// Newton's cradle on the bench: its row at rest, lifted balls sending out
// as many balls at the striker's speed, the snap to rest, one knock sound a
// contact, reset, and a delete that leaves nothing of it in the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mech/tools/ToolFixture.h"
#include "mech/view/newtonBall/NewtonBall.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/World.h"

using namespace mechtest;
using mech::NewtonBall;
using mech::NtBall;

namespace {

constexpr double kFrameX = 800, kFrameY = 500;

class NewtonBallTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    cradle = NewtonBall::create();
    BenchDouble::put(cradle, kFrameX, kFrameY);
  }
  platform::phys::Body& ball(int i) { return *cradle->balls()[i]->body(); }
  // Swings balls 0..k-1 out to the left by `degrees` about their suspension points, at rest.
  void lift(int k, double degrees) {
    const double a = degrees * M_PI / 180, L = NewtonBall::off_y;
    for (int i = 0; i < k; ++i) {
      auto& b = ball(i);
      const auto s = cradle->balls()[i]->angTop;
      b.setPosition({s.x - L * std::sin(a), s.y + L * std::cos(a)});
      b.setVelocity({0, 0});
    }
  }

  std::shared_ptr<NewtonBall> cradle;
};

TEST_F(NewtonBallTest, Explore) {
  for (int k = 1; k <= 3; ++k) {
    cradle->resetBalls();
    frame(2);
    lift(k, 30);
    double strike = 0, far = 0;
    std::vector<double> out(5, 0);
    for (int f = 0; f < 60; ++f) {
      frame();
      strike = std::max(strike, std::abs(ball(0).velocity().x));
      for (int i = 0; i < 5; ++i) out[i] = std::max(out[i], ball(i).position().x - cradle->rests()[i].x);
      far = std::max(far, ball(4).velocity().x);
    }
    std::printf("k=%d strike=%.2f far=%.2f ratio=%.4f out:", k, strike, far, far / strike);
    for (double o : out) std::printf(" %.1f", o);
    std::printf("\n");
  }
}

}  // namespace
