// The small-deformation set-up on a bench: a press held on the desk's front
// turns the mirrors by +/-0.005 rad within 1 s and moves the spot down the
// ruler by the optical lever's figure, and letting go brings it back; a
// touch that begins off the press area still releases; the desk's record
// keeps the ruler's place (checked and held on the stage), the rebuilt set-up
// is unpressed; the pen follows a dragged desk at once, the mirrors as the
// world steps; the unit's shell is put above the desk's after the touch; and
// a desk deleted before its re-order timer fires leaves no timer, tween,
// body or joint behind.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"
#include "mech/body/Box.h"
#include "mech/apparatus/rayPen/RayPen.h"
#include "mech/apparatus/smallDeformation/SmallDeformation.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "mech/apparatus/smallDeformation/SmallDeformationBody.h"
#include "mech/apparatus/smallDeformation/SmallDeformationReading.h"
#include "physics/utils/ClassRegister.h"
#include "platform/display/Juggler.h"

namespace {

using mech::SmallDeformation;
using mech::smallDeformation::SmallDeformationReading;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

// Deletes from the bench what an apparatus asks to be deleted.
class Deleter : public platform::mvc::Mediator {
 public:
  Deleter() : Mediator("smallDeformationDeleter") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::DEL_ONE_EQUIPMENT};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    auto item = n.getBody().object<platform::display::DisplayObject>();
    if (item && item->parent() && item->parent()->parent()) item->parent()->removeFromParent();
  }
};

class SmallDeformationTest : public mechtest::HangingFixture {
 protected:
  static constexpr Vec2 kDesk{300, 400};
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(mechtest::loadApparatusAtlas(SmallDeformation::kAtlas));
    // The desk makes its ruler and pen by name, as the lab's class table enters them.
    physics::ClassRegister::getInstance().addCreatables<experimentalApparatus::EABase, mech::Ruler, mech::RayPen>(
        physics::ClassRole::Apparatus);
    physics::PhysicsFacade::getInstance().registerMediator(std::make_shared<Deleter>());
  }
  std::shared_ptr<SmallDeformation> desk() {
    auto d = put<SmallDeformation>(kDesk.x, kDesk.y);
    frames(30);
    return d;
  }
  // Frames with the animation clock and real time running alongside.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform::display::Juggler::instance().advanceTime(1.0 / 60);
      step();
    }
  }
  static Vec2 origin(const SmallDeformation& d) { return {d.parent()->x() + d.x(), d.parent()->y() + d.y()}; }
  // A touch at a point of the desk.
  void touchDesk(const SmallDeformation& d, int id, TouchPhase phase, Vec2 local) {
    const Vec2 g = origin(d) + local;
    touch(id, phase, g.x, g.y);
  }
  // The spot the pure model gives for the desk and ruler as they stand.
  static double modelSpot(const SmallDeformation& d, double turn1, double turn2) {
    const auto& rb = *d.ruler()->body();
    const SmallDeformationReading::Screen face{rb.position() - Vec2{mech::Ruler::kRulerHeight / 2, 0}, {0, 1}, 470};
    return SmallDeformationReading::along(SmallDeformationReading::deskPath(origin(d), turn1, turn2, face), face)
        .value_or(NAN);
  }
  // The saved records only (the parts stand in shells of their own, unsaved).
  std::vector<Value> saved() {
    std::vector<Value> out;
    for (auto& r : records())
      if (r["classType"].asString() == SmallDeformation::kClassName) out.push_back(r);
    return out;
  }
  std::shared_ptr<SmallDeformation> rebuildDesk(const Value& record) {
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    auto d = SmallDeformation::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(d);
    shell->addChild(d);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    shell->setDataBeforeAddToStage(record);
    shell->setData(record);
    frames(30);
    return d;
  }
  static constexpr Vec2 kPress{625, 300}, kOff{100, 450};
};

