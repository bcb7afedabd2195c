/*
 * Presses, drags and taps on a bench of boxes to check which bodies the move tool carries, which
 * it leaves and what freedoms they have afterwards. Tests place bodies, choose a tool, send
 * touches by finger id, then read positions and selectBodyList. A hold has a fixed order: the
 * press gathers the bodies and locks them, moves shift them by the finger's offset, and the end
 * unlocks them. Heard logs the events that views receive along the way, so sequence is checked as
 * well as outcome. The selection outlasts the touch, so a later press can move it as a whole.
 */
#include <gtest/gtest.h>

#include "interfaces/IDiySpring.h"
#include "interfaces/IRopeDiyJoint.h"
#include "mech/event/BodyEvent.h"
#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/manager/tool/MoveToolManager.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/BodyUtil.h"
#include "platform/display/Quad.h"
#include "platform/phys/Body.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using mech::BodyUtil;
using platform::display::TouchPhase;
using platform::phys::Vec2;

namespace {

// What an apparatus heard from the move tool, in order: "begin+", "begin",
// "end+", "end" ("+": with {restoreBodyType: true}), "state N".
struct Heard {
  std::vector<std::string> log;
  void listen(platform::display::DisplayObject& view) {
    // The listeners capture this, so a Heard must stay alive and at one address while the view can
    // still send events.
    for (const char* type : {mech::DragEvent::BEGIN, mech::DragEvent::END})
      view.addEventListener(type, [this, type](platform::display::Event& e) {
        const auto& v = e.data().value();
        // The plus marks a boolean restoreBodyType of either value; data that is no object logs
        // the bare type.
        log.push_back(std::string(type) + (v.isObject() && v["restoreBodyType"].isBool() ? "+" : ""));
      });
    view.addEventListener("setBodyState", [this](platform::display::Event& e) {
      if (auto* b = dynamic_cast<mech::BodyEvent*>(&e)) log.push_back("state " + std::to_string(b->state));
    });
  }
};

// A rope link view: a small box marked as one.
class RopeLink : public mech::Box, public interfaces::IRopeDiyJoint {
 public:
  // make_shared cannot reach the private constructor, hence the plain new inside a member.
  static std::shared_ptr<RopeLink> create() { return std::shared_ptr<RopeLink>(new RopeLink()); }

 private:
  RopeLink() : Box(0, 0, 20, 8) {}
};

// A spring view without a body of its own; its two end handles are bodies
// that no joint holds.
class SpringView : public platform::display::Sprite, public interfaces::IDiySpring {
 public:
  std::vector<std::shared_ptr<platform::phys::Body>> ends;
  std::vector<std::shared_ptr<platform::phys::Body>> getLeftAndRightBody() const override { return ends; }
  void delete_join() override {}
};

class MoveToolTest : public ToolFixture {
 protected:
  std::shared_ptr<mech::MoveToolManager> mover() {
    return std::dynamic_pointer_cast<mech::MoveToolManager>(tm().retrieveManager("move"));
  }
  // Returns a copy, so a position saved before a drag does not follow the body.
  static Vec2 at(const std::shared_ptr<mech::MechanicsBase>& item) { return item->body()->position(); }
  // Gives an item a picture of w × h about its origin, so that touches on it reach it.
  static void solid(const std::shared_ptr<mech::MechanicsBase>& item, double w = 100, double h = 100) {
    // The quad is drawn from its top-left corner, so it is shifted back by half its size: 100 ×
    // 100 covers -50 to 50 on both axes.
    auto quad = platform::display::Quad::create(w, h);
    quad->setX(-w / 2);
    quad->setY(-h / 2);
    item->addChild(quad);
  }
};

}  // namespace

