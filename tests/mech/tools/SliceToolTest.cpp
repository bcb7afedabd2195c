// Cutting bodies with the slice tool on the real bench: what is cut and
// what is not, circles and concave bodies, joints and thrusters moving to
// their pieces, distance joints cut by the stroke, and pieces saved.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/event/SliceEvent.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/tools/BenchToolFixture.h"
#include "mech/body/Circle.h"
#include "platform/display/Sprite.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using platform::phys::Vec2;

namespace {

// Starts each test with the slice tool chosen and gravity off, so bodies stay where they were
// placed and the pieces' positions can be compared exactly.
class SliceToolTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    world().setGravity({0, 0});
    tool("slice");
  }
  void cut(Vec2 s, Vec2 e) { stroke({{s.x, s.y}, {e.x, e.y}}); }
  // The mechanics items that are not thruster markers, bottom first.
  std::vector<std::shared_ptr<mech::MechanicsBase>> bodies() const {
    // A thruster's marker is a bench item of its own and would upset the counts and indices the
    // tests use, so it is left out; the order of the rest is kept.
    std::vector<std::shared_ptr<mech::MechanicsBase>> out;
    for (auto& m : items())
      if (!std::dynamic_pointer_cast<mech::ThrusterSensor>(m)) out.push_back(m);
    return out;
  }
  static double area(const mech::MechanicsBase& item) {
    double a = 0;
    // A cut concave body can hold several shapes, so the area is a sum over them.
    for (auto& s : item.body()->shapes()) a += s->area();
    return a;
  }
  // A corner shared by two pieces counts once in each, so the total can exceed the corners of the
  // outline.
  static std::size_t vertices(const mech::MechanicsBase& item) {
    std::size_t n = 0;
    for (auto& s : item.body()->shapes())
      for (auto& p : s->localPieces()) n += p.size();
    return n;
  }
};

}  // namespace

TEST_F(SliceToolTest, ABoxCutEdgeToEdgeBecomesTwoPiecesInItsPlace) {
  // This box and the one at 1600 lie outside the stroke. They stand below and above the cut box in
  // the stacking order, so pieces put at the bottom or on top would be noticed.
  box(400, 700);
  auto cutBox = box(1000, 700, 200, 100);
  auto above = box(1600, 700);
  // Density, skin and velocity are set before the cut so the checks below can tell what the pieces
  // inherit: the first two carry over, the velocity does not.
  cutBox->_material->density = 5;
  cutBox->setDefineMaterialSkin("woodMaterial");
  cutBox->body()->setVelocity({300, 0});
  // Read before the cut, because afterwards the item has no body to ask for its index.
  const int index = mech::BodyUtil::getIndex(cutBox->body());

  // The box spans x 900 to 1100, so a cut at 1050 leaves 150 px centred at 975 and 50 px centred
  // at 1075. The stroke begins and ends outside the box, which a cut requires.
  cut({1050, 600}, {1050, 800});

  EXPECT_FALSE(cutBox->body()) << "the cut body is gone";
  auto all = bodies();
  ASSERT_EQ(all.size(), 4u);
  auto left = all[1], right = all[2];  // side B directly below side A, where the box stood
  EXPECT_EQ(mech::BodyUtil::getIndex(left->body()), index);
  EXPECT_EQ(mech::BodyUtil::getIndex(right->body()), index + 1);
  EXPECT_EQ(all[3], above);
  EXPECT_NEAR(left->body()->position().x, 975, 1e-9);
  EXPECT_NEAR(right->body()->position().x, 1075, 1e-9);
  EXPECT_NEAR(area(*left), 150 * 100, 1e-6);
  EXPECT_NEAR(area(*right), 50 * 100, 1e-6);
  for (auto& piece : {left, right}) {
    // The left piece weighs 15000 × 5 × 0.001 = 75 and the right one 25.
    EXPECT_NEAR(piece->body()->mass(), area(*piece) * 5 * 0.001, 1e-9) << "the box's material";
    EXPECT_NEAR(piece->originalVo()->mass, piece->body()->mass(), 1e-9) << "what Reset goes back to";
    EXPECT_EQ(piece->defineMaterialSkin(), "woodMaterial");
    EXPECT_TRUE(piece->materialSkin->parent());
    EXPECT_TRUE(piece->canSelect());
    EXPECT_TRUE(piece->allowSlice());
    EXPECT_TRUE(piece->body()->isDynamic());
    EXPECT_EQ(piece->body()->velocity(), (Vec2{})) << "pieces start at rest";
    EXPECT_EQ(piece->body()->rotation(), 0);
  }
  // Gravity returns only after the rest checks; falling then shows that the pieces really take
  // part in the simulation.
  world().setGravity({0, 2000});
  frame(10);
  EXPECT_GT(left->body()->velocity().y, 0) << "and fall";
}