TEST_F(SmallDeformationTest, APressHeldMovesTheSpotDownTheRulerAndLettingGoBringsItBack) {
  auto d = desk();
  ASSERT_TRUE(d->ruler() && d->ruler()->body() && d->unit());
  EXPECT_NEAR(d->ruler()->body()->position().x, SmallDeformation::kRulerX, 1e-9);
  EXPECT_NEAR(d->ruler()->body()->rotation(), -std::numbers::pi / 2, 1e-12) << "upright";
  auto rest = d->spot();
  ASSERT_TRUE(rest) << "the beam ends on the ruler";
  EXPECT_NEAR(*rest, modelSpot(*d, 0, 0), 0.5);

  touchDesk(*d, 1, TouchPhase::Began, kPress);
  EXPECT_TRUE(d->pressed());
  EXPECT_FALSE(d->hint()->visible());
  frames(61);
  EXPECT_NEAR(d->unit()->turn(0), 0.005, 1e-9);
  EXPECT_NEAR(d->unit()->turn(1), -0.005, 1e-9);
  EXPECT_NEAR(d->arrow()->y(), SmallDeformation::kArrowPressedY, 1e-9);
  auto pressed = d->spot();
  ASSERT_TRUE(pressed);
  // The ruler's face stands D px right of mirror 1's face, mirror 2's 410.
  const double D = d->ruler()->body()->position().x - 40 - (origin(*d).x + 415), rise = std::numbers::pi / 16;
  const double closed = 410 * (std::tan(rise) - std::tan(rise - 0.01)) + D * (std::tan(rise) - std::tan(rise - 0.02));
  EXPECT_NEAR(*pressed - *rest, closed, 0.5) << "down the ruler";
  EXPECT_NEAR(*pressed, modelSpot(*d, 0.005, -0.005), 0.5);
  expectNothingRunsAway();

  touchDesk(*d, 1, TouchPhase::Ended, kPress);
  EXPECT_FALSE(d->pressed());
  frames(61);
  EXPECT_NEAR(d->unit()->turn(0), 0, 1e-9);
  EXPECT_NEAR(d->unit()->turn(1), 0, 1e-9);
  EXPECT_NEAR(d->arrow()->y(), SmallDeformation::kArrowBackY, 1e-9);
  ASSERT_TRUE(d->spot());
  EXPECT_NEAR(*d->spot(), *rest, 0.05);
  EXPECT_FALSE(d->hint()->visible()) << "the hint is not shown again";
}

TEST_F(SmallDeformationTest, ATouchBegunOffThePressAreaPressesNothingAndStillReleases) {
  auto d = desk();
  // Alone: no press, the hint stays; its end slides the arrow to its rest.
  touchDesk(*d, 2, TouchPhase::Began, kOff);
  EXPECT_FALSE(d->pressed());
  EXPECT_TRUE(d->hint()->visible());
  touchDesk(*d, 2, TouchPhase::Ended, kOff);
  frames(61);
  EXPECT_NEAR(d->unit()->turn(0), 0, 1e-12);
  EXPECT_NEAR(d->arrow()->y(), SmallDeformation::kArrowBackY, 1e-9);

  // While another finger holds the press: its end lets the mirrors go back.
  touchDesk(*d, 1, TouchPhase::Began, kPress);
  frames(61);
  ASSERT_NEAR(d->unit()->turn(0), 0.005, 1e-9);
  touchDesk(*d, 2, TouchPhase::Began, kOff);
  frames(10);
  EXPECT_NEAR(d->unit()->turn(0), 0.005, 1e-9) << "a touch off the area does not press again";
  touchDesk(*d, 2, TouchPhase::Ended, kOff);
  frames(61);
  EXPECT_NEAR(d->unit()->turn(0), 0, 1e-9);
  EXPECT_NEAR(d->unit()->turn(1), 0, 1e-9);
  EXPECT_NEAR(d->arrow()->y(), SmallDeformation::kArrowBackY, 1e-9);
}

TEST_F(SmallDeformationTest, TheRecordKeepsTheRulersPlaceAndTheRebuiltSetUpIsUnpressed) {
  auto d = desk();
  touchDesk(*d, 1, TouchPhase::Began, kPress);
  frames(61);
  const Vec2 moved{1200, 700};
  d->ruler()->body()->setPosition(moved);
  frames(2);
  auto before = saved();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_NEAR(before[0]["rulerX"].toNumber(), moved.x, 1e-9);
  EXPECT_NEAR(before[0]["rulerY"].toNumber(), moved.y, 1e-9);
  d.reset();

  auto again = rebuildDesk(before[0]);
  ASSERT_TRUE(again->ruler() && again->ruler()->body());
  EXPECT_NEAR(again->ruler()->body()->position().x, moved.x, 1e-9);
  EXPECT_NEAR(again->ruler()->body()->position().y, moved.y, 1e-9);
  EXPECT_NEAR(again->ruler()->body()->rotation(), -std::numbers::pi / 2, 1e-12);
  EXPECT_FALSE(again->pressed());
  EXPECT_NEAR(again->unit()->turn(0), 0, 1e-12);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(records().size(), 3u) << "the desk, its ruler and its unit, once each";

  // Hostile or missing places: held on the stage, or the first place kept.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Value x, y;
    Vec2 expected;
  } cases[] = {
      {Value(nan), Value(700.0), {SmallDeformation::kRulerX, SmallDeformation::kRulerY}},
      {Value("1200"), Value(700.0), {SmallDeformation::kRulerX, SmallDeformation::kRulerY}},
      {Value(), Value(), {SmallDeformation::kRulerX, SmallDeformation::kRulerY}},
      {Value(1e9), Value(-1e9), {2048, 0}},
  };
  for (const auto& c : cases) {
    Value r = before[0];
    r["rulerX"] = c.x;
    r["rulerY"] = c.y;
    auto hostile = rebuildDesk(r);
    ASSERT_TRUE(hostile->ruler() && hostile->ruler()->body());
    EXPECT_NEAR(hostile->ruler()->body()->position().x, c.expected.x, 1e-9);
    EXPECT_NEAR(hostile->ruler()->body()->position().y, c.expected.y, 1e-9);
  }
}

