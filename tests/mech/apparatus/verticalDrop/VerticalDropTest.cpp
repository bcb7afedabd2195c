// The hammer-and-plate apparatus: the swing that arms a strike, the strike
// that throws one ball while the other drops, both reaching the floor in
// the same frame, the traces, reset, the record and removal.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/ApparatusFixture.h"
#include "mech/popup/PopupFixture.h"
#include "mech/MechEngine.h"
#include "mech/util/BodyUtil.h"
#include "physics/view/equipment/BenchScene.h"
#include "mech/apparatus/verticalDrop/VerticalDrop.h"
#include "mech/apparatus/verticalDrop/Bai.h"
#include "mech/apparatus/verticalDrop/Ball.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"

namespace {

using mech::VerticalDrop;
using platform::phys::Vec2;

// The hammer taken, turned about its pivot to `angle` and let go.
void swing(VerticalDrop& v, double angle) {
  auto hb = v.hammer()->body();
  // The pivot in the hammer's own coordinates: 40 units in from the picture's edge on the negative
  // y side, so a picture 400 high would put it at y -160.
  const Vec2 pivotOnHammer{0, -v.hammer()->pictureHeight() / 2 + 40};
  v.grabHammer();
  // Read before the turn, because setting the rotation can carry this point away. The position is
  // then shifted by the old place minus the new one, which puts the pivot back and leaves only the
  // angle changed.
  const Vec2 pivot = hb->localPointToWorld(pivotOnHammer);
  hb->setRotation(angle);
  hb->setPosition(hb->position() + pivot - hb->localPointToWorld(pivotOnHammer));
  hb->setVelocity({0, 0});
  hb->setAngularVel(0);
  // Callers read armed() straight after this with no frame between, so the angle, place and zero
  // speeds must all be set before the hammer is let go.
  v.letGoHammer();
}

class VerticalDropTest : public mechtest::ApparatusFixture {
 protected:
  static constexpr double kX = 1024, kY = 900;
  void SetUp() override {
    ApparatusFixture::SetUp();
    // A fatal failure here in SetUp keeps the test body from running without its pictures.
    ASSERT_TRUE(mechtest::loadApparatusAtlas("VerticalDrop"));
  }
  std::shared_ptr<VerticalDrop> apparatus() {
    auto v = VerticalDrop::create();
    mechtest::BenchDouble::put(v, kX, kY);
    frame(2);
    return v;
  }
};


TEST_F(VerticalDropTest, ALetGoFromASmallRaiseArmsNothing) {
  auto v = apparatus();
  // About 8.6 degrees. After 60 frames both balls must still be held and the first trace empty.
  swing(*v, -0.15);
  EXPECT_FALSE(v->armed());
  frame(60);
  EXPECT_TRUE(v->held(1) && v->held(2));
  EXPECT_EQ(v->tracePoints(1), 0);
}

// From -1 rad: b1 leaves at -500 units/s while b2 drops from rest; the two
// reach the floor (their first bounce) in the same frame, where both traces end.
TEST_F(VerticalDropTest, StruckFromOneRadianBothBallsReachTheFloorTogether) {
  auto v = apparatus();
  swing(*v, -1.0);
  ASSERT_TRUE(v->armed());
  // Ball numbers 1 and 2 index the array directly, so slot 0 stays at -1, which stands for "has
  // not happened".
  int strikeFrame = -1, landed[3] = {-1, -1, -1};
  for (int i = 0; i < 200; ++i) {
    frame();
    // Only the first frame after the wait ends is taken, so the speeds are read before the thrown
    // ball can fly far.
    if (strikeFrame < 0 && !v->awaitingStrike()) {
      strikeFrame = i;
      EXPECT_NEAR(v->thrownBall()->body()->velocity().x, -500, 1e-6) << "thrown level";
      EXPECT_NEAR(v->fallingBall()->body()->velocity().x, 0, 1e-6);
    }
    for (int b : {1, 2}) {
      auto body = (b == 1 ? v->thrownBall() : v->fallingBall())->body();
      // y grows downwards, so a negative y speed on a released ball means it has bounced. The
      // first such frame is kept.
      if (landed[b] < 0 && !v->held(b) && body->velocity().y < 0) landed[b] = i;
      EXPECT_LT(body->velocity().length(), 1e5);
    }
    if (landed[1] >= 0 && landed[2] >= 0) break;
  }
  ASSERT_GE(strikeFrame, 0) << "the hammer struck the plate";
  // Without these two checks, balls that never landed would compare -1 with -1 and pass as landing
  // together.
  ASSERT_GE(landed[1], 0);
  ASSERT_GE(landed[2], 0);
  std::printf("hammer: struck at frame %d, thrown ball lands at frame %d, falling ball at %d\n", strikeFrame,
              landed[1], landed[2]);
  RecordProperty("landing_frames", std::to_string(landed[1]) + " " + std::to_string(landed[2]));
  EXPECT_LE(std::abs(landed[1] - landed[2]), 1) << "within one frame of each other";
  EXPECT_FALSE(v->tracing(1));
  EXPECT_FALSE(v->tracing(2));
  EXPECT_GT(v->tracePoints(1), 10);
  EXPECT_GT(v->tracePoints(2), 10);
  EXPECT_NEAR(v->hammer()->body()->rotation(), 0, 0.05) << "the hammer hangs again";

  // Reset puts both back and clears the traces; a new swing works again.
  v->reset();
  frame(3);
  EXPECT_TRUE(v->held(1) && v->held(2));
  // Home places are compared in the apparatus's own coordinates, so they hold wherever it stands
  // on the bench.
  EXPECT_NEAR(v->toLocal(v->thrownBall()->body()->position()).x, -143, 0.5);
  EXPECT_NEAR(v->toLocal(v->fallingBall()->body()->position()).y, 195, 0.5);
  EXPECT_EQ(v->tracePoints(1), 0);
  swing(*v, -0.6);
  EXPECT_TRUE(v->armed());
  for (int i = 0; i < 120 && v->awaitingStrike(); ++i) frame();
  EXPECT_FALSE(v->held(1));
  // The throw follows the raise: 1.0 rad gave 500 units/s, so 0.6 rad gives 300. A release without
  // a strike would leave this speed at zero.
  EXPECT_NEAR(v->thrownBall()->body()->velocity().x, -300, 5);
}

TEST_F(VerticalDropTest, AHammerThatPassesUprightWithoutAStrikeFreesTheBallsWithoutAThrow) {
  auto v = apparatus();
  // The same raise as in the strike test, so the missing contact alone makes the difference.
  swing(*v, -1.0);
  // The hammer passes through the plate: no strike can come.
  for (auto& s : v->plate()->body()->shapes()) s->setSensorEnabled(true);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FALSE(v->held(1) || v->held(2));
  EXPECT_NEAR(v->thrownBall()->body()->velocity().x, 0, 1e-6) << "no throw";
}

TEST_F(VerticalDropTest, RestoredApparatusHasOneHammerOfItsOwnThatIsNeverSaved) {
  // Taken before anything is built, so one apparatus adds 5 bodies and two add 10. A hammer
  // restored from the record as well would make 11.
  const auto before = world().bodies().size();
  auto v = apparatus();
  EXPECT_EQ(world().bodies().size(), before + 5) << "frame, plate, hammer, two balls";
  EXPECT_FALSE(v->hammer()->getAllowSaveData()) << "the hammer is never saved";
  EXPECT_NE(v->hammer()->parent(), v->parent()) << "in a shell of its own";
  auto record = v->getData();

  auto copy = VerticalDrop::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  // The data is set last, once the copy is in its shell and on the bench.
  copy->setData(record);
  frame(1);
  EXPECT_EQ(world().bodies().size(), before + 10) << "one more of each: exactly one hammer";
  EXPECT_TRUE(copy->held(1) && copy->held(2));
  EXPECT_TRUE(copy->getData() == record);
}

// On a real bench: deleting the apparatus takes its hammer's shell along.
class VerticalDropBenchTest : public popup_test::PopupFixture {};

TEST_F(VerticalDropBenchTest, DeletingItLeavesNoBodyJointOrHammer) {
  ASSERT_TRUE(mechtest::loadApparatusAtlas("VerticalDrop"));
  auto& space = mech::MechEngine::getInstance().space();
  const auto bodies = space.bodies().size(), joints = space.constraints().size();
  const int items = bench->equipmentContainer->numChildren();
  auto v = VerticalDrop::create();
  physics::BenchScene::AddOptions o;
  o.footholdGlobalPoint = platform::display::Point{1024, 600};
  o.isCreateNew = true;
  physics::BenchScene::addEquipmentShell(*bench, v, o);
  tick(0);
  EXPECT_EQ(bench->equipmentContainer->numChildren(), items + 2) << "the apparatus and its hammer";
  EXPECT_EQ(space.bodies().size(), bodies + 5) << "frame, plate, hammer, two balls";
  tick(0);
  EXPECT_EQ(space.bodies().size(), bodies + 5) << "a frame later";
  // Deletion comes one tick after the hammer is let go, so it is tried with a swing under way
  // rather than at rest.
  swing(*v, -1.0);
  tick(0);
  physics::BenchScene::deleteEquipment(*bench, v, false);
  tick(0);
  EXPECT_EQ(bench->equipmentContainer->numChildren(), items);
  EXPECT_EQ(space.bodies().size(), bodies);
  EXPECT_EQ(space.constraints().size(), joints);
}

}  // namespace