TEST_F(MoveToolTest, MovesTheBodyWithEverythingJoinedToItByTheFingersOffset) {
  auto a = benchBox(500, 500);
  auto welded = benchBox(600, 500);
  auto hanging = benchBox(800, 500);
  auto sprung = benchBox(1100, 500);
  auto handle1 = benchBox(1000, 300, 20, 20), handle2 = benchBox(1200, 300, 20, 20);
  auto marker = benchBox(550, 700, 20, 20);  // the weld's own view
  auto apart = benchBox(1500, 900);
  // Both anchors name the same point, x = 500 + 50 = 600 - 50 = 550, so the weld starts without
  // strain.
  auto weld = mech::JointUtil::createWeldJoint(a->body(), welded->body(), {50, 0}, {-50, 0});
  weld->userData().view = std::static_pointer_cast<platform::display::DisplayObject>(marker);
  auto link = RopeLink::create();
  BenchDouble::put(link, 700, 500);
  mech::JointUtil::createPivotJoint(welded->body(), link->body(), {50, 0}, {-10, 0});
  mech::JointUtil::createPivotJoint(link->body(), hanging->body(), {10, 0}, {-50, 0});
  // The static body sits at (0, 0), so its anchor is in world coordinates: (800, 450) is the
  // middle of the box's top side. This joint also tempts the tool to carry the world itself, which
  // is checked below.
  mech::JointUtil::createPivotJoint(hanging->body(), world().staticBody(), {0, -50}, {800, 450});
  auto springJoint = mech::JointUtil::createPivotJoint(hanging->body(), sprung->body(), {50, 0}, {-250, 0});
  auto spring = std::make_shared<SpringView>();
  // No joint holds the handles; they are linked to the group through the view attached to the
  // spring's joint.
  spring->ends = {handle1->body(), handle2->body()};
  springJoint->userData().view = std::static_pointer_cast<platform::display::DisplayObject>(spring);
  Heard heardA, heardLink;
  heardA.listen(*a);
  heardLink.listen(*link);
  // Rotation is forbidden on one body beforehand, so a release that simply allowed everything
  // would fail. The velocity on the pressed body lets the test see the press set it to zero.
  welded->body()->setAllowRotation(false);
  a->body()->setVelocity({30, 40});
  engine().setPlay(true);

  // Eight bodies: five linked by joints (a, welded, link, hanging, sprung), the two spring
  // handles, and the marker that serves as the weld's view.
  std::vector<std::shared_ptr<mech::MechanicsBase>> group{a,       welded,  hanging, sprung,
                                                          handle1, handle2, marker,  link};
  std::vector<Vec2> before;
  for (auto& item : group) before.push_back(at(item));
  const Vec2 apartBefore = at(apart);

  tool("move");
  touch(1, TouchPhase::Began, 500, 500);
  EXPECT_EQ(mover()->selectBodyList.size(), group.size());
  EXPECT_EQ(a->body()->velocity(), (Vec2{0, 0}));
  EXPECT_FALSE(a->body()->allowMovement() || a->body()->allowRotation());
  frame(10);  // held while the world plays: nothing falls
  // Two moves with frames between them must add up to the finger's total offset, (550, 480) -
  // (500, 500) = (50, -20), and not count the first part twice.
  touch(1, TouchPhase::Moved, 530, 480);
  frame(3);
  touch(1, TouchPhase::Moved, 550, 480);
  touch(1, TouchPhase::Ended, 550, 480);

  for (size_t i = 0; i < group.size(); ++i) {
    EXPECT_NEAR(at(group[i]).x, before[i].x + 50, 1e-6) << i;
    EXPECT_NEAR(at(group[i]).y, before[i].y - 20, 1e-6) << i;
  }
  EXPECT_EQ(at(apart).x, apartBefore.x) << "a body joined to none stays (it only falls)";
  EXPECT_EQ(world().staticBody()->position(), (Vec2{0, 0}));
  // Freedoms back as they were; "setBodyState" 0 after "begin", the bits before "end".
  EXPECT_TRUE(a->body()->allowMovement() && a->body()->allowRotation());
  EXPECT_TRUE(welded->body()->allowMovement());
  EXPECT_FALSE(welded->body()->allowRotation());
  EXPECT_EQ(heardA.log, (std::vector<std::string>{"begin+", "state 0", "state 3", "end+"}));
  // A rope link moved with others hears only the end, without the request.
  EXPECT_EQ(heardLink.log, (std::vector<std::string>{"state 0", "state 3", "end"}));
  // Outlined as the selection until the next press.
  EXPECT_EQ(mover()->selectBodyList.size(), group.size());
}

// A pressed link hears "begin" too, unlike one carried along by another body, but neither event
// has the restoreBodyType flag that a pressed box gets.
TEST_F(MoveToolTest, ARopeLinkMovedAloneHearsBeginAndEnd) {
  auto link = RopeLink::create();
  BenchDouble::put(link, 700, 500);
  Heard heard;
  heard.listen(*link);
  tool("move");
  drag({{700, 500}, {720, 500}});
  EXPECT_EQ(heard.log, (std::vector<std::string>{"begin", "state 0", "state 3", "end"}));
  EXPECT_NEAR(link->body()->position().x, 720, 1e-6);
}

