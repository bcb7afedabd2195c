// Rulers and set squares: a falling ball passes through a new ruler and
// lands on a solid one, which does not move; the kind and the pass-through
// switch keep each other; the record keeps both and refuses an unknown
// kind; a drag brings the ruler to the top.

#include <gtest/gtest.h>

#include "mech/support/ApparatusFixture.h"
#include "mech/body/Circle.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace {

using mech::Ruler;
using platform::core::Value;

constexpr double kX = 1000, kY = 800;

class RulerTest : public mechtest::ApparatusFixture {
 protected:
  std::shared_ptr<Ruler> ruler(int type = 0, bool through = true) {
    auto r = Ruler::create();
    mechtest::BenchDouble::put(r, kX, kY);
    // The bench's references, as it sets them.
    r->container = physics::PhysicsBridge::getEquipmentShellConatiner();
    r->realer = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(
        r->parent()->shared_from_this());
    r->setselectedIndex(type);
    r->set_can_through(through);
    return r;
  }
  std::shared_ptr<Ruler> restored(const Value& record) {
    auto r = Ruler::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(r);
    shell->addChild(r);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    r->setDataBeforeAddToStage(record);
    r->setData(record);
    return r;
  }
  // A box dropped from above the ruler's middle; where it is after a second.
  double dropped() {
    auto ball = benchBox(kX - 60, kY - 200, 30, 30);
    frame(60);
    return ball->body()->position().y;
  }
};

TEST_F(RulerTest, ABodyPassesThroughUnlessTheRulerIsSolid) {
  // Kind, pass-through; whether the box stops on it (the set squares' tops are at y -92.8 and -107.3).
  struct Case {
    int type;
    bool through;
    bool stops;
  };
  const Case cases[] = {{0, true, false}, {0, false, true}, {1, false, true}, {2, false, true}, {2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " through " << c.through);
    auto r = ruler(c.type, c.through);
    const double y = dropped();
    if (c.stops)
      EXPECT_LT(y, kY) << "it lies on the ruler";
    else
      EXPECT_GT(y, kY + 200) << "it fell through";
    EXPECT_NEAR(r->body()->position().x, kX, 1e-9);
    EXPECT_NEAR(r->body()->position().y, kY, 1e-9) << "the ruler never moves";
    EXPECT_EQ(r->body()->shapes().size(), 1u);
    r->parent()->removeFromParent();
    // Start the next case on an empty bench.
    for (auto& b : std::vector<std::shared_ptr<platform::phys::Body>>(world().bodies()))
      if (b->isDynamic()) world().removeBody(b);
  }
}

TEST_F(RulerTest, KindAndPassThroughKeepEachOther) {
  auto r = ruler(0, false);
  for (int t : {1, 2, 0}) {
    r->setselectedIndex(t);
    EXPECT_EQ(r->type, t);
    ASSERT_EQ(r->body()->shapes().size(), 1u);
    EXPECT_EQ(r->body()->shapes().front(), r->shapeOf(t));
    EXPECT_FALSE(r->body()->shapes().front()->sensorEnabled());
  }
  r->setselectedIndex(-1);
  EXPECT_EQ(r->type, 0);
  r->switchTool(3);
  EXPECT_EQ(r->type, 0);
  r->set_can_through(true);
  r->setselectedIndex(2);
  EXPECT_TRUE(r->body()->shapes().front()->sensorEnabled());
}

TEST_F(RulerTest, TheRecordKeepsKindAndSolidityAndRefusesAnUnknownKind) {
  auto r = ruler(2, false);
  const Value saved = r->getData();
  auto back = restored(saved);
  EXPECT_EQ(back->type, 2);
  EXPECT_FALSE(back->can_through());
  ASSERT_TRUE(back->body());
  EXPECT_FALSE(back->body()->shapes().front()->sensorEnabled());
  EXPECT_EQ(back->getData()["type"].toInt(), 2);
  EXPECT_EQ(back->getData()["can_through"].toBool(), false);

  for (const Value& bad : {Value(3), Value(-1), Value(1.5), Value("ruler"), Value(NAN)}) {
    SCOPED_TRACE(bad.toString());
    Value rec = saved;
    rec["type"] = bad;
    auto refused = restored(rec);
    EXPECT_FALSE(refused->body()) << "refused: nothing restored";
  }
}

TEST_F(RulerTest, ADragBringsTheRulerToTheTop) {
  auto r = ruler(0, true);
  auto over = benchBox(kX + 300, kY, 100, 100);
  over->body()->setType(platform::phys::BodyType::Kinematic);
  auto* box = r->parent()->parent();
  ASSERT_LT(box->getChildIndex(r->parent()), box->getChildIndex(over->parent()));
  tool("drag");
  drag({{kX - 300, kY}, {kX - 290, kY}});
  EXPECT_GT(box->getChildIndex(r->parent()), box->getChildIndex(over->parent()));
}

}  // namespace
