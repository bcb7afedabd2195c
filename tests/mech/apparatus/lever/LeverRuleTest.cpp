// The lever: levelled by its nuts, it stays level exactly when the moments
// of the loads on its hooks are equal and turns towards the larger one
// otherwise, never past its tilt limits; its nuts stay in their ranges
// and a touch on them moves nothing else; the record brings back the nut
// places and the beam's tilt and motion, and refuses what is not a number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/hook/LeverHook.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/model/MechStr.h"
#include "mech/apparatus/lever/LeverRule.h"
#include "mech/apparatus/lever/LuoMu.h"
#include "mech/apparatus/lever/PivotDamper.h"
#include "mech/apparatus/lever/TopRule.h"
#include "platform/display/MovieClip.h"
#include "platform/phys/Shape.h"

namespace {

using mech::Hockcode;
using mech::LeverRule;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

constexpr double kDeg = std::numbers::pi / 180;

class LeverRuleTest : public mechtest::HangingFixture {
 protected:
  std::shared_ptr<LeverRule> lever(double x = 1024, double y = 700) {
    auto l = put<LeverRule>(x, y);
    step(2);
    return l;
  }
  // Moves the right nut (after putting the left one mid-range) so that the
  // beam with its hooks and nuts has no moment about its pivot, and stills
  // the beam level.
  static void level(LeverRule& l) {
    auto& left = *l._luomul;
    auto& right = *l._luomur;
    left.setLuomuX((left.minX() + left.maxX()) / 2);
    auto beam = l.rule->body();
    // Arms along the beam, read in its own frame: it may have turned already.
    double moment = 0;
    auto add = [&](const std::shared_ptr<platform::phys::Body>& b) {
      moment += b->mass() * beam->worldPointToLocal(b->worldCOM()).x;
    };
    add(beam);
    add(left.body());
    add(right.body());
    for (auto& h : l.hookAry) add(h->body());
    right.setLuomuX(right.luomuX() - moment / right.nutShape()->mass());
    beam->setRotation(0);
    beam->setAngularVel(0);
    beam->setVelocity({0, 0});
  }
  // As an undo or an opened file: the bench cleared, the lever built from its record.
  std::shared_ptr<LeverRule> rebuildLever(const Value& record) {
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    auto l = LeverRule::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(l);
    shell->addChild(l);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    l->setDataBeforeAddToStage(record);
    l->setData(record);
    return l;
  }
  std::shared_ptr<Hockcode> load(LeverRule& l, double arm, int choice) {
    int k = 0;
    while (LeverRule::kHookArms[k] != arm) ++k;
    auto w = put<Hockcode>(l.x() + arm, l.y() + 100);
    w->setselectedIndex(choice);
    auto& hook = *l.hookAry[k];
    const Vec2 d = hook.body()->position() - w->top->body()->localPointToWorld(w->top->connectPosition());
    for (auto& b : w->allBody()) {
      b->setPosition(b->position() + d);
      b->setVelocity({0, 0});
    }
    return w;
  }
};

TEST_F(LeverRuleTest, LevelExactlyWhenTheMomentsAreEqualAndTurnsTowardsTheLargerOne) {
  // Hung one at a time, as a student does: the first load takes the beam
  // to its limit; with the second, equal moments bring it back to rest
  // level within 5 s (to 0.2°, and it stays there), unequal ones take it to
  // the limit on the side of the larger. Masses by MassChoice index:
  // 0 → 10 g, 1 → 20 g, 2 → 50 g, 3 → 100 g.
  struct Case {
    int leftChoice;
    double leftArm;
    int rightChoice;
    double rightArm;
    int turns;  // 0 level, +1 right end down, −1 left end down
  };
  const Case cases[] = {
      {2, -180, 2, 180, 0},   // 50 g × 180 = 50 g × 180
      {3, -120, 2, 240, 0},   // 100 g × 120 = 50 g × 240
      {1, -300, 3, 60, 0},    // 20 g × 300 = 100 g × 60
      {3, -300, 3, 300, 0},   // 100 g × 300 either side
      {2, -120, 2, 180, +1},  // 6000 < 9000 g·px
      {3, -60, 1, 240, -1},   // 6000 > 4800
  };
  constexpr int kSettleSteps = 5 * 60, kWatchSteps = 5 * 60 + 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leftArm << " vs " << c.rightArm);
    auto l = lever();
    level(*l);
    step(30);
    // Empty, only the hooks' few grams hold the light beam level, and a
    // gram·unit left over from the nuts tilts it by a few tenths of a degree.
    EXPECT_LT(std::abs(l->tilt()), 1 * kDeg) << "levelled when empty";
    auto a = load(*l, c.leftArm, c.leftChoice);
    step(90);
    const double from = l->tilt();
    auto b = load(*l, c.rightArm, c.rightChoice);
    int lastOff = 0;  // the last step at which the beam was more than 0.2° from level
    double afterSettling = 0;
    for (int i = 1; i <= kWatchSteps; ++i) {
      step();
      if (std::abs(l->tilt()) > 0.2 * kDeg) lastOff = i;
      if (i > kSettleSteps) afterSettling = std::max(afterSettling, std::abs(l->tilt()));
    }
    ASSERT_TRUE(a->top->isUseing && b->top->isUseing) << "both hang";
    std::printf("lever %g g·%g vs %g g·%g: from %.2f° to %.3f°, within 0.2° of level from %.2f s on\n",
                a->body()->mass() + 8, -c.leftArm, b->body()->mass() + 8, c.rightArm, from / kDeg,
                l->tilt() / kDeg, lastOff / 60.0);
    if (c.turns == 0) {
      EXPECT_GT(std::abs(from), 14 * kDeg) << "the first load took it to its limit";
      EXPECT_LE(lastOff, kSettleSteps) << "at rest level within 5 s";
      EXPECT_LT(afterSettling, 0.2 * kDeg);
    } else {
      EXPECT_NEAR(l->tilt(), c.turns > 0 ? -LeverRule::kTiltMin : -LeverRule::kTiltMax, 0.005)
          << "at the limit of the larger moment's side";
    }
    expectNothingRunsAway();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(2);
  }
}

