// The egg and the stone: bodies traced from their own pictures with their
// densities, how the bench places the egg, the stone's move on meeting a
// liquid container after a drop, and their records.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "mech/apparatus/beaker/LiquidFixture.h"
#include "mech/command/CreatePolyFromSkinBodyCommand.h"
#include "mech/event/DragEvent.h"
#include "mech/body/CatalogueBodyClasses.h"
#include "mech/body/Egg.h"
#include "mech/body/Stonesg.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/data/AppStr.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/mvc/Facade.h"

namespace {

using mech::Stonesg;
using platform::phys::Body;
using platform::phys::Vec2;

class EggStoneTest : public mechtest::LiquidFixture {
 protected:
  void SetUp() override {
    LiquidFixture::SetUp();
    mech::CatalogueBodyClasses::registerAll();
    platform::mvc::Facade::current().registerCommand<mech::CreatePolyFromSkinBodyCommand>(
        mech::MechanicsBase::CREATE_POLY_FROM_SKIN_BODY);
  }
  std::shared_ptr<mech::MechanicsBase> make(const std::string& name, double x, double y) {
    auto item = std::dynamic_pointer_cast<mech::MechanicsBase>(
        physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(physics::ClassRole::Apparatus,
                                                                                   name));
    if (item) mechtest::BenchDouble::put(item, x, y);
    return item;
  }
  std::shared_ptr<Stonesg> stone(double x, double y) {
    return std::dynamic_pointer_cast<Stonesg>(make(Stonesg::kClassName, x, y));
  }
  static void dropped(Stonesg& s) {
    mech::DragEvent e(mech::DragEvent::END);
    s.dispatchEvent(e);
  }
};

TEST_F(EggStoneTest, TracedBodiesHaveTheirDensityPopupAndRecord) {
  struct Case {
    const char* name;
    double density;
    const char* popup;
    bool bullet;
  } cases[] = {{mech::Egg::kClassName, 1.1, mech::SimpleMechanicPopup::kClassName, false},
               {Stonesg::kClassName, 4, mech::MechanicsBase::kCommonMechanicPopup, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto item = make(k.name, 600, 600);
    ASSERT_TRUE(item);
    auto body = item->body();
    ASSERT_TRUE(body && !body->shapes().empty()) << "traced from its picture";
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->isBullet(), k.bullet);
    EXPECT_FALSE(item->canSelect());
    EXPECT_FALSE(item->allowSlice());
    EXPECT_EQ(item->getPropertySetClassName(), k.popup);
    double area = 0;
    for (auto& s : body->shapes()) {
      EXPECT_DOUBLE_EQ(s->material().density, k.density);
      EXPECT_DOUBLE_EQ(s->material().dynamicFriction, 1);
      area += s->area();
    }
    EXPECT_NEAR(body->mass(), area * k.density * 0.001, 1e-6 * area);
    // A picture of a few thousand px², not the whole canvas.
    EXPECT_GT(area, 3000);
    const auto b = body->bounds();
    EXPECT_LT(b.maxX - b.minX, 170);

    frame(60);
    auto record = item->getData();
    auto copy = std::dynamic_pointer_cast<mech::MechanicsBase>(
        physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(physics::ClassRole::Apparatus,
                                                                                   k.name));
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(copy);
    shell->addChild(copy);
    equipment->addChild(shell);
    copy->setData(record);
    ASSERT_TRUE(copy->body());
    EXPECT_NEAR((copy->body()->position() - body->position()).length(), 0, 1e-6);
    EXPECT_NEAR(copy->body()->mass(), body->mass(), 1e-9);
    auto again = copy->getData();
    record.erase("ID");
    again.erase("ID");
    EXPECT_EQ(again.toJson(), record.toJson());
  }
}

TEST_F(EggStoneTest, EggIsPlacedMidStageCentredOnTheDropPoint) {
  auto egg = mech::Egg::create();
  ASSERT_TRUE(egg->footholdGlobalPoint());
  EXPECT_EQ(egg->footholdGlobalPoint()->x, 1024);
  EXPECT_EQ(egg->footholdGlobalPoint()->y, physics::AppStr::H() / 2.0);
  ASSERT_TRUE(egg->dragDropPoint());
  EXPECT_EQ(egg->dragDropPoint()->x, -80);
  EXPECT_EQ(egg->dragDropPoint()->y, -65);
}

// The container rule on bounds: S the stone's, C a 280 x 400 beaker's from
// (860, 1036) to (1140, 1436); the stone 120 x 90.
TEST(StoneSettleTest, StoneGoesInsideOrBesideTheContainerAndClearOfItsBottom) {
  const Body::Bounds C{860, 1036, 1140, 1436};
  auto S = [](double cx, double cy) { return Body::Bounds{cx - 60, cy - 45, cx + 60, cy + 45}; };
  struct Case {
    const char* what;
    Vec2 at, expected;
  } cases[] = {
      // Over the left wall: 70 of 120 px inside, moved in past the wall.
      {"over the left wall", {870, 1000}, {860 + 50 + 50 + 60, 1000}},
      // Right of the middle, over the right wall: moved in left of it.
      {"over the right wall", {1130, 1000}, {1140 - 50 - 50 - 60, 1000}},
      // Past the right edge, overlapping it by 20: moved out beside it.
      {"beyond the right wall", {1180, 1000}, {1140 + 20 + 60, 1000}},
      // Wholly inside, low: only lifted to 50 above the bottom.
      {"inside, low", {1000, 1380}, {1000, 1436 - 50 - 45}},
      // Wholly inside, high: stays.
      {"inside, high", {1000, 1200}, {1000, 1200}},
      // Partly under the container's bottom and left of the middle: both.
      {"low over the left wall", {880, 1420}, {860 + 40 + 50 + 60, 1436 - 50 - 45}},
  };
  for (const Case& k : cases) {
    const Vec2 got = Stonesg::settle(S(k.at.x, k.at.y), C, k.at);
    EXPECT_NEAR(got.x, k.expected.x, 1e-9) << k.what;
    EXPECT_NEAR(got.y, k.expected.y, 1e-9) << k.what;
  }
}

TEST_F(EggStoneTest, StoneDroppedOverABeakersWallIsMovedOnceInside) {
  auto beaker = settled<mech::WaterBeaker>(1000);
  const auto C = beaker->body()->bounds();
  auto s = stone(C.minX + 5, C.minY - 30);
  ASSERT_TRUE(s && s->body());
  dropped(*s);
  EXPECT_TRUE(s->armed());
  double movedAt = NAN;
  for (int i = 0; i < 30 && std::isnan(movedAt); ++i) {
    const double before = s->body()->position().x;
    step(1);
    if (std::abs(s->body()->position().x - before) > 20) movedAt = s->body()->position().x;
  }
  ASSERT_FALSE(std::isnan(movedAt)) << "the stone met the wall and was moved";
  EXPECT_FALSE(s->armed());
  const auto S1 = s->body()->bounds();
  EXPECT_GT(S1.minX, C.minX + 20) << "inside, past the left wall";
  EXPECT_LT(S1.maxX, C.maxX);
  // Once: it sinks to the bottom and is not moved again sideways.
  step(120);
  EXPECT_NEAR(s->body()->position().x, movedAt, 30);
  EXPECT_GT(s->body()->position().y, C.minY + 100);
  EXPECT_LT(s->body()->velocity().length(), 1e5);
}

TEST_F(EggStoneTest, StoneNotDroppedOrDroppedAwayIsNotMoved) {
  auto beaker = settled<mech::WaterBeaker>(1000);
  const auto C = beaker->body()->bounds();
  // Resting on the wall without a drop: it stays on the wall.
  auto onWall = stone(C.minX + 5, C.minY - 30);
  // Dropped away from any container: forgotten after its step.
  auto away = stone(300, 1300);
  const double awayX = away->body()->position().x;
  dropped(*away);
  double jump = 0;
  for (int i = 0; i < 30; ++i) {
    const double before = onWall->body()->position().x;
    step(1);
    jump = std::max(jump, std::abs(onWall->body()->position().x - before));
  }
  EXPECT_FALSE(away->armed());
  EXPECT_NEAR(away->body()->position().x, awayX, 5);
  EXPECT_LT(jump, 15) << "only the world moved it";
}

}  // namespace
