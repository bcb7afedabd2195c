// The lab table and the wedge: what rests on the table travels with it while
// it is dragged (boards and wedges, not the trolley), a rubber band's weld
// pass, the wedge's hinge at the table's far edge, the stacking on the
// bench, the records and the deletes.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "mech/support/ApparatusFixture.h"
#include "mech/event/DragEvent.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/longBoard/QxDesk.h"
#include "mech/apparatus/longBoard/WoodPad.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::QxDesk;
using mech::WoodPad;
using platform::display::TouchPhase;
using platform::phys::Vec2;

class QxDeskTest : public mechtest::ApparatusFixture {
 protected:
  // The floor's top is at y 1436: a table standing on it is at y 1218, its
  // top face at 1076; a board lying on that top at 1038, a wedge at 1033.
  static constexpr double kDeskX = 1000, kDeskY = 1436 - 217.95 - 0.5, kTop = kDeskY - 141.95;
  static constexpr double kBoardOnTop = kTop - 38, kWedgeOnTop = kTop - 43;

  std::shared_ptr<QxDesk> desk(double x = kDeskX) {
    auto d = QxDesk::create();
    mechtest::BenchDouble::put(d, x, kDeskY);
    return d;
  }
  std::shared_ptr<WoodPad> wedge(double x, double y) {
    auto w = WoodPad::create();
    mechtest::BenchDouble::put(w, x, y);
    return w;
  }
  static void dragEvent(platform::display::DisplayObject& item, const char* type) {
    mech::DragEvent e(type);
    item.dispatchEvent(e);
  }
  static bool weldedTo(const QxDesk& d, const std::shared_ptr<platform::phys::Body>& b) {
    return std::any_of(d.welds().begin(), d.welds().end(),
                       [&](auto& w) { return w->world() && w->bodies()[1] == b; });
  }
  static void expectSameRecord(const std::shared_ptr<mech::MechanicsBase>& item,
                               const std::shared_ptr<mech::MechanicsBase>& copy) {
    auto record = item->getData();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(copy);
    shell->addChild(copy);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    copy->setData(record);
    ASSERT_TRUE(copy->body());
    EXPECT_EQ(copy->body()->type(), item->body()->type());
    EXPECT_NEAR((copy->body()->position() - item->body()->position()).length(), 0, 1e-6);
    auto again = copy->getData();
    again.erase("ID");
    record.erase("ID");
    EXPECT_EQ(again.toJson(), record.toJson());
  }
};

TEST_F(QxDeskTest, TableIsAKinematicBodyWithAStripAboveItsTop) {
  auto d = desk();
  auto body = d->body();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(body->cbTypes().has(mech::CallbackTypeStr::QX_DESK()));
  EXPECT_FALSE(d->allowRotation());
  EXPECT_FALSE(d->allowSlice());
  EXPECT_EQ(d->getPropertySetClassName(), mech::SimpleMechanicPopup::kClassName);
  auto hit = [&](Vec2 local, bool sensor) {
    return std::any_of(body->shapes().begin(), body->shapes().end(), [&](auto& s) {
      return s->sensorEnabled() == sensor && s->contains(body->localPointToWorld(local));
    });
  };
  EXPECT_TRUE(hit({0, -100}, false));   // the top
  EXPECT_TRUE(hit({-420, 150}, false)); // a leg
  EXPECT_FALSE(hit({0, 100}, false));   // under the top, between the legs
  EXPECT_TRUE(hit({0, -200}, true));    // the strip
  EXPECT_EQ(QxDesk::leftPi(), (Vec2{-455, -141}));
  EXPECT_EQ(QxDesk::rightPi(), (Vec2{465, -141}));
  frame(60);
  EXPECT_EQ(body->position(), (Vec2{kDeskX, kDeskY})) << "gravity does not move it";

  expectSameRecord(d, QxDesk::create());
  EXPECT_TRUE(std::dynamic_pointer_cast<QxDesk>(mechtest::BenchDouble::added.back()));
}

