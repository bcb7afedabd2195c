/*
 * Checks the view of a spring on a bench with tools: how its coil is drawn, how the drag and move
 * tools act on it, and how it is saved and removed. A helper requests a spring by notification and
 * hands back its view; the tests then send touches, run frames and look at the joint's bodies and
 * anchors. Frames matter between steps, since the end handles are sensors on the bench that follow
 * the spring from frame to frame. Several tests count springs, views and handles together, because
 * the three have to disappear as one.
 */
#include <gtest/gtest.h>

#include "mech/event/SliceEvent.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/model/MechStr.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/tools/BenchToolFixture.h"
#include "platform/display/Canvas.h"
#include "platform/display/QuadBatch.h"

using namespace mechtest;
using mech::SpringJointView;
using platform::display::TouchPhase;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {

class SpringViewTest : public BenchToolFixture {
 protected:
  void SetUp() override {
    BenchToolFixture::SetUp();
    engine().setPlay(false);  // nothing falls; views still follow every frame
  }
  // A spring between two world points on two bodies, as the spring tool asks for it.
  std::shared_ptr<SpringJointView> spring(const std::shared_ptr<Body>& b1, const std::shared_ptr<Body>& b2,
                                          Vec2 p1, Vec2 p2, int count) {
    auto vo = std::make_shared<mech::CreateJointVO>();
    // The points are world points; the command makes them local to the two bodies.
    vo->jp = mech::JointProVO(b1, b2, p1, p2);
    vo->userData.count = count;
    send(mech::MechStr::CREATE_SPRING_JOINT_COMMAND, platform::core::Body(vo));
    return std::dynamic_pointer_cast<SpringJointView>(vo->jointView);
  }
  std::shared_ptr<Body> fixed() { return world().staticBody(); }
  // Counts the joints acting in the world, which is separate from the views that onBench counts.
  int springsInWorld() {
    int n = 0;
    for (auto& c : world().constraints()) n += bool(std::dynamic_pointer_cast<mech::QXSpringJoint>(c));
    return n;
  }
  // Counts by dynamic cast, so objects of classes derived from T are included.
  template <class T>
  int onBench() {
    int n = 0;
    for (auto& a : apparatus()) n += bool(std::dynamic_pointer_cast<T>(a));
    return n;
  }
  // Goes by way of the midpoint with a frame after each step, so the tool sees a drag and not a
  // jump, and lifts the finger where it last was.
  void moveStroke(Vec2 from, Vec2 to) {
    touch(1, TouchPhase::Began, from.x, from.y);
    touch(1, TouchPhase::Moved, (from.x + to.x) / 2, (from.y + to.y) / 2);
    frame();
    touch(1, TouchPhase::Moved, to.x, to.y);
    frame();
    touch(1, TouchPhase::Ended, to.x, to.y);
  }
};

}  // namespace

TEST_F(SpringViewTest, TheCoilTurnsRedAsItStretches) {
  // Ten coils; the "hou" picture is 60 px, so a zigzag of seg px is
  // √(30² − (seg / 2)²) px wide: pictures down to 13, red from 26, straight past 53.
  struct Case {
    double length;
    int count;
    int pictures;  // 9 wires and 2 end plates, or none
    bool red;
    bool straight;
  };
  // The segment is length / count. 400 / 10 = 40 gives a width of √(900 - 400) ≈ 22, still
  // pictures but already red. 520 gives √(900 - 676) ≈ 15, still above 13. 560 gives √(900 - 784)
  // ≈ 11, too narrow for pictures, so a straight line remains. With no coils nothing is drawn.
  for (const Case& c :
       {Case{100, 10, 11, false, false}, Case{400, 10, 11, true, false}, Case{520, 10, 11, true, false},
        Case{560, 10, 0, true, true}, Case{300, 0, 0, false, false}}) {
    // Rebuilds the bench for each length, so the count of springs below sees just the current one.
    SetUp();
    auto b = box(400 + c.length, 400);
    auto view = spring(fixed(), b->body(), {400, 400}, {400 + c.length, 400}, c.count);
    ASSERT_TRUE(view) << c.length;
    frame();
    EXPECT_EQ(view->coilBatch()->numQuads(), c.pictures) << c.length;
    const auto& line = view->lineLayer();
    // The layer has to hang on this view and have some width; one that exists but is detached or
    // empty does not count as drawn.
    const bool drawn = line && line->parent() == view.get() && line->graphics().bounds().width > 0;
    EXPECT_EQ(drawn, c.red) << c.length;
    // The spring lies level, so the height of the drawing is the width of the zigzag: about 15 at
    // length 520, which is above the limit of 11.
    if (drawn) {
      EXPECT_EQ(line->graphics().bounds().height <= 11, c.straight) << c.length;
    }
    EXPECT_EQ(springsInWorld(), 1) << "the spring acts whatever is drawn";
    TearDown();
  }
}

