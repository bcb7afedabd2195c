// The ready-made catalogue bodies: what each is made of, how it stands on
// the bench, the popup it opens, and its record.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/support/ApparatusFixture.h"
#include "mech/body/BeveledBoard.h"
#include "mech/body/BigBall.h"
#include "mech/body/CatalogueBall.h"
#include "mech/body/CatalogueBodyClasses.h"
#include "mech/body/CataloguePicture.h"
#include "mech/body/Secondaryball.h"
#include "mech/body/SmallBall.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment/EquipmentShell.h"

namespace {

using platform::phys::BodyType;

// Fixture for tests that build catalogue bodies by their registered class name, the way a saved
// record names them. Set-up runs the base fixture first and then registers the bodies.
class CatalogueBodiesTest : public mechtest::ApparatusFixture {
 protected:
  void SetUp() override {
    ApparatusFixture::SetUp();
    mech::CatalogueBodyClasses::registerAll();
  }
  // Creates an item by name as the common apparatus base. Callers cast it to the class they
  // expect, and a null after that cast fails their test.
  std::shared_ptr<experimentalApparatus::EABase> make(const std::string& name) {
    return physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(
        physics::ClassRole::Apparatus, name);
  }
};

// Takes each item through the same steps: create by name, put on the bench, then read the body.
// Friction is not looked at, only type, density, popup, flags and, for the balls, mass.
TEST_F(CatalogueBodiesTest, PhysicalItemsHaveTheirBodyMaterialAndPopup) {
  struct Case {
    const char* name;
    BodyType type;
    double density;
    double area;  // px², 0: the ball's circle
  } cases[] = {
      {mech::BigBall::kClassName, BodyType::Dynamic, 7.9, 0},
      {mech::SmallBall::kClassName, BodyType::Dynamic, 7.9, 0},
      {mech::Secondaryball::kClassName, BodyType::Dynamic, 7.9, 0},
      // The wedge's outline by the shoelace rule.
      {mech::BeveledBoard::kClassName, BodyType::Kinematic, platform::phys::Material::wood().density,
       std::abs((2 * 110.85 - 1261.5 * 112.85) + (1261.5 * 55.9 - 633.25 * 110.85) +
                (633.25 * 0.9 - 2 * 55.9) + (2 * 112.85 - 2 * 0.9)) /
           2},
  };
  for (auto& c : cases) {
    auto item = std::dynamic_pointer_cast<mech::MechanicsBase>(make(c.name));
    ASSERT_TRUE(item) << c.name;
    mechtest::BenchDouble::put(item, 300, 400);
    auto body = item->body();
    ASSERT_TRUE(body) << c.name;
    EXPECT_EQ(body->type(), c.type) << c.name;
    EXPECT_FALSE(item->allowSlice()) << c.name;
    EXPECT_FALSE(item->hasSkin()) << c.name;
    EXPECT_EQ(item->getPropertySetClassName(), mech::OfficialMechanicPopup::kClassName) << c.name;
    // A body may hold several shapes, so the density is compared on each one.
    for (auto& s : body->shapes()) EXPECT_DOUBLE_EQ(s->material().density, c.density) << c.name;
    double area = c.area;
    // An area of 0 in the table picks the circle rule, which takes the radius from the item
    // itself. The radius must be above zero, or the mass check below would compare nothing with
    // nothing.
    if (area == 0) {
      EXPECT_GT(item->getRadius(), 0) << c.name;
      area = std::numbers::pi * item->getRadius() * item->getRadius();
    }
    // Mass is area × density × 0.001. A ball of radius 20 would have about 1256.6 px² and so a
    // mass of about 9.93, with a tolerance of about 0.0013.
    if (c.type == BodyType::Dynamic) {
      EXPECT_NEAR(body->mass(), area * c.density * 0.001, 1e-6 * area) << c.name;
    }
  }
}

// The ball starts 100 px right of the board's placing point and 200 px above it, since y grows
// downwards.
TEST_F(CatalogueBodiesTest, BallsFallOntoTheInclinedBoardWhichStaysPut) {
  auto board = mech::BeveledBoard::create();
  mechtest::BenchDouble::put(board, 400, 1200);
  auto ball = mech::SmallBall::create();
  mechtest::BenchDouble::put(ball, 500, 1000);
  // Taken before the frames run, so the later checks compare against where the board was placed.
  const auto boardAt = board->body()->position();
  const double startY = ball->body()->position().y;
  frame(120);
  // Exact equality on purpose: a kinematic board must not shift at all, even when the ball hits
  // it.
  EXPECT_EQ(board->body()->position().x, boardAt.x);
  EXPECT_EQ(board->body()->position().y, boardAt.y);
  EXPECT_GT(ball->body()->position().y, startY + 50);
  // It rests on the slope, not under it: above the board's bottom edge.
  EXPECT_LT(ball->body()->position().y, boardAt.y + 113);
}

TEST_F(CatalogueBodiesTest, PictureOnlyItemsHaveNoBodyAndTheBaseRecord) {
  for (const char* name : {"cn.com.mirelo.mech.view::Crownblock", "cn.com.mirelo.mech.view::Crownblockboard1",
                           "cn.com.mirelo.mech.view::Fallblock", "cn.com.mirelo.mech.view::LargeOrbit",
                           "cn.com.mirelo.mech.view::SmallOrbit", "cn.com.mirelo.mech.view::Stopwatch",
                           "cn.com.mirelo.mech.view::Wood"}) {
    auto item = make(name);
    ASSERT_TRUE(item) << name;
    // The cast has to fail here: an item that is a MechanicsBase would belong to the table of
    // physical items above.
    EXPECT_FALSE(std::dynamic_pointer_cast<mech::MechanicsBase>(item)) << name;
    auto picture = std::dynamic_pointer_cast<mech::CataloguePicture>(item);
    ASSERT_TRUE(picture && picture->picture()) << name;
    EXPECT_EQ(picture->picture()->x(), 0);
    auto record = item->getData();
    EXPECT_EQ(record["classType"].asString(), name);
    // One key means that classType is the whole record, so a field added to the base record shows
    // up here.
    EXPECT_EQ(record.size(), 1u) << name;
  }
}

TEST_F(CatalogueBodiesTest, BallIsRestoredFromItsRecordAsSteel) {
  auto ball = mech::BigBall::create();
  mechtest::BenchDouble::put(ball, 700, 500);
  // The ball falls for ten frames, so the record holds a place it reached by moving and not just
  // the point where it was put.
  frame(10);
  auto record = ball->getData();
  ASSERT_EQ(record["classType"].asString(), mech::BigBall::kClassName);

  auto copy = std::dynamic_pointer_cast<mech::BigBall>(make(mech::BigBall::kClassName));
  ASSERT_TRUE(copy);
  // The copy is set in a shell and added to the bench before it gets its record; only then is its
  // body read.
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  copy->setData(record);
  ASSERT_TRUE(copy->body());
  EXPECT_EQ(copy->getRadius(), ball->getRadius());
  EXPECT_NEAR(copy->body()->position().x, ball->body()->position().x, 1e-6);
  EXPECT_NEAR(copy->body()->position().y, ball->body()->position().y, 1e-6);
  EXPECT_NEAR(copy->body()->mass(), ball->body()->mass(), 1e-9);
  // The mass check compares the copy with the first ball, so it would pass if both had the same
  // wrong material. The fixed 7.9 rules that out.
  for (auto& s : copy->body()->shapes()) EXPECT_DOUBLE_EQ(s->material().density, 7.9);
}

}  // namespace

// The balls are checked as they come from the register, without being put on the bench.
TEST_F(CatalogueBodiesTest, ABallsPictureTakesTheTouchesForTheDoubleTap) {
  // A ball has no material skin: its picture must take the touch, else the
  // double tap lands on the bench behind it and no popup opens (the running
  // program's end-to-end check opens it).
  for (const char* name : {mech::BigBall::kClassName, mech::SmallBall::kClassName, mech::Secondaryball::kClassName}) {
    auto ball = std::dynamic_pointer_cast<mech::CatalogueBall>(make(name));
    ASSERT_TRUE(ball && ball->picture()) << name;
    EXPECT_TRUE(ball->picture()->touchable()) << name;
  }
}