TEST_F(MoveToolTest, RectangleSelectsBodiesWhollyInsideAndAPressMovesThemTogether) {
  auto inside1 = benchBox(400, 400), inside2 = benchBox(700, 600);
  // At the default width of 100 it spans 930 to 1030, so the side at x = 950 cuts through it.
  auto partly = benchBox(980, 400);  // crosses the rectangle's right side
  auto fixed = benchBox(600, 400, 60, 60);
  // This box and the locked one are there to separate selecting from moving: the rectangle takes
  // both, the drag shifts neither.
  fixed->body()->setType(platform::phys::BodyType::Static);
  auto locked = benchBox(500, 700, 60, 60);
  locked->setAllowMove(false);
  tool("move");
  // The rectangle follows the finger while it is drawn.
  touch(1, TouchPhase::Began, 300, 300);
  touch(1, TouchPhase::Moved, 950, 800);
  auto record = mover()->records().at(1);
  auto bounds = record->shape->getBounds(record->shape->parent());
  EXPECT_NEAR(bounds.x, 300, 3);
  EXPECT_NEAR(bounds.right(), 950, 3);
  touch(1, TouchPhase::Ended, 950, 800);
  // A reference, so the check at the end of the test sees the selection as it is by then. The
  // comparison depends on order, which here is the order of creation.
  auto& list = mover()->selectBodyList;
  EXPECT_EQ(list, (std::vector<std::shared_ptr<platform::phys::Body>>{inside1->body(), inside2->body(),
                                                                      fixed->body(), locked->body()}));

  const Vec2 p1 = at(inside1), p2 = at(inside2), pf = at(fixed), pl = at(locked), pp = at(partly);
  drag({{700, 600}, {740, 650}});  // on a body of the selection: the whole selection moves
  EXPECT_EQ(at(inside1), (p1 + Vec2{40, 50}));
  EXPECT_EQ(at(inside2), (p2 + Vec2{40, 50}));
  EXPECT_EQ(at(fixed), pf) << "static bodies stay";
  EXPECT_EQ(at(locked), pl) << "an apparatus that forbids moving stays";
  EXPECT_EQ(at(partly), pp);

  // Pressing a body outside the selection replaces the selection instead of adding to it.
  drag({{980, 400}, {990, 400}});  // another body: only that one
  EXPECT_EQ(at(partly), (pp + Vec2{10, 0}));
  EXPECT_EQ(at(inside1), (p1 + Vec2{40, 50}));
  EXPECT_EQ(list, (std::vector<std::shared_ptr<platform::phys::Body>>{partly->body()}));
}

TEST_F(MoveToolTest, APressThatDoesNotMoveSelectsWithinOneUnit) {
  // The box spans 1000.1 to 1000.9, so the tap at (1000, 1000) misses it by 0.1 on each axis and
  // still selects it. The neighbour begins at x = 1005, too far away to be taken.
  auto tiny = benchBox(1000.5, 1000.5, 0.8, 0.8);
  benchBox(1010, 1000, 10, 10);
  tool("move");
  tap(1000, 1000);
  EXPECT_EQ(mover()->selectBodyList, (std::vector<std::shared_ptr<platform::phys::Body>>{tiny->body()}));
  tap(1300, 1300);
  EXPECT_TRUE(mover()->selectBodyList.empty());
}

TEST_F(MoveToolTest, OneFingerAtATime) {
  auto a = benchBox(500, 500), b = benchBox(900, 500);
  tool("move");
  touch(1, TouchPhase::Began, 500, 500);
  touch(2, TouchPhase::Began, 900, 500);
  // The second finger moves 50 px over b, which must stay at 900; its end must not release what
  // the first finger holds.
  touch(2, TouchPhase::Moved, 950, 500);
  touch(1, TouchPhase::Moved, 520, 500);
  touch(2, TouchPhase::Ended, 950, 500);
  EXPECT_FALSE(a->body()->allowMovement()) << "still held by the first finger";
  touch(1, TouchPhase::Ended, 520, 500);
  EXPECT_NEAR(at(a).x, 520, 1e-6);
  EXPECT_NEAR(at(b).x, 900, 1e-6);
  EXPECT_TRUE(a->body()->allowMovement());
}

