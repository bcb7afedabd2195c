// Thrusters pinned with the thruster command: direction, refusals, following,
// moving their sensors, holding and saving.

#include <cmath>
#include <memory>

#include "BenchWorld.h"
#include "mech/event/DragEvent.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/ThrusterSensor.h"
#include "physics/utils/ClassRegister.h"

namespace {

using mechtest::BenchWorld;
using platform::core::Value;
using platform::phys::Vec2;

class ThrusterTest : public BenchWorld {
 protected:
  void SetUp() override {
    BenchWorld::SetUp();
    // Has to follow the base SetUp, which prepares the world. Without gravity, the velocities seen
    // below come from the thrusters.
    world().setGravity({0, 0});
  }
  // Leaves the follow key out altogether when no value is given, so the command's own default
  // applies; the first test shows that this means not following.
  void tapThruster(double x, double y, std::optional<bool> follow = std::nullopt) {
    Value body = Value::object();
    body["v2"] = Value::object();
    body["v2"]["x"] = x;
    body["v2"]["y"] = y;
    if (follow) body["follow"] = *follow;
    send("addThrusterCommand", body);
  }
  // Treats a missing thruster list as zero, so it can be asked of a body that never had one.
  static std::size_t count(const std::shared_ptr<mech::MechanicsBase>& item) {
    return item->getThruster() ? item->getThruster()->size() : 0;
  }
  // Dereferences the list without a check, so assert count() first. The result is null if the
  // entry is not a ThrusterObj.
  static std::shared_ptr<mech::ThrusterObj> thruster(const std::shared_ptr<mech::MechanicsBase>& item,
                                                     std::size_t i = 0) {
    return std::dynamic_pointer_cast<mech::ThrusterObj>((*item->getThruster())[i]);
  }
};

TEST_F(ThrusterTest, NewThrusterPointsAtTheCentreOfMassAndPushesWithoutTurning) {
  auto b = box(1000, 700);
  // The tap is 30 left of the centre at (1000, 700), so the push has to point along +x.
  tapThruster(970, 700);
  ASSERT_EQ(count(b), 1u);
  auto t = thruster(b);
  EXPECT_FALSE(t->follow());
  ASSERT_TRUE(t->thrusterBody());
  EXPECT_NEAR(t->thrusterPosition().x, 970, 1e-6);
  const Vec2 f = t->getForce();
  // 0.2 N in engine units: 0.2 * 1000 / 0.294 = 680.27.
  EXPECT_NEAR(f.x, 680.2721088435375, 1e-6);
  EXPECT_NEAR(f.y, 0, 1e-6);
  EXPECT_NEAR(f.length() * 0.294 / 1000, 0.2, 1e-9);  // 0.2 N
  frame(10);
  EXPECT_GT(b->body()->velocity().x, 0);
  EXPECT_NEAR(b->body()->velocity().y, 0, 1e-6);
  // The line of the force runs through the centre of mass, so it has no lever arm and gives no
  // spin.
  EXPECT_NEAR(b->body()->angularVel(), 0, 1e-6);
  // The sensor stays on its anchor as the body moves.
  EXPECT_NEAR(t->thrusterPosition().x - b->body()->position().x, -30, 1e-6);
}

TEST_F(ThrusterTest, StaticKinematicSensorBodiesAndEmptySpaceGetNone) {
  auto still = box(300, 300);
  still->body()->setType(platform::phys::BodyType::Static);
  auto moved = box(600, 300);
  moved->body()->setType(platform::phys::BodyType::Kinematic);
  auto carrier = box(1000, 700);
  tapThruster(1000, 720);
  ASSERT_EQ(count(carrier), 1u);
  const Vec2 sensorAt = thruster(carrier)->thrusterPosition();
  // Counted after the carrier's sensor exists, so a sensor added by one of the refused taps would
  // show up.
  const std::size_t shells = apparatus().size();

  tapThruster(300, 300);
  tapThruster(600, 300);
  tapThruster(sensorAt.x, sensorAt.y);  // on the thruster's own sensor: the sensor is on top
  tapThruster(1500, 200);               // empty space
  EXPECT_EQ(count(still), 0u);
  EXPECT_EQ(count(moved), 0u);
  EXPECT_EQ(count(carrier), 1u);
  EXPECT_EQ(apparatus().size(), shells);
  EXPECT_EQ(undo->count, 0);  // the command takes no undo step
}

TEST_F(ThrusterTest, OnlyAFollowingThrusterTurnsWithTheBody) {
  auto a = box(500, 700);
  auto b = box(1200, 700);
  tapThruster(470, 700);         // the tool: not following
  tapThruster(1170, 700, true);  // following
  // Paused, the boxes are not moved by their own thrust, and the quarter turns set by hand are the
  // only change.
  engine().setPlay(false);
  a->body()->setRotation(M_PI / 2);
  b->body()->setRotation(M_PI / 2);
  frame();
  const Vec2 fa = thruster(a)->getForce(), fb = thruster(b)->getForce();
  EXPECT_NEAR(fa.x, 680.2721088435375, 1e-6);  // keeps its world direction
  EXPECT_NEAR(fa.y, 0, 1e-6);
  EXPECT_NEAR(fb.x, 0, 1e-6);  // turned a quarter with the body
  // Only the size along y is checked, not whether the push points up or down.
  EXPECT_NEAR(std::abs(fb.y), 680.2721088435375, 1e-6);
}

TEST_F(ThrusterTest, HeldSensorPushesNothingAndMovesOnTheSameBodyOntoAnotherOrOff) {
  auto a = box(500, 700);
  auto b = box(1200, 700);
  tapThruster(470, 700);
  auto t = thruster(a);
  auto sensor = t->thrusterBody();

  // Held by the move tool: no push.
  sensor->setAllowMovement(false);
  frame();
  EXPECT_EQ(t->getForce(), Vec2{});
  // Read after a frame in which the sensor was already held, so a change over the next three
  // frames could only come from a push.
  const Vec2 v = a->body()->velocity();
  frame(3);
  EXPECT_NEAR(a->body()->velocity().x, v.x, 1e-9);

  // Put down at another point of the same body: a new anchor.
  sensor->setPosition({520, 720});
  sensor->setAllowMovement(true);
  frame();
  EXPECT_EQ(count(a), 1u);
  // The anchor is kept relative to the body's position, so it is worked out from where the box is
  // now.
  EXPECT_NEAR(t->anchor.x, 520 - a->body()->position().x, 1e-6);

  // Dropped on the other box: the thruster goes there, not destroyed.
  sensor->setAllowMovement(false);
  frame();
  sensor->setPosition({1210, 690});
  mech::DragEvent end(mech::DragEvent::END);
  // The end of the drag is sent while the sensor is still held, and movement is allowed again only
  // after it. The earlier move within one body needed no such event.
  t->view()->dispatchEvent(end);
  sensor->setAllowMovement(true);
  frame();
  EXPECT_EQ(count(a), 0u);
  ASSERT_EQ(count(b), 1u);
  // The very same object has moved across, so pointers held elsewhere stay good.
  EXPECT_EQ(thruster(b), t);
  EXPECT_EQ(t->body(), b->body());

  // Dropped over empty space: the thruster and its sensor go.
  const std::size_t shells = apparatus().size();
  sensor->setAllowMovement(false);
  frame();
  sensor->setPosition({1700, 200});
  t->view()->dispatchEvent(end);
  sensor->setAllowMovement(true);
  frame();
  EXPECT_EQ(count(b), 0u);
  // The test's own pointer keeps the thruster alive here; what shows its removal is that it no
  // longer has a body.
  EXPECT_EQ(t->body(), nullptr);
  EXPECT_EQ(apparatus().size(), shells - 1);
}

TEST_F(ThrusterTest, TwoThrustersAreSavedAndComeBackWithNewSensors) {
  auto a = box(500, 700);
  tapThruster(470, 700);
  tapThruster(500, 730, true);
  // Gives the second thruster another force, so that mixing up the two entries or falling back to
  // the default shows.
  thruster(a, 1)->setForce(1000);
  Value record = a->getData();
  ASSERT_TRUE(record["thruster"].isArray());
  ASSERT_EQ(record["thruster"].size(), 2u);

  // Made by class name through the register, so the copy starts with nothing taken from the first
  // box except what the record holds.
  auto made = physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, a->qualifiedClassName());
  auto copy = std::dynamic_pointer_cast<mech::MechanicsBase>(made);
  ASSERT_TRUE(copy);
  // Changed before setData, so the copy is restored away from the original.
  record["mech"]["x"] = 1200;
  copy->setData(record);
  mech::BodyUtil::addBody(copy, 1200, 700, false);
  ASSERT_EQ(count(copy), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto from = thruster(a, i), to = thruster(copy, i);
    // Each thruster needs a sensor view of its own; a shared one would tie the two boxes together.
    EXPECT_NE(from->view(), to->view());
    EXPECT_NEAR(to->anchor.x, from->anchor.x, 1e-6) << i;
    EXPECT_NEAR(to->anchor.y, from->anchor.y, 1e-6) << i;
    EXPECT_EQ(to->follow(), from->follow()) << i;
    EXPECT_DOUBLE_EQ(to->forceValue, from->forceValue) << i;
    EXPECT_NEAR(to->offsetRota, from->offsetRota, 1e-9) << i;
    // Neither box is turned, so equal offsets and values have to give equal forces in world
    // directions too.
    EXPECT_NEAR(to->getForce().x, from->getForce().x, 1e-6) << i;
    EXPECT_NEAR(to->getForce().y, from->getForce().y, 1e-6) << i;
  }
}

TEST_F(ThrusterTest, ACopyCarriesItsOwnThrusters) {
  auto a = box(500, 700, 300, 50);
  tapThruster(470, 700);
  send("copyBodyCommand", a->body());
  // The test expects the copy itself as the last entry, although its thruster has a sensor as
  // well.
  auto copy = std::dynamic_pointer_cast<mech::MechanicsBase>(apparatus().back());
  ASSERT_TRUE(copy && copy != a);
  ASSERT_EQ(count(copy), 1u);
  EXPECT_EQ(count(a), 1u);
  EXPECT_NE(thruster(copy)->view(), thruster(a)->view());
  EXPECT_EQ(thruster(copy)->body(), copy->body());
  // The copy of the 300 wide box lies 301 further right, so its thruster moves from 470 to 771.
  EXPECT_NEAR(thruster(copy)->thrusterPosition().x, 470 + 301, 1e-6);
}

}  // namespace