// The target covers x 950 to 1050 and y 695 to 705. The 20 px stroke runs from 690 to 710 and so
// does cross it, which means its length alone stops the cut. The last three rows repeat the stroke
// that cuts a plain box, so only the kind of target differs.
TEST_F(SliceToolTest, StrokesThatCutNothing) {
  struct Case {
    const char* name;
    Vec2 s, e;
    int kind;  // 0 plain, 1 not sliceable, 2 static, 3 a sensor
    std::size_t pieces;
  } cases[] = {
      {"crosses completely", {1000, 650}, {1000, 750}, 0, 2},
      {"20 px long", {1000, 690}, {1000, 710}, 0, 1},
      {"ends inside", {1000, 650}, {1000, 700}, 0, 1},
      {"misses", {1200, 650}, {1200, 750}, 0, 1},
      {"not sliceable", {1000, 650}, {1000, 750}, 1, 1},
      {"static", {1000, 650}, {1000, 750}, 2, 1},
      {"sensor", {1000, 650}, {1000, 750}, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restoring an empty array clears the bench, so the item count belongs to this case alone.
    restore(platform::core::Value::array());
    std::shared_ptr<mech::MechanicsBase> target;
    // The sensor gets the size and place of the box, so the same stroke would cut it if its kind
    // did not matter.
    if (c.kind == 3) {
      target = mech::BaseSensor::create(0, 0, 100, 10);
      mech::BodyUtil::addBody(target, 1000, 700, false);
    } else {
      target = box(1000, 700, 100, 10);
    }
    if (c.kind == 1) target->setAllowSlice(false);
    if (c.kind == 2) target->body()->setType(platform::phys::BodyType::Static);
    cut(c.s, c.e);
    ASSERT_EQ(items().size(), c.pieces);
    if (c.pieces == 1) {
      // The very same object must remain with its body in the world, not a rebuilt copy.
      EXPECT_EQ(items()[0], target);
      EXPECT_TRUE(target->body() && target->body()->world());
    }
  }
}

TEST_F(SliceToolTest, CirclesAreCutAsPolygonsOfSixOrThirtyDegrees) {
  // Each pair holds a radius and the corners expected: 60 corners are 6° apart, 12 corners 30°
  // apart.
  for (auto [radius, corners] : {std::pair{60, 60}, std::pair{15, 12}}) {
    SCOPED_TRACE(radius);
    restore(platform::core::Value::array());
    auto circle = mech::Circle::create(0, 0, radius);
    mech::BodyUtil::addBody(circle, 1000, 700, false);
    // The stroke runs 1 px off the centre, because a line through the centre could pass through
    // two opposite corners and change the corner count.
    cut({900, 701}, {1100, 701});
    auto all = bodies();
    ASSERT_EQ(all.size(), 2u);
    // Both crossing points belong to both halves.
    EXPECT_EQ(vertices(*all[0]) + vertices(*all[1]), std::size_t(corners + 4));
    // Area of a regular polygon, ½·n·r²·sin(2π/n). For radius 15 and 12 corners it is 675, clearly
    // below the circle's 707, so the check tells a polygon from a true circle.
    const double polygon = 0.5 * corners * radius * radius * std::sin(2 * std::numbers::pi / corners);
    EXPECT_NEAR(area(*all[0]) + area(*all[1]), polygon, 1e-6);
    EXPECT_FALSE(all[0]->isCircle());
  }
}

TEST_F(SliceToolTest, AConcaveBodyCutAcrossBothArmsKeepsBothTipsInOnePieceThatIsSaved) {
  tool("poly");
  // Draws a U, 200 px square with a notch 100 wide and 150 deep open at the top. The arms are 50
  // px wide, so a cut at y 550 takes a 50 × 50 tip off each.
  stroke({{500, 500}, {550, 500}, {550, 650}, {650, 650}, {650, 500}, {700, 500}, {700, 700}, {500, 700}});
  ASSERT_EQ(bodies().size(), 1u);
  tool("slice");
  cut({450, 550}, {750, 550});
  auto all = bodies();
  ASSERT_EQ(all.size(), 2u);
  // The pieces are told apart by area, 5000 against 20000, so the test does not depend on their
  // order.
  auto tips = area(*all[0]) < area(*all[1]) ? all[0] : all[1];
  auto rest = tips == all[0] ? all[1] : all[0];
  EXPECT_NEAR(area(*tips), 2 * 50 * 50, 1e-6);
  EXPECT_NEAR(area(*rest), 200 * 200 - 100 * 150 - 2 * 50 * 50, 1e-6);
  // The tips do not touch, so one body has to carry at least two shapes. Its centre lies in the
  // gap, midway between the arms at 525 and 675.
  EXPECT_GE(tips->body()->shapes().size(), 2u);
  EXPECT_NEAR(tips->body()->position().x, 600, 1e-6);

  // Turned, then saved and rebuilt: every polygon back at its place.
  tips->body()->setRotation(0.4);
  // Everything to compare is copied now, since the restore below replaces the items.
  const Vec2 at = tips->body()->position();
  const double mass = tips->body()->mass();
  const auto shapes = tips->body()->shapes().size();
  // The left tip's centre is at x 525 and the body's at 600, hence -75. Finding the rebuilt body
  // at this point shows that the tip kept its offset under the rotation.
  const Vec2 inLeftTip = tips->body()->localPointToWorld({-75, 0});
  restore(bench->getEquipmentShellDataArray());
  all = bodies();
  ASSERT_EQ(all.size(), 2u);
  tips = area(*all[0]) < area(*all[1]) ? all[0] : all[1];
  EXPECT_EQ(tips->body()->shapes().size(), shapes);
  EXPECT_NEAR(tips->body()->mass(), mass, 1e-9);
  EXPECT_NEAR(tips->body()->position().x, at.x, 1e-9);
  EXPECT_NEAR(tips->body()->position().y, at.y, 1e-9);
  EXPECT_NEAR(tips->body()->rotation(), 0.4, 1e-12);
  EXPECT_TRUE(tips->body()->contains(inLeftTip));
}

TEST_F(SliceToolTest, JointsAndThrustersMoveToThePieceThatHoldsTheirAnchor) {
  auto cutBox = box(1000, 700, 200, 100);
  auto other = box(1500, 700, 100, 100);
  auto body = cutBox->body();
  // On a turned box, anchors carried over without conversion from the old body's coordinates would
  // land in the wrong place.
  body->setRotation(0.3);
  const Vec2 weldPoint = body->localPointToWorld({-50, 0});
  auto weld = platform::phys::WeldJoint::create(world().staticBody(), body, weldPoint, {-50, 0});
  world().addConstraint(weld);
  // Along the box's axis 80 px lies at about x 1076 once turned, right of the cut at 1050, while
  // the weld at about 952 lies left of it. The thruster, near 1070, also goes to the right.
  auto rope = platform::phys::DistanceJoint::create(body, other->body(), {80, 0}, {0, 0}, 0, 420);
  world().addConstraint(rope);
  auto thruster = mech::ThrusterObj::create(body, {80, 20}, false);
  cutBox->addThruster(thruster);
  // Force and position are read in advance, as the cut body and its marker will be gone.
  const Vec2 push = thruster->getForce();
  const Vec2 thrusterAt = thruster->thrusterPosition();

  cut({1050, 500}, {1050, 900});

  auto all = bodies();
  ASSERT_EQ(all.size(), 3u);
  // The other box was added later and lies above, so the first two items are the pieces; x then
  // tells left from right.
  auto left = all[0]->body()->position().x < all[1]->body()->position().x ? all[0] : all[1];
  auto right = left == all[0] ? all[1] : all[0];
  // The weld is the same object and still in the world, now attached to a new body. Its slot stays
  // too: second for the weld, first for the rope.
  ASSERT_EQ(weld->world(), &world());
  EXPECT_EQ(weld->bodies()[1], left->body());
  EXPECT_EQ(rope->bodies()[0], right->body());
  // A piece without thrusters may have no list or an empty one; both are accepted.
  EXPECT_FALSE(left->getThruster() && !left->getThruster()->empty());
  ASSERT_TRUE(right->getThruster());
  ASSERT_EQ(right->getThruster()->size(), 1u);
  auto moved = std::dynamic_pointer_cast<mech::ThrusterObj>(right->getThruster()->front());
  EXPECT_NEAR(moved->thrusterPosition().x, thrusterAt.x, 1e-9);
  EXPECT_NEAR(moved->getForce().x, push.x, 1e-9) << "same force, same direction";
  EXPECT_NEAR(moved->getForce().y, push.y, 1e-9);
  std::size_t markers = 0;
  for (auto& m : items()) markers += std::dynamic_pointer_cast<mech::ThrusterSensor>(m) ? 1 : 0;
  EXPECT_EQ(markers, 1u) << "the old marker went with the cut body";

  // The welded piece stays as it was cut, turn included.
  const Vec2 leftAt = left->body()->position();
  frame(30);
  // The piece reads 0 although its box stood at 0.3, because the turn now lies in its outline. A
  // weld still holding the old angle would swing it away during these frames.
  EXPECT_NEAR(left->body()->rotation(), 0, 1e-3);
  EXPECT_NEAR(left->body()->position().x, leftAt.x, 0.5);
  // The weld's anchor is now in the piece's coordinates and must still map to the original world
  // point.
  EXPECT_NEAR(left->body()->localPointToWorld(weld->anchor2).x, weldPoint.x, 0.5);
}

// The boxes end at x 750 and start at 1250, so the stroke at 1000 crosses only the two joints, at
// y 1000 and 1020. Their one relevant difference is the view.
TEST_F(SliceToolTest, DistanceJointsCrossedByTheStrokeAreCutWhenTheyHaveAView) {
  auto a = box(700, 1000), b = box(1300, 1000);
  auto shown = platform::phys::DistanceJoint::create(a->body(), b->body(), {}, {}, 600, 600);
  auto hidden = platform::phys::DistanceJoint::create(a->body(), b->body(), {0, 20}, {0, 20}, 600, 600);
  auto view = platform::display::Sprite::create();
  int heard = 0;
  view->addEventListener(mech::SliceEvent::SLICE_JOINT, [&](platform::display::Event&) { ++heard; });
  shown->userData().view = std::static_pointer_cast<platform::display::DisplayObject>(view);
  world().addConstraint(shown);
  world().addConstraint(hidden);

  cut({1000, 900}, {1000, 1100});

  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(shown->world());
  EXPECT_EQ(hidden->world(), &world()) << "joints inside apparatus have no view and stay";
  EXPECT_EQ(bodies().size(), 2u);
}