// Dragged by the drag tool, the table carries the board lying on it; the
// trolley on the board is not welded and the welds go when the drag ends.
TEST_F(QxDeskTest, DraggingTheTableCarriesTheBoardNotTheCart) {
  auto d = desk();
  auto b = board(kDeskX, kBoardOnTop);
  auto c = car(kDeskX + 100, kBoardOnTop - 45);
  frame(40);
  const Vec2 boardBefore = b->body()->position();
  const double boardToDesk = boardBefore.x - d->body()->position().x;
  tool("drag");
  const double grabX = kDeskX - 300, grabY = kTop + 40;
  touch(1, TouchPhase::Began, grabX, grabY);
  ASSERT_TRUE(d->isRubberWeld());
  EXPECT_EQ(d->welds().size(), 1u);
  EXPECT_TRUE(weldedTo(*d, b->body()));
  EXPECT_FALSE(weldedTo(*d, c->body()));
  for (int i = 1; i <= 30; ++i) {
    touch(1, TouchPhase::Moved, grabX - 4 * i, grabY - 2 * i);
    frame(1);
  }
  frame(20);
  const double moved = d->body()->position().x - kDeskX;
  EXPECT_LT(moved, -80) << "the table followed the finger";
  EXPECT_NEAR(b->body()->position().x - d->body()->position().x, boardToDesk, 2) << "the board with it";
  touch(1, TouchPhase::Ended, grabX - 120, grabY - 60);
  EXPECT_FALSE(d->isRubberWeld());
  EXPECT_TRUE(d->welds().empty());
  EXPECT_TRUE(d->body()->isKinematic());
  for (auto& body : {b->body(), c->body()}) {
    EXPECT_TRUE(std::isfinite(body->position().x) && std::isfinite(body->position().y));
    EXPECT_LT(body->velocity().length(), 1e5);
  }
}

TEST_F(QxDeskTest, WeldPassTakesStackedWedgesAndLeavesWhatIsBelowTheCentre) {
  auto d = desk();
  auto lower = wedge(kDeskX - 200, kWedgeOnTop);
  auto upper = wedge(kDeskX - 200, kWedgeOnTop - 60 - 1);
  // A board on the floor leaning on the table's right leg: below its centre.
  auto low = board(kDeskX + 475.75 + 518.05 - 1, 1398);
  frame(30);
  ASSERT_FALSE(mech::BodyUtil::getAllCollisionBodys(low->body(), true).empty());
  d->weldRubberBoard();
  EXPECT_TRUE(d->isRubberWeld());
  EXPECT_TRUE(weldedTo(*d, lower->body()));
  EXPECT_TRUE(weldedTo(*d, upper->body())) << "the wedge on the wedge follows";
  EXPECT_FALSE(weldedTo(*d, low->body()));
  EXPECT_EQ(d->welds().size(), 2u);
  // A rubber band's second drag changes nothing; the welds stay over frames
  // until the table's own drag ends.
  auto first = d->welds();
  d->weldRubberBoard();
  frame(10);
  EXPECT_EQ(d->welds(), first);
  dragEvent(*d, mech::DragEvent::BEGIN);
  EXPECT_EQ(d->welds().size(), 2u) << "welded anew";
  EXPECT_NE(d->welds(), first);
  for (auto& w : first) EXPECT_FALSE(w->world());
  dragEvent(*d, mech::DragEvent::END);
  EXPECT_TRUE(d->welds().empty());

  d->weldRubberBoard();
  auto welds = d->welds();
  equipment->removeChild(d->parent());
  wait(600);
  for (auto& w : welds) EXPECT_FALSE(w->world()) << "deleted with the table";
}

TEST_F(QxDeskTest, WedgeIsAStiffUprightBlock) {
  auto w = wedge(500, 1436 - 43.5);
  ASSERT_TRUE(w->body());
  EXPECT_TRUE(w->body()->cbTypes().has(mech::CallbackTypeStr::WOOD_PAD()));
  EXPECT_FALSE(w->body()->allowRotation());
  EXPECT_FALSE(w->allowRotation());
  EXPECT_FALSE(w->allowSlice());
  EXPECT_EQ(w->getPropertySetClassName(), mech::SimpleMechanicPopup::kClassName);
  const auto m = w->body()->shapes().front()->material();
  EXPECT_EQ(m.dynamicFriction, 5);
  EXPECT_EQ(m.density, 0.8);
  expectSameRecord(w, WoodPad::create());
}

