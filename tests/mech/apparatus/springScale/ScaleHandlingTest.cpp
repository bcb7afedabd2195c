// How the spring scale is handled with the hooked pieces: a tap on its hook
// or a lift of the scale lets go, a scale on a slightly tilted board snaps
// parallel to it, and the automatic re-zero waits while anything at all
// pulls on the hook.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/support/HangingFixture.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/springScale/ReadKd.h"
#include "mech/hook/SpringTopHock.h"
#include "platform/phys/PivotJoint.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/hook/WoodGou.h"
#include "platform/phys/DistanceJoint.h"

namespace {

using mech::Hockcode;
using mech::HookWood;
using mech::SpringTension;
using platform::display::TouchPhase;

class ScaleHandlingTest : public mechtest::HangingFixture {
 protected:
  std::shared_ptr<Hockcode> hung(const std::shared_ptr<SpringTension>& s) {
    auto w = put<Hockcode>(1500, 300);
    hangFrom(*s->gou, *w, *w->top);
    step(200);
    EXPECT_TRUE(s->hookJoined());
    return w;
  }
};

TEST_F(ScaleHandlingTest, ATapOnTheHookOrALiftOfTheScaleLetsGo) {
  struct Case {
    const char* name;
    bool tapHook;  // else a drag of the housing
    double dx, dy;
    bool letsGo;
  } cases[] = {
      {"tap on the hook", true, 0, 0, true},
      {"hook pulled 40 px down", true, 0, 40, false},
      {"lift of the scale", false, 0, -30, true},
      {"scale moved sideways", false, 30, 0, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = zeroedScale(1024, 400);
    auto w = hung(s);
    const auto at = c.tapHook ? s->gou->body()->position() : s->body()->position();
    drag({{at.x, at.y}, {at.x + c.dx / 2, at.y + c.dy / 2}, {at.x + c.dx, at.y + c.dy}});
    step();
    EXPECT_EQ(!s->hookJoined(), c.letsGo);
    if (c.letsGo) {
      step(60);
      EXPECT_GT(w->body()->position().y, 700) << "the weight fell";
    }
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(40);
  }
}

// The orientation row turns the scale where it stands, paused or playing:
// the housing, pointer, hook and ring turn together about the housing's
// centre, so a paused bench (which solves no joint) shows it turned, not
// shifted and put back upright.
TEST_F(ScaleHandlingTest, TheOrientationTurnsTheWholeScaleInPlacePausedOrPlaying) {
  for (const bool playing : {false, true}) {
    for (const int k : {1, 2, 3}) {
      SCOPED_TRACE(std::string(playing ? "playing" : "paused") + ", quarter turns " + std::to_string(k));
      auto s = put<SpringTension>(1024, 500);
      step(30);
      mech::MechEngine::getInstance().setPlay(playing);
      const Vec2 centre = s->body()->position();
      const Vec2 hookAt = s->gou->body()->position() - centre;
      s->setSpringRotation(k);
      step(30);
      const double r = k * M_PI / 2;
      EXPECT_NEAR(s->body()->rotation(), r, 1e-6);
      EXPECT_NEAR(s->body()->position().x, centre.x, 1.0);
      EXPECT_NEAR(s->body()->position().y, centre.y, 1.0);
      const Vec2 turned = hookAt.rotated(r);
      EXPECT_NEAR(s->gou->body()->position().x - centre.x, turned.x, 8.0);
      EXPECT_NEAR(s->gou->body()->position().y - centre.y, turned.y, 8.0);
      mech::MechEngine::getInstance().setPlay(true);
      physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
      step(5);
    }
  }
}

TEST_F(ScaleHandlingTest, OnASlightlyTiltedBoardTheScaleSnapsParallelToIt) {
  struct Case {
    double tilt;
    bool snaps;
  } cases[] = {{0.05, true}, {-0.05, true}, {0.15, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "board at " << c.tilt << " rad");
    auto board = fixedBoard(1024, 1000, c.tilt);
    // The block lies on the board's top, its hook on the right.
    const Vec2 onTop = board->body()->localPointToWorld({-150, -3 - HookWood::kHeight / 2});
    auto b = put<HookWood>(onTop.x, onTop.y);
    b->body()->setRotation(c.tilt);
    step(30);
    ASSERT_FALSE(b->ishorizon());
    auto s = zeroedScale(1500, 500);
    s->setSpringRotation(1);
    step(5);
    // The scale's hook onto the block's, by moving the whole scale.
    const Vec2 d = b->gou->body()->position() - s->gou->body()->position();
    for (auto& part : {s->body(), s->biao->body(), s->gou->body(), s->headGou()->body()})
      part->setPosition(part->position() + d);
    s->headJoint()->anchor2 = s->headJoint()->anchor2 + d;
    step(3);
    ASSERT_TRUE(s->hookJoined());
    const auto at = s->body()->position();
    tap(at.x, at.y);
    step();
    if (c.snaps)
      EXPECT_NEAR(s->body()->rotation(), c.tilt + M_PI / 2, 1e-9);
    else
      EXPECT_GT(std::abs(s->body()->rotation() - c.tilt - M_PI / 2), 0.05);
    EXPECT_TRUE(s->hookJoined());
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(40);
  }
}

TEST_F(ScaleHandlingTest, TheReZeroWaitsWhileARopeOrAnyJointPullsOnTheHook) {
  auto s = zeroedScale(1024, 400);
  // A 100 g box tied to the hook by a joint of its own, not a hook.
  auto box = mech::Box::create(0, 0, 60, 60);
  mechtest::BenchDouble::put(box, 1024, 700);
  box->body()->setMass(100);
  auto hb = s->gou->body();
  auto tie = mech::JointUtil::createDistanceJoint(hb, box->body(), hb->position(), box->body()->position(), 80, 80);
  step(900);
  EXPECT_FALSE(s->hookJoined());
  EXPECT_TRUE(s->hookPulled());
  EXPECT_NEAR(s->force, newtons(100), 0.02 + 0.003 * newtons(100)) << "read, not zeroed away";
  world().removeConstraint(tie);
  step(300);
  EXPECT_FALSE(s->hookPulled());
  EXPECT_EQ(s->readingText(), "0.00N") << "back to zero by itself";
}

}  // namespace
