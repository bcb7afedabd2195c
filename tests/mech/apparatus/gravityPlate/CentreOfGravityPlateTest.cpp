// The centre-of-gravity plate: plumb lines from two of its hooks cross at
// the centre of mass of the plate and its hooks; a hook hung again redraws
// its own line; the plumb-line search stops at the plate's edge and at its
// cap; the plate damps itself by speed; a rebuilt plate comes back without
// lines and saves equal.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/HangingFixture.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/gravityPlate/IPHook.h"
#include "mech/apparatus/gravityPlate/IrregularPlasticplate.h"
#include "mech/apparatus/gravityPlate/PlasLine.h"
#include "mech/apparatus/gravityPlate/PlumbLine.h"

namespace {

using mech::IrregularPlasticplate;
using mech::PlumbLine;
using platform::phys::Vec2;

class CentreOfGravityPlateTest : public mechtest::HangingFixture {
 protected:
  // Hangs the plate by hook `i` from the mount, lets it settle, and
  // takes it off again.
  void hangBy(IrregularPlasticplate& plate, std::size_t i) {
    hangFrom(*mount, plate, *plate.vecHook()[i], 0);
    step(3);
    ASSERT_TRUE(plate.vecHook()[i]->isUseing) << "hook " << i;
    step(900);
    plate.vecHook()[i]->unlockJoint0();
    step(40);  // past the hooks' re-arm delay
  }
  // The line of hook i as a point and a direction, in plate coordinates.
  static std::pair<Vec2, Vec2> lineOf(const IrregularPlasticplate& plate, std::size_t i) {
    auto l = plate.lineOf(i);
    return {{l->x(), l->y()}, {l->end().x, l->end().y}};
  }
  static Vec2 crossing(std::pair<Vec2, Vec2> a, std::pair<Vec2, Vec2> b) {
    const Vec2 p = a.first, r = a.second, q = b.first, s = b.second;
    const double den = r.x * s.y - r.y * s.x;
    const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / den;
    return {p.x + t * r.x, p.y + t * r.y};
  }
  // A hook that stays where it is put and touches nothing.
  void fixedMount() {
    mount = put<mech::HockGouBottom>(1024, 300);
    mount->body()->setType(platform::phys::BodyType::Kinematic);
  }
  std::shared_ptr<mech::HockGouBottom> mount;
};

TEST_F(CentreOfGravityPlateTest, LinesFromTwoHooksCrossAtTheCentreOfMass) {
  fixedMount();
  auto plate = put<IrregularPlasticplate>(1024, 900);
  ASSERT_EQ(plate->vecHook().size(), 6u);
  // A and F: lines that cross near a right angle, so a small swing left
  // on either moves the crossing little (A and D run nearly along one line).
  hangBy(*plate, 0);  // A
  hangBy(*plate, 1);  // F
  ASSERT_TRUE(plate->lineOf(0) && plate->lineOf(1));
  EXPECT_FALSE(plate->lineOf(4)) << "a hook never hung draws nothing";
  double m = 0;
  Vec2 sum{0, 0};
  for (auto& b : plate->allBody()) {
    const Vec2 c = plate->body()->worldPointToLocal(b->worldCOM());
    sum = sum + Vec2{c.x * b->mass(), c.y * b->mass()};
    m += b->mass();
  }
  const Vec2 com{sum.x / m, sum.y / m};
  const Vec2 cross = crossing(lineOf(*plate, 0), lineOf(*plate, 1));
  EXPECT_NEAR(cross.x, com.x, 2);
  EXPECT_NEAR(cross.y, com.y, 2);

  auto first = plate->lineOf(0);
  hangBy(*plate, 0);
  EXPECT_EQ(plate->lineOf(0), first) << "hung again, a hook redraws its own line";
  int lines = 0;
  for (auto& child : plate->children()) lines += bool(std::dynamic_pointer_cast<mech::PlasLine>(child));
  EXPECT_EQ(lines, 2);
  expectNothingRunsAway();
}

TEST_F(CentreOfGravityPlateTest, ThePlumbSearchStopsAtTheEdgeOrAtItsCap) {
  struct Case {
    const char* name;
    std::function<bool(Vec2)> inside;
    double footY;
  } cases[] = {
      {"edge 40 below", [](Vec2 p) { return p.y < 140; }, 140},
      {"already outside", [](Vec2) { return false; }, 101},
      {"never outside", [](Vec2) { return true; }, 100 + PlumbLine::kMaxSteps},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 f = PlumbLine::foot({7, 100}, c.inside);
    EXPECT_DOUBLE_EQ(f.x, 7);
    EXPECT_DOUBLE_EQ(f.y, c.footY);
  }
}

TEST_F(CentreOfGravityPlateTest, ThePlateDampsItselfBySpeed) {
  auto plate = put<IrregularPlasticplate>(1024, 700);
  struct Case {
    double speed, factor;
  } cases[] = {{100, 0.95}, {50, 0.99}, {20, 0.99}, {5, 1}, {3, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.speed);
    plate->body()->setVelocity({0, -c.speed});
    plate->body()->setAngularVel(1);
    plate->update();
    EXPECT_NEAR(plate->body()->velocity().y, -c.speed * c.factor, 1e-9);
    EXPECT_NEAR(plate->body()->angularVel(), c.factor, 1e-9);
  }
}

TEST_F(CentreOfGravityPlateTest, ARebuiltPlateComesBackWithoutLinesAndSavesEqual) {
  fixedMount();
  auto plate = put<IrregularPlasticplate>(1024, 900);
  hangBy(*plate, 2);
  ASSERT_TRUE(plate->lineOf(2));
  const std::vector<Value> saved{plate->getData()};
  auto back = rebuild(saved, [](const std::string& type) -> std::shared_ptr<mech::MechanicsBase> {
    if (type == IrregularPlasticplate::kClassName) return IrregularPlasticplate::create();
    return make(type);
  });
  auto p = std::dynamic_pointer_cast<IrregularPlasticplate>(back.back());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->getData(), saved.front());
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(p->lineOf(i));
  EXPECT_EQ(p->vecHook().size(), 6u);
}

}  // namespace