// A wedge under one end of a board on the table hinges the board at the
// table's edge away from the wedge while it is dragged.
TEST_F(QxDeskTest, WedgeHingesTheBoardAtTheFarEdgeUntilLevelOrDropped) {
  struct Case {
    double wedgeDx;  // from the table's centre
    Vec2 edge;
  } cases[] = {{-380, QxDesk::rightPi()}, {380, QxDesk::leftPi()}};
  for (const Case& k : cases) {
    SetUp();
    SCOPED_TRACE(k.wedgeDx);
    auto d = desk();
    auto w = wedge(kDeskX + k.wedgeDx, kWedgeOnTop);
    // The board's end on the wedge, the rest on the table top.
    const double side = k.wedgeDx < 0 ? -1 : 1;
    auto b = board(kDeskX + k.wedgeDx - side * 480, kBoardOnTop - 32, side < 0 ? 0.06 : -0.06);
    frame(40);
    const double tilt = b->body()->rotation();
    ASSERT_GT(std::abs(tilt), 0.02);
    dragEvent(*w, mech::DragEvent::BEGIN);
    ASSERT_TRUE(w->hinge());
    EXPECT_EQ(w->hingedBoard(), b->body());
    EXPECT_EQ(w->hinge()->anchor2, k.edge);
    EXPECT_EQ(w->hinge()->bodies()[1], d->body());
    frame(10);
    EXPECT_TRUE(w->hinge()) << "the board still tilted";
    EXPECT_NEAR((b->body()->localPointToWorld(w->hinge()->anchor1) - d->body()->localPointToWorld(k.edge)).length(),
                0, 1);
    auto hinge = w->hinge();
    dragEvent(*w, mech::DragEvent::END);
    EXPECT_FALSE(w->hinge());
    EXPECT_FALSE(hinge->world());
    TearDown();
  }
}

TEST_F(QxDeskTest, LevelBoardLetsTheHingeGoOnTheFirstFrameAndNoTableNoHinge) {
  auto d = desk();
  // The board's left end a little inside the table's, the wedge beside it.
  auto b = board(kDeskX + 150, kBoardOnTop);
  auto w = wedge(kDeskX + 150 - 518.05 - 44 + 1, kWedgeOnTop);
  frame(20);
  ASSERT_FALSE(mech::BodyUtil::getAllCollisionBodys(w->body(), true).empty());
  b->body()->setRotation(0);
  dragEvent(*w, mech::DragEvent::BEGIN);
  ASSERT_TRUE(w->hinge());
  auto hinge = w->hinge();
  frame(1);
  EXPECT_FALSE(w->hinge());
  EXPECT_FALSE(hinge->world());
  dragEvent(*w, mech::DragEvent::END);

  // On the bench floor, beside a board but no table: nothing is hinged. (The
  // table's legs reach from x 533 to 1476, under where this board lies: it
  // is moved out of the way first.)
  d->body()->setPosition({kDeskX + 3000, kDeskY});
  auto floorBoard = board(300, 1398);
  auto floorWedge = wedge(300 + 518.05 + 51.95 - 1, 1436 - 43.5);
  frame(20);
  const auto touching = mech::BodyUtil::getAllCollisionBodys(floorWedge->body(), true);
  ASSERT_NE(std::find(touching.begin(), touching.end(), floorBoard->body()), touching.end())
      << "beside the board";
  dragEvent(*floorWedge, mech::DragEvent::BEGIN);
  EXPECT_FALSE(floorWedge->hinge());
  dragEvent(*floorWedge, mech::DragEvent::END);
}

// Drawn in order: the table, the wedge, the board on them.
TEST_F(QxDeskTest, BoardIsDrawnAboveTheWedgeAndTheTable) {
  auto b = board(kDeskX, kBoardOnTop - 60);
  auto w = wedge(kDeskX - 300, kWedgeOnTop);
  auto d = desk();
  frame(40);
  auto* box = b->parent()->parent();
  const int ib = box->getChildIndex(b->parent()), iw = box->getChildIndex(w->parent()),
            id = box->getChildIndex(d->parent());
  EXPECT_GT(ib, iw);
  EXPECT_GT(ib, id);
}

}  // namespace