TEST_F(LeverRuleTest, HeavyLoadsStopAtTheTiltLimits) {
  // The angle joint lets the left end down by 0.3 rad, the right end by π/12.
  for (const double arm : {-300.0, 300.0}) {
    auto l = lever();
    level(*l);
    Hockcode* last = nullptr;
    auto w = load(*l, arm, 3);
    last = w.get();
    step(300);
    ASSERT_TRUE(last->top->isUseing);
    const double t = l->tilt();
    EXPECT_GT(t * arm, 0) << "turns towards the load";
    EXPECT_NEAR(t, arm < 0 ? -0.3 : std::numbers::pi / 12, 0.005);
    expectNothingRunsAway();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(2);
  }
}

TEST_F(LeverRuleTest, ABearingOnThePivotKeepsTheBeamAndItsHooksInPlace) {
  // The bearing tool's pin to the world where the beam's own pin is, as a
  // tap lands on it (a rounding error off), or 1 px off it: the beam then
  // turns as before, or not at all, and every hook stays under it (the two
  // pins once threw the hooks 1e5 px and turned the beam 1e10 rad).
  for (const double off : {1e-9, 1.0}) {
    SCOPED_TRACE(off);
    auto l = lever();
    step(30);
    auto beam = l->rule->body();
    auto vo = std::make_shared<mech::CreateJointVO>(nullptr, beam->localPointToWorld({off, 0}), true);
    physics::PhysicsFacade::getInstance().sendNotification(mech::MechStr::CREATE_BEARING_JOINT_COMMAND,
                                                           platform::core::Body(vo));
    ASSERT_TRUE(vo->userData.joint);
    const Vec2 at = beam->position();
    double drift = 0;
    for (int i = 0; i < 120; ++i) {
      step();
      drift = std::max(drift, (beam->position() - at).length());
      for (std::size_t k = 0; k < l->hookAry.size(); ++k) {
        const Vec2 under = beam->localPointToWorld({LeverRule::kHookArms[k], 28});  // its drop
        drift = std::max(drift, (l->hookAry[k]->body()->position() - under).length());
      }
    }
    EXPECT_LT(drift, 0.5);
    EXPECT_GT(l->tilt(), LeverRule::kTiltMin - 1e-3);
    EXPECT_LT(l->tilt(), LeverRule::kTiltMax + 1e-3);
    expectNothingRunsAway();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step(2);
  }
}