TEST_F(SpringViewTest, APressOnTheCoilDragsTheBodyAtTheNearerEnd) {
  auto a = box(300, 400);
  auto b = box(800, 400);
  auto view = spring(a->body(), b->body(), {350, 400}, {750, 400}, 20);  // seg 20: 28 px wide
  ASSERT_TRUE(view);
  frame();
  // 10 off the axis is inside the half width of 14. The point is 50 from the left end and 350 from
  // the right, so the left body is chosen.
  EXPECT_EQ(view->getDragBody({400, 410}), a->body());
  EXPECT_EQ(view->getDragBody({700, 390}), b->body());
  EXPECT_EQ(view->getDragBody({550, 450}), nullptr) << "outside the coil";

  // Nothing draggable lies between the boxes: the drag tool takes the spring's word.
  tool("drag");
  touch(1, TouchPhase::Began, 400, 410);
  auto drag = std::dynamic_pointer_cast<mech::DragToolManager>(
      mech::MechTouchManager::getInstance().retrieveManager("drag"));
  ASSERT_TRUE(drag);
  // The press lies on neither box, so the tool can have this body only from the spring.
  EXPECT_EQ(drag->seBody, a->body());
  touch(1, TouchPhase::Ended, 400, 410);
}

TEST_F(SpringViewTest, TheMoveToolCarriesAnEndOntoWhatLiesUnderItsHandle) {
  auto a = box(400, 400);
  auto b = box(800, 400);
  auto c = box(800, 700);
  auto view = spring(a->body(), b->body(), {400, 400}, {800, 400}, 40);
  ASSERT_TRUE(view);
  auto s = view->spring();
  tool("move");
  frame();  // handles on the ends, their shells on top

  moveStroke({800, 400}, {810, 700});  // the right end onto another body
  EXPECT_EQ(s->body1(), a->body());
  EXPECT_EQ(s->body2(), c->body());
  EXPECT_NEAR(s->anchor2.x, 10, 1e-9);
  EXPECT_NEAR(s->anchor2.y, 0, 1e-9);
  EXPECT_EQ(b->body()->position(), (Vec2{800, 400})) << "only the handle moved";

  // Lets the handles catch up with the spring's new ends before the next touch looks for one.
  frame();
  // The drop point is over c, which already holds the other end, so this end goes to the world
  // body with the point itself as its anchor.
  moveStroke({400, 400}, {790, 690});  // the left end onto the body of the other end
  EXPECT_EQ(s->body1(), fixed()) << "a spring never holds one body at both ends";
  EXPECT_EQ(s->anchor1, (Vec2{790, 690}));
  EXPECT_EQ(s->body2(), c->body());
  // No handle may remain taken up once the stroke has ended.
  EXPECT_EQ(view->curSensor(), nullptr);
}

TEST_F(SpringViewTest, AnEndLetGoInEmptySpaceBesideAFixedEndDeletesTheSpring) {
  auto a = box(400, 400);
  auto view = spring(a->body(), fixed(), {400, 400}, {1000, 300}, 60);
  ASSERT_TRUE(view);
  tool("move");
  frame();
  EXPECT_EQ(onBench<mech::BaseSensor>(), 2);
  // With the far end on the world body, an end let go over nothing would leave the spring without
  // a body to act on, so it is removed.
  moveStroke({400, 400}, {1500, 200});
  EXPECT_EQ(springsInWorld(), 0);
  EXPECT_EQ(onBench<SpringJointView>(), 0);
  EXPECT_EQ(onBench<mech::BaseSensor>(), 0) << "the handles go with the view";
}

TEST_F(SpringViewTest, MovingTheBodyMovesTheFixedEndWithIt) {
  auto a = box(400, 400);
  auto view = spring(a->body(), fixed(), {400, 400}, {1000, 300}, 60);
  ASSERT_TRUE(view);
  auto s = view->spring();
  tool("move");
  frame();
  // The stroke is 100 to the right and 50 down. The box goes from (400, 400) to (500, 450) and the
  // fixed end from (1000, 300) to (1100, 350), while the anchor on the box is local and stays.
  moveStroke({370, 430}, {470, 480});  // off the handle, on the box
  EXPECT_EQ(a->body()->position(), (Vec2{500, 450}));
  EXPECT_EQ(s->body1(), a->body());
  EXPECT_EQ(s->anchor1, (Vec2{0, 0}));
  EXPECT_EQ(s->body2(), fixed());
  EXPECT_EQ(s->anchor2, (Vec2{1100, 350}));
}