TEST_F(MoveToolTest, ASwitchWhileHoldingGivesTheBodiesBackAndTheToolTakesTheNextTouch) {
  auto a = benchBox(500, 500);
  Heard heard;
  heard.listen(*a);
  tool("move");
  touch(1, TouchPhase::Began, 500, 500);
  touch(1, TouchPhase::Moved, 520, 500);
  // Leaving the tool has to finish the hold as a touch end would, or the box would stay locked
  // with no finger to free it.
  tool("circle");
  EXPECT_TRUE(a->body()->allowMovement() && a->body()->allowRotation());
  EXPECT_EQ(heard.log.back(), "end+");
  EXPECT_TRUE(mover()->selectBodyList.empty());
  // The finger is still down after the switch; its remaining events must not drag the box on from
  // 520 to 600.
  touch(1, TouchPhase::Moved, 600, 500);
  touch(1, TouchPhase::Ended, 600, 500);
  EXPECT_NEAR(at(a).x, 520, 1e-6);
  EXPECT_EQ(mover()->followedTouch(), -1);

  tool("move");
  // The new drag counts from where the interrupted one left the box: 520 + 40 = 560.
  drag({{520, 500}, {560, 500}}, 7);
  EXPECT_NEAR(at(a).x, 560, 1e-6);
}

TEST_F(MoveToolTest, TemporaryMoveOfTheSelectedBodyUnderADrawingTool) {
  auto a = benchBox(500, 500);
  auto b = benchBox(620, 500);
  mech::JointUtil::createWeldJoint(a->body(), b->body(), {50, 0}, {-70, 0});
  solid(a);
  tool("circle");
  // The tap selects the box under the drawing tool; the next press on it then starts a move
  // instead of a circle.
  tap(500, 500);
  ASSERT_EQ(tm().selectBM.lock(), a);
  const Vec2 pa = at(a), pb = at(b);
  touch(1, TouchPhase::Began, 500, 500);
  EXPECT_EQ(tm().getCurrentToolStatus(), "move");
  EXPECT_FALSE(a->body()->allowMovement());
  touch(1, TouchPhase::Moved, 560, 530);
  touch(1, TouchPhase::Moved, 600, 530);
  touch(1, TouchPhase::Ended, 600, 530);
  EXPECT_EQ(tm().getCurrentToolStatus(), "circle");
  EXPECT_EQ(tm().selectBM.lock(), a);
  EXPECT_EQ(at(a), (pa + Vec2{100, 30}));
  EXPECT_EQ(at(b), (pb + Vec2{100, 30}));
  EXPECT_TRUE(a->body()->allowMovement() && b->body()->allowMovement());
  // The two are the boxes placed at the start.
  EXPECT_EQ(BenchDouble::added.size(), 2u) << "no circle drawn";

  // A second finger during a temporary move takes over the hold; nothing stays locked.
  touch(1, TouchPhase::Began, 600, 530);
  touch(2, TouchPhase::Began, 1500, 300);
  touch(2, TouchPhase::Ended, 1500, 300);
  touch(1, TouchPhase::Ended, 600, 530);
  EXPECT_TRUE(a->body()->allowMovement() && b->body()->allowMovement());

  // A tool switch during a temporary move: the requested tool, no selection, bodies free.
  tap(600, 530);
  ASSERT_EQ(tm().selectBM.lock(), a);
  touch(1, TouchPhase::Began, 600, 530);
  ASSERT_EQ(tm().getCurrentToolStatus(), "move");
  // The requested tool must win over the return to "circle" that a finished temporary move makes.
  tool("rect");
  EXPECT_EQ(tm().getCurrentToolStatus(), "rect");
  EXPECT_FALSE(tm().selectBM.lock());
  EXPECT_FALSE(tm().selectObj.hasSelect);
  EXPECT_TRUE(a->body()->allowMovement() && a->body()->allowRotation() && b->body()->allowMovement());
  touch(1, TouchPhase::Ended, 600, 530);
}

TEST_F(MoveToolTest, TheFrameLoopOutlinesTheSelection) {
  auto a = benchBox(500, 500);
  // Paused, so the box does not fall between the drag and the measuring.
  engine().setPlay(false);
  auto& overlay = *engine().viewSync->overlay();
  tool("move");
  // Outlines are brought up to date by the frame loop, so each change of selection needs a frame
  // before it is checked.
  frame();
  EXPECT_FALSE(overlay.borderViewOf(*a->body())) << "nothing selected, nothing outlined";
  drag({{500, 500}, {520, 500}});
  frame();
  auto outline = overlay.borderViewOf(*a->body());
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->parent(), a.get()) << "the outline rides on the moved box";
  auto box = outline->getBounds(stage.get());
  // The box is 100 wide and high about (520, 500), giving 520 + 50 = 570 and 500 + 50 = 550.
  EXPECT_NEAR(box.right(), 570, 6) << "the moved box's right side";
  EXPECT_NEAR(box.bottom(), 550, 6);
  tap(1500, 300);  // empty space: the selection empties
  frame();
  // The test's own pointer keeps the outline alive, so its missing parent can be read after
  // removal.
  EXPECT_FALSE(outline->parent());
}