TEST_F(LeverRuleTest, NutsStayInTheirRangesAndATouchOnThemMovesNothingElse) {
  ASSERT_TRUE(mechtest::loadApparatusAtlas("luomu"));
  auto l = lever();
  for (auto* nut : {l->_luomul.get(), l->_luomur.get()}) {
    EXPECT_NEAR(nut->maxX() - nut->minX(), mech::LuoMu::kTravel, 1e-9);
    EXPECT_GE(nut->luomuX(), nut->minX());
    EXPECT_LT(nut->luomuX(), nut->maxX());
  }
  EXPECT_NEAR(l->_luomur->maxX(), (112 - 20) / 2.0, 1e-9) << "the range follows the rod and nut pictures";
  step(30);
  auto& nut = *l->_luomur;
  const Vec2 standBefore = l->body()->position();
  const double comBefore = nut.body()->localCOM().x;
  const Vec2 at = nut.body()->localPointToWorld({nut.luomuX(), 0});
  touch(1, TouchPhase::Began, at.x, at.y);
  for (int i = 1; i <= 20; ++i) touch(1, TouchPhase::Moved, at.x + 10 * i, at.y + 3 * i);
  EXPECT_DOUBLE_EQ(nut.luomuX(), nut.maxX()) << "dragged past its end";
  EXPECT_GT(nut.body()->localCOM().x, comBefore) << "the body's centre of mass follows the nut";
  for (int i = 1; i <= 40; ++i) touch(1, TouchPhase::Moved, at.x - 10 * i, at.y);
  EXPECT_DOUBLE_EQ(nut.luomuX(), nut.minX());
  touch(1, TouchPhase::Ended, at.x - 400, at.y);
  step();
  EXPECT_EQ(l->body()->position(), standBefore) << "the lever was not dragged";
  ASSERT_TRUE(nut.clip());
  EXPECT_EQ(nut.clip()->numFrames(), 4);
}

TEST_F(LeverRuleTest, TheRecordBringsBackNutsAndTheBeamAndRefusesWhatIsNoNumber) {
  auto l = lever();
  l->_luomul->setLuomuX(l->_luomul->minX() + 7);
  l->_luomur->setLuomuX(l->_luomur->maxX() - 3);
  step(40);  // the beam tilts as the nuts give
  const Value saved = l->getData();
  ASSERT_TRUE(saved["ruleData"].isObject());
  const double tilt = l->tilt(), spin = l->rule->body()->angularVel();
  auto again = std::dynamic_pointer_cast<LeverRule>(rebuildLever(saved));
  ASSERT_TRUE(again && again->rule && again->rule->body());
  EXPECT_DOUBLE_EQ(again->_luomul->luomuX(), l->_luomul->luomuX());
  EXPECT_DOUBLE_EQ(again->_luomur->luomuX(), l->_luomur->luomuX());
  EXPECT_NEAR(again->tilt(), tilt, 1e-9);
  EXPECT_NEAR(again->rule->body()->angularVel(), spin, 1e-9);
  const Value twice = again->getData();
  EXPECT_EQ(twice["luomulX"], saved["luomulX"]);
  EXPECT_EQ(twice["luomurX"], saved["luomurX"]);
  EXPECT_EQ(twice["ruleData"]["mech"], saved["ruleData"]["mech"]);

  struct Case {
    const char* what;
    const char* key;
    Value value;
  };
  const Case bad[] = {{"a nut far out", "luomurX", Value(1e9)},
                      {"a nut that is text", "luomulX", Value("left")},
                      {"a beam record of another class", "ruleData", Value::object()}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    Value r = saved;
    r[c.key] = c.value;
    auto hostile = std::dynamic_pointer_cast<LeverRule>(rebuildLever(r));
    ASSERT_TRUE(hostile && hostile->_luomur);
    for (auto* nut : {hostile->_luomul.get(), hostile->_luomur.get()}) {
      EXPECT_GE(nut->luomuX(), nut->minX());
      EXPECT_LE(nut->luomuX(), nut->maxX());
    }
    step(30);
    expectNothingRunsAway();
  }
}

}  // namespace