TEST_F(SmallDeformationTest, ADraggedDeskTakesThePenAtOnceAndTheMirrorsAsTheWorldSteps) {
  auto d = desk();
  auto* shell = d->parent();
  const Vec2 shift{120, -80};
  const Vec2 mirror0 = d->unit()->mirror(0)->body()->position();

  mech::MechEngine::getInstance().setPlay(false);
  shell->setX(shell->x() + shift.x);
  shell->setY(shell->y() + shift.y);
  frames(2);
  const Vec2 pen = d->unit()->pen()->body()->position() - origin(*d);
  EXPECT_NEAR(pen.x, SmallDeformationReading::kPenAt.x, 1e-9);
  EXPECT_NEAR(pen.y, SmallDeformationReading::kPenAt.y, 1e-9);
  EXPECT_NEAR((d->unit()->mirror(0)->body()->position() - mirror0).length(), 0, 1e-9) << "paused: left behind";

  mech::MechEngine::getInstance().setPlay(true);
  frames(60);
  for (int k = 0; k < 2; ++k) {
    const Vec2 want = origin(*d) + (k == 0 ? SmallDeformationReading::kMirror1At : SmallDeformationReading::kMirror2At);
    EXPECT_LT((d->unit()->mirror(k)->body()->position() - want).length(), 1) << "mirror " << k + 1;
  }
  ASSERT_TRUE(d->spot());
  EXPECT_NEAR(*d->spot(), modelSpot(*d, 0, 0), 0.5);
  expectNothingRunsAway();
}

TEST_F(SmallDeformationTest, TheUnitIsPutAboveTheDeskAfterTheTouchAndADeleteBeforeThatLeavesNothing) {
  const std::size_t bodies = world().bodies().size(), joints = world().constraints().size();
  const std::size_t queued = timers->size(), tweens = platform::display::Juggler::instance().size();
  auto d = desk();
  auto box = physics::PhysicsBridge::getEquipmentShellConatiner();
  auto* deskShell = d->parent();
  auto* unitShell = d->unit()->parent();
  // The bench raises a touched shell: the desk now lies over its unit.
  box->setChildIndex(deskShell, box->numChildren() - 1);
  touchDesk(*d, 1, TouchPhase::Began, kPress);
  EXPECT_TRUE(d->reorderPending());
  EXPECT_LT(box->getChildIndex(unitShell), box->getChildIndex(deskShell)) << "not within the touch";
  wait(0);
  EXPECT_FALSE(d->reorderPending());
  EXPECT_GT(box->getChildIndex(unitShell), box->getChildIndex(deskShell));

  // Released, and deleted before the zero-delay timer fires.
  box->setChildIndex(deskShell, box->numChildren() - 1);
  touchDesk(*d, 1, TouchPhase::Ended, kPress);
  ASSERT_TRUE(d->reorderPending());
  EXPECT_EQ(timers->size(), queued + 1);
  std::weak_ptr<SmallDeformation> gone = d;
  d.reset();
  deskShell->removeFromParent(true);
  EXPECT_EQ(timers->size(), queued) << "the re-order timer is cancelled with its desk";
  EXPECT_TRUE(records().empty()) << "the ruler and the unit go with it";
  wait(10);
  frames(90);
  mechtest::BenchDouble::added.clear();
  EXPECT_TRUE(gone.expired()) << "nothing holds the desk";
  EXPECT_EQ(platform::display::Juggler::instance().size(), tweens) << "no slide or turn runs on";
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
}

}  // namespace
