/*
 * Taps with the joint and thruster tools and checks what they attach to the bodies under the
 * finger. A tap acts on the top body and ties it to the one beneath or to the world's static body,
 * while a static body, empty space or a finger that moved gives nothing. What was placed gets a
 * view or marker of its own, and after a frame has put that in position a second tap there selects
 * it instead of adding another. The tests therefore run a frame between two taps on one spot.
 */
#include <gtest/gtest.h>

#include "mech/joint/BearingJointView.h"
#include "mech/joint/JointView.h"
#include "mech/joint/WeldJointVIew.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/tools/ToolFixture.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using platform::phys::Vec2;

namespace {

class JointToolsTest : public ToolFixture {
 protected:
  // The joints that have a view of their own.
  std::vector<std::shared_ptr<platform::phys::Constraint>> viewedJoints() {
    // Constraints without a JointView are passed over, so the count covers what the tools placed.
    // The world's order is kept, and the tests read it as the order of placing.
    std::vector<std::shared_ptr<platform::phys::Constraint>> out;
    for (auto& c : world().constraints())
      if (std::dynamic_pointer_cast<mech::JointView>(
              c->userData().viewAs<platform::display::DisplayObject>()))
        out.push_back(c);
    return out;
  }
};

}  // namespace

TEST_F(JointToolsTest, ATapPinsTheTopBodyToTheOneBelowOrToTheWorld) {
  for (const char* name : {"fixed", "bearing"}) {
    // The framework has called SetUp once already and will call TearDown once more after the loop,
    // so both must bear being run twice in a row.
    SetUp();  // a fresh program per tool
    tool(name);
    auto lower = benchBox(500, 500);
    auto upper = benchBox(580, 500);
    // The boxes are 80 apart and overlap: x = 460 is left of the upper one, while 540 lies in
    // both.
    tap(460, 480);  // the lower box alone
    tap(540, 500);  // both
    auto joints = viewedJoints();
    ASSERT_EQ(joints.size(), 2u) << name;
    EXPECT_EQ(joints[0]->bodies()[0], world().staticBody());
    EXPECT_EQ(joints[0]->bodies()[1], lower->body());
    // The body below comes first in the pair and the tapped one second; with nothing below, the
    // static body takes the first place.
    EXPECT_EQ(joints[1]->bodies()[0], lower->body());
    EXPECT_EQ(joints[1]->bodies()[1], upper->body());
    const bool weld = std::string(name) == "fixed";
    EXPECT_EQ(bool(std::dynamic_pointer_cast<platform::phys::WeldJoint>(joints[0])), weld) << name;
    auto view = joints[0]->userData().viewAs<platform::display::DisplayObject>();
    EXPECT_EQ(bool(std::dynamic_pointer_cast<mech::WeldJointVIew>(view)), weld);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<mech::BearingJointView>(view)), !weld);
    TearDown();
  }
}

TEST_F(JointToolsTest, NothingIsPlacedOffADynamicBodyOrAfterAMove) {
  tool("fixed");
  auto box = benchBox(500, 500);
  auto wall = benchBox(900, 500);
  wall->body()->setType(platform::phys::BodyType::Static);
  tap(900, 500);                   // static
  tap(1500, 200);                  // empty space
  drag({{500, 500}, {510, 500}});  // moved 10 units
  EXPECT_TRUE(viewedJoints().empty());
  // A tap on an existing weld view selects it and adds nothing.
  tap(460, 460);
  ASSERT_EQ(viewedJoints().size(), 1u);
  auto view = std::dynamic_pointer_cast<mech::MechanicsBase>(
      viewedJoints()[0]->userData().viewAs<platform::display::DisplayObject>());
  // Without this frame the view would not yet be under the finger, and the next tap would meet the
  // box again.
  frame();  // the view stands on its joint
  tap(460, 460);
  EXPECT_EQ(viewedJoints().size(), 1u);
  EXPECT_EQ(tm().selectBM.lock(), view);
}

TEST_F(JointToolsTest, ThrusterToolTapsAddAThrusterButNotOnAThruster) {
  tool("thruster");
  auto box = benchBox(500, 500);
  tap(1500, 200);  // nothing there: the command ignores it
  tap(520, 500);
  ASSERT_TRUE(box->getThruster());
  // The tap on empty space left no thruster behind, so the one counted here is from the second
  // tap.
  ASSERT_EQ(box->getThruster()->size(), 1u);
  frame();
  tap(520, 500);  // on the marker now: selected, nothing added
  EXPECT_EQ(box->getThruster()->size(), 1u);
  auto marker = std::dynamic_pointer_cast<mech::MechanicsBase>(
      mech::BodyUtil::getView(*mech::BodyUtil::getTopBodyUnderPoint(world(), {520, 500})));
  ASSERT_TRUE(std::dynamic_pointer_cast<mech::ThrusterSensor>(marker));
  EXPECT_EQ(tm().selectBM.lock(), marker);
  // This starts on the bare box, away from the marker, so it is the 15 units of movement that keep
  // a thruster from being added.
  drag({{480, 480}, {480, 495}});
  EXPECT_EQ(box->getThruster()->size(), 1u);
}