TEST_F(SpringViewTest, ASpringIsSavedAndRestoredWithItsSettings) {
  auto a = box(400, 400);
  auto view = spring(a->body(), fixed(), {420, 400}, {700, 300}, 12);
  ASSERT_TRUE(view);
  // These values differ from the ones a new spring starts with, so the restored spring cannot
  // match them by default.
  view->spring()->frequency = 3;
  view->spring()->damping = 0.5;
  view->spring()->springLength = 123.5;
  view->spring_line = true;
  // The spring holds the box 20 right of its centre, so after the move that end is at 450 + 20 =
  // 470, the value expected in the record.
  a->body()->setPosition({450, 420});  // the saved anchors are where the ends are now
  const platform::core::Value snapshot = bench->getEquipmentShellDataArray();
  int springRecords = 0, handleRecords = 0;
  platform::core::Value record;
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    const std::string cls = snapshot[i]["classType"].toString();
    if (cls == SpringJointView::kClassName) {
      ++springRecords;
      record = snapshot[i];
    }
    handleRecords += cls == mech::BaseSensor::kClassName;
  }
  ASSERT_EQ(springRecords, 1);
  EXPECT_EQ(handleRecords, 0) << "the handles are never saved";
  EXPECT_EQ(record["anchor1X"].toNumber(), 470);

  restore(snapshot);
  ASSERT_EQ(onBench<SpringJointView>(), 1);
  // The handles are not in the records, so the restored view must have made its own.
  EXPECT_EQ(onBench<mech::BaseSensor>(), 2);
  // The spring has to be looked up afresh, since restoring creates a new view and the old pointer
  // does not refer to it.
  std::shared_ptr<SpringJointView> again;
  for (auto& item : apparatus())
    if (auto v = std::dynamic_pointer_cast<SpringJointView>(item)) again = v;
  auto s = again->spring();
  ASSERT_TRUE(s);
  EXPECT_EQ(again->count, 12);
  EXPECT_TRUE(again->spring_line) << "the popup's line toggle";
  EXPECT_EQ(s->frequency, 3);
  EXPECT_EQ(s->damping, 0.5);
  EXPECT_EQ(s->springLength, 123.5);
  EXPECT_EQ(s->body2(), fixed());
  // Compared in world coordinates, which checks the restored body and its anchor together.
  EXPECT_EQ(s->body1()->localPointToWorld(s->anchor1), (Vec2{470, 420}));
  EXPECT_EQ(s->anchor2, (Vec2{700, 300}));

  // A damping that is no number restores as 0, a line toggle that is no
  // Boolean as off; a record without its anchors makes no spring.
  platform::core::Value changed = snapshot;
  for (std::size_t i = 0; i < changed.size(); ++i)
    if (changed[i]["classType"].toString() == SpringJointView::kClassName) {
      changed[i]["damping"] = "soft";
      changed[i]["spring_line"] = 1;
    }
  restore(changed);
  for (auto& item : apparatus())
    if (auto v = std::dynamic_pointer_cast<SpringJointView>(item)) {
      EXPECT_EQ(v->spring()->damping, 0);
      EXPECT_FALSE(v->spring_line);
    }
  for (std::size_t i = 0; i < changed.size(); ++i)
    if (changed[i]["classType"].toString() == SpringJointView::kClassName) changed[i].erase("anchor1X");
  restore(changed);
  // The box is restored as before; the incomplete spring record simply yields no joint.
  EXPECT_EQ(springsInWorld(), 0);
}

TEST_F(SpringViewTest, TheSpringGoesWithABodyItHoldsOrWhenCut) {
  for (bool cut : {false, true}) {
    SetUp();
    auto a = box(400, 400);
    auto b = box(800, 400);
    auto view = spring(a->body(), b->body(), {400, 400}, {800, 400}, 40);
    ASSERT_TRUE(view);
    if (cut) {
      // The event goes to the view alone, so cutting removes the spring and leaves both bodies
      // where they are.
      mech::SliceEvent slice(mech::SliceEvent::SLICE_JOINT);
      view->dispatchEvent(slice);
    } else {
      a->deleteFromFramework("saveNone");
    }
    EXPECT_EQ(springsInWorld(), 0) << cut;
    EXPECT_EQ(onBench<SpringJointView>(), 0) << cut;
    EXPECT_EQ(onBench<mech::BaseSensor>(), 0) << cut;
    // Cutting leaves the two boxes; otherwise one of them is the body that was deleted.
    EXPECT_EQ(onBench<mech::Box>(), cut ? 2 : 1) << cut;
    TearDown();
  }
}
