/*
 * Puts fingers on a bench of boxes and checks what the drag tool does with the body beneath: which
 * bodies it takes, which joint holds them, how strong that joint gets and what the release puts
 * back. A touch gets a record under its finger's id, and the record carries the joint, while
 * seBody speaks for the latest touch alone. Touches start and end a drag and frames let the joint
 * act, so the tests run a frame after a move before they measure the pull.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/manager/tool/DragToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/tools/ToolFixture.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using platform::display::TouchPhase;
using platform::phys::Vec2;

namespace {
class DragToolTest : public ToolFixture {
 protected:
  std::shared_ptr<mech::DragToolManager> dragTool() {
    return std::dynamic_pointer_cast<mech::DragToolManager>(tm().retrieveManager("drag"));
  }
  // Null when the finger has no record. The caller shares ownership, so a record taken before the
  // lift can still be examined, with its joint, after the tool has dropped it.
  std::shared_ptr<mech::DragToolVO> record(int id) {
    auto& records = dragTool()->records();
    auto it = records.find(id);
    return it == records.end() ? nullptr : std::dynamic_pointer_cast<mech::DragToolVO>(it->second);
  }
  // Counts "begin" and "end" on an item.
  struct Heard {
    int begins = 0, ends = 0;
  };
  // Both listeners share the counter, so it stays alive and goes on counting after this helper has
  // returned.
  std::shared_ptr<Heard> listen(const std::shared_ptr<mech::MechanicsBase>& item) {
    auto heard = std::make_shared<Heard>();
    item->addEventListener(mech::DragEvent::BEGIN, [heard](platform::display::Event&) { ++heard->begins; });
    item->addEventListener(mech::DragEvent::END, [heard](platform::display::Event&) { ++heard->ends; });
    return heard;
  }
};
}  // namespace

TEST_F(DragToolTest, TheHandJointsForceFollowsTheLagAndNeverDrops) {
  engine().setPlay(false);  // the body stays where it is: the lag is the finger's offset
  auto box = benchBox(500, 500);
  auto heard = listen(box);
  touch(1, TouchPhase::Began, 510, 500);
  auto vo = record(1);
  ASSERT_TRUE(vo);
  EXPECT_EQ(dragTool()->seBody, box->body());
  EXPECT_EQ(heard->begins, 1);
  EXPECT_EQ(mech::MechConst::handJoint(), vo->joint);
  EXPECT_FALSE(vo->joint->stiff);
  EXPECT_EQ(vo->joint->maxForce, 0);
  frame();
  EXPECT_EQ(vo->joint->maxForce, 0) << "a resting finger pulls with no force";

  struct Case {
    double fingerX;
    double force;
  } cases[] = {
      {510.9, 0},            // lag 0.9 truncates to 0
      {513.5, 3 * 40000.0},  // lag 3.5 → 3
      {512, 3 * 40000.0},    // a smaller lag never lowers it
      {760, 10000000},       // lag 250: the cap
      {1500, 10000000},     {520, 10000000},
  };
  // The order of the rows matters, since the joint keeps the highest force so far. The finger
  // began at 510: 513.5 lags 3.5, cut to 3, which gives 3 * 40000 = 120000, and 512 leaves it
  // there although 2 * 40000 is only 80000. At 760 the lag of 250 gives exactly 10000000; 1500
  // would give 39600000 without the cap.
  for (const auto& c : cases) {
    touch(1, TouchPhase::Moved, c.fingerX, 500);
    frame();
    EXPECT_EQ(vo->joint->maxForce, c.force) << c.fingerX;
  }
  touch(1, TouchPhase::Ended, 520, 500);
  EXPECT_EQ(heard->ends, 1);
  EXPECT_FALSE(dragTool()->seBody);
  EXPECT_FALSE(vo->joint->world()) << "the joint left the world with the record";

  // The next drag, by the same finger, pulls with a joint of its own from no force.
  touch(1, TouchPhase::Began, 510, 500);
  auto next = record(1);
  ASSERT_TRUE(next);
  // vo still owns the first joint, so its address cannot be reused and unequal pointers do mean
  // two joints.
  EXPECT_NE(next->joint, vo->joint);
  EXPECT_EQ(next->joint->maxForce, 0);
  frame();
  EXPECT_EQ(next->joint->maxForce, 0) << "the last drag's cap is not carried over";
  touch(1, TouchPhase::Ended, 510, 500);
}

TEST_F(DragToolTest, ABodyFollowsTheFinger) {
  auto box = benchBox(500, 800);
  touch(1, TouchPhase::Began, 500, 800);
  for (int i = 1; i <= 20; ++i) {
    touch(1, TouchPhase::Moved, 500 + i * 10, 800 - i * 10);
    frame();
  }
  // The pull has a limited force, so the body may trail the finger; these frames let it catch up
  // before the position is read.
  frame(60);
  EXPECT_NEAR(box->body()->position().x, 700, 10);
  EXPECT_NEAR(box->body()->position().y, 600, 10);
  touch(1, TouchPhase::Ended, 700, 600);
}

TEST_F(DragToolTest, AKinematicApparatusIsHeldRigidlyAndRestored) {
  auto stand = benchBox(800, 600);
  stand->body()->setType(platform::phys::BodyType::Kinematic);
  auto heard = listen(stand);
  touch(1, TouchPhase::Began, 800, 600);
  auto vo = record(1);
  ASSERT_TRUE(vo);
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::phys::WeldJoint>(vo->joint));
  EXPECT_TRUE(stand->body()->isDynamic());
  // The flag stays on the body for as long as it is dynamic in place of kinematic, and the release
  // clears it.
  EXPECT_TRUE(stand->body()->userData().k2dconvert);
  EXPECT_FALSE(stand->body()->allowRotation());

  // A second finger cannot take it.
  touch(2, TouchPhase::Began, 810, 610);
  EXPECT_FALSE(record(2)->mousestate);
  // The refused touch empties seBody, yet the first finger's hold lives on in its own record: the
  // moves below still carry the stand.
  EXPECT_FALSE(dragTool()->seBody);
  EXPECT_EQ(heard->begins, 1);
  touch(2, TouchPhase::Ended, 810, 610);

  for (int i = 1; i <= 10; ++i) {
    touch(1, TouchPhase::Moved, 800 + i * 10, 600);
    frame();
  }
  EXPECT_NEAR(stand->body()->position().x, 900, 1);
  EXPECT_NEAR(stand->body()->rotation(), 0, 1e-9);
  touch(1, TouchPhase::Ended, 900, 600);
  EXPECT_TRUE(stand->body()->isKinematic());
  EXPECT_FALSE(stand->body()->userData().k2dconvert);
  // No force slows a kinematic body, so speed left over from the drag would keep the stand
  // drifting after the release.
  EXPECT_EQ(stand->body()->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(heard->ends, 1);
}

TEST_F(DragToolTest, WhatIsNotDragged) {
  auto fixed = benchBox(300, 300);
  fixed->body()->setType(platform::phys::BodyType::Static);
  auto locked = benchBox(700, 300);
  locked->setAllowDrag(false);
  struct Case {
    double x, y;
    const char* what;
  } cases[] = {{1500, 200, "empty space"},
               {1000, physics::AppStr::H() - 50.0, "the floor"},
               {300, 300, "a static body"},
               {700, 300, "an item that forbids dragging"}};
  for (const auto& c : cases) {
    touch(1, TouchPhase::Began, c.x, c.y);
    ASSERT_TRUE(record(1)) << c.what << ": the touch still has a record";
    EXPECT_FALSE(dragTool()->seBody) << c.what;
    EXPECT_EQ(record(1)->mousestate, 0) << c.what;
    touch(1, TouchPhase::Ended, c.x, c.y);
  }
  // A priority body under the finger wins over a higher one, even when its
  // own item forbids dragging.
  locked->body()->userData().priority = true;
  auto over = benchBox(700, 300);
  touch(1, TouchPhase::Began, 700, 300);
  EXPECT_EQ(dragTool()->seBody, locked->body());
  touch(1, TouchPhase::Ended, 700, 300);
  (void)over;
}

TEST_F(DragToolTest, StoppingTheToolLetsGoOfEveryBody) {
  auto a = benchBox(400, 400), b = benchBox(900, 400);
  auto stand = benchBox(1400, 400);
  stand->body()->setType(platform::phys::BodyType::Kinematic);
  auto ha = listen(a), hb = listen(b), hs = listen(stand);
  touch(1, TouchPhase::Began, 400, 400);
  touch(2, TouchPhase::Began, 900, 400);
  touch(3, TouchPhase::Began, 1400, 400);
  // A key press lets go of the latest touch's body (the stand) first.
  tool("drag", "no2");
  // Only the latest touch's body is freed here. The other two stay held until the change of tool
  // below, which must end them once each and pass over the stand.
  EXPECT_TRUE(stand->body()->isKinematic());
  EXPECT_EQ(hs->ends, 1);
  tool("circle");
  EXPECT_EQ(ha->ends, 1);
  EXPECT_EQ(hb->ends, 1);
  EXPECT_EQ(hs->ends, 1) << "no second end for a body let go already";
  EXPECT_FALSE(stand->body()->userData().k2dconvert);
  EXPECT_FALSE(dragTool()->seBody);
  touch(1, TouchPhase::Ended, 400, 400);
  touch(2, TouchPhase::Ended, 900, 400);
  touch(3, TouchPhase::Ended, 1400, 400);
  // The circle tool is active when these fingers lift, but it never saw them begin. The 3 are the
  // boxes put on the bench above.
  EXPECT_TRUE(BenchDouble::added.size() == 3u) << "the lifted fingers drew nothing";
}
