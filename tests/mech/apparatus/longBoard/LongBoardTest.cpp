// The long board: its body, covers and record, the stacking with a table,
// and the open-track readout of a body's travel along it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "mech/support/ApparatusFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/hookWood/HookWood.h"
#include "mech/base/WoodViewInterface.h"
#include "mech/body/Box.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/phys/World.h"

namespace {

using mech::LongBoard;
using platform::phys::Vec2;

class LongBoardTest : public mechtest::ApparatusFixture {};

TEST_F(LongBoardTest, BodyHasTheBoardTheStripAndTheNormalRollingFriction) {
  auto b = board();
  auto body = b->body();
  ASSERT_TRUE(body);
  ASSERT_EQ(body->shapes().size(), 2u);
  EXPECT_FALSE(body->shapes()[0]->sensorEnabled());
  EXPECT_TRUE(body->shapes()[1]->sensorEnabled());
  EXPECT_TRUE(body->cbTypes().has(mech::CallbackTypeStr::LONG_BOARD()));
  for (auto& s : body->shapes()) {
    EXPECT_DOUBLE_EQ(s->material().rollingFriction, 0.45);
    EXPECT_DOUBLE_EQ(s->material().dynamicFriction, 1);
    EXPECT_DOUBLE_EQ(s->material().density, 0.6);
  }
  // The strip is the 41 units just above the top surface.
  EXPECT_TRUE(body->shapes()[1]->contains({1024, kBoardY - 20}));
  EXPECT_FALSE(body->shapes()[1]->contains({1024, kBoardY - 45}));
  EXPECT_FALSE(b->allowSlice());
  EXPECT_EQ(b->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::LongBoardPopup");
  auto wp = b->weldPoint(10);
  EXPECT_NEAR(wp.x, 1034, 1e-9);
  EXPECT_NEAR(wp.y, kBoardY - 50, 1e-9);
}

TEST_F(LongBoardTest, CoverIndexShowsItsPicture) {
  auto b = board();
  auto covers = b->covers();  // glass, cotton cloth, towel
  struct Case {
    int index, mode, shown;  // shown: index into covers, -1 none
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {0, 0, -1}, {5, 5, -1}, {-1, 5, -1}};
  b->setselectedIndex(3);
  for (auto& c : cases) {
    b->setselectedIndex(c.index);
    EXPECT_EQ(b->mode(), c.mode) << c.index;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(covers[i]->visible(), i == c.shown) << c.index << " cover " << i;
  }
}

TEST_F(LongBoardTest, SurfaceFrictionsGoWithTheCovers) {
  auto b = board();
  struct Case {
    int index;
    double friction;
  } cases[] = {{0, 1}, {1, 0.5}, {2, 1.5}, {3, 2}};
  for (auto& c : cases) {
    ASSERT_TRUE(mech::WoodViewInterface::applySurfaceFriction(*b->body(), c.index));
    for (auto& s : b->body()->shapes()) {
      EXPECT_DOUBLE_EQ(s->material().dynamicFriction, c.friction);
      EXPECT_DOUBLE_EQ(s->material().rollingFriction, c.friction);
      EXPECT_DOUBLE_EQ(s->material().staticFriction, c.friction / 2);
    }
  }
  EXPECT_FALSE(mech::WoodViewInterface::applySurfaceFriction(*b->body(), 4));
  EXPECT_DOUBLE_EQ(b->body()->shapes()[0]->material().dynamicFriction, 2);
}

TEST_F(LongBoardTest, RestoredBoardKeepsCoverFrictionAndReadoutButNotItsRollingFriction) {
  auto b = board();
  b->setselectedIndex(2);
  b->setIsOpenTrack(true);
  b->_material->dynamicFriction = 1.5;
  b->_material->staticFriction = 0.75;
  b->_material->rollingFriction = 1.5;
  auto record = b->getData();
  EXPECT_EQ(record["mode"].toInt(), 2);
  EXPECT_TRUE(record["isOpenTrack"].toBool());

  auto copy = LongBoard::create();  // restored as the bench does: a shell, then the record
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  copy->setData(record);
  ASSERT_TRUE(copy->body());
  EXPECT_EQ(copy->mode(), 2);
  EXPECT_TRUE(copy->covers()[1]->visible());
  EXPECT_TRUE(copy->isOpenTrack());
  EXPECT_FALSE(copy->startBody());
  for (auto& s : copy->body()->shapes()) {
    EXPECT_DOUBLE_EQ(s->material().dynamicFriction, 1.5);
    EXPECT_DOUBLE_EQ(s->material().staticFriction, 0.75);
    EXPECT_DOUBLE_EQ(s->material().rollingFriction, 0.45);
  }
}

TEST_F(LongBoardTest, BoardIsDrawnAboveATableItTouches) {
  auto desk = mech::Box::create(0, 0, 1400, 60);
  mechtest::BenchDouble::put(desk, 1024, 1406);
  desk->body()->setType(platform::phys::BodyType::Kinematic);
  desk->body()->cbTypes().add(mech::CallbackTypeStr::QX_DESK());
  auto b = board(1024, 1376 - 38 - 1);  // falls onto the table
  auto* box = equipment.get();
  frame(10);
  EXPECT_GT(box->getChildIndex(b->parent()), box->getChildIndex(desk->parent()));
}

// Readout on a board, with a body on it.
class OpenTrackTest : public mechtest::ApparatusFixture {
 protected:
  void settle(int frames = 30) { frame(frames); }
};

TEST_F(OpenTrackTest, CartPushedAlongALevelBoardShowsTheDistanceAndNoHeight) {
  auto b = fixedBoard(1024, kBoardY, 0);
  b->setIsOpenTrack(true);
  auto c = car(900);
  settle();
  ASSERT_TRUE(b->startBody());
  EXPECT_TRUE(b->startMarker()->visible());
  EXPECT_TRUE(b->currentMarker()->visible());
  EXPECT_EQ(b->distanceLabel()->text(), "0mm");
  const Vec2 start = b->measurePoint(b->startBody());
  shift(*c, {300, 0});
  frame();
  EXPECT_NEAR((b->measurePoint(b->startBody()) - start).x, 300, 2);
  EXPECT_EQ(b->distanceLabel()->text(), "100mm");
  EXPECT_EQ(b->heightLabel()->text(), "0mm");
  EXPECT_TRUE(b->distanceLabel()->visible());
  EXPECT_TRUE(b->connectorLayer()->visible());
}

TEST_F(OpenTrackTest, TravelAlongABoardTiltedBy30DegreesShowsItsHeight) {
  const double theta = std::numbers::pi / 6;
  auto b = fixedBoard(1024, 900, theta);
  b->setIsOpenTrack(true);
  // A block that sticks to the board (static friction 2 on a 30° slope).
  const Vec2 onTop = b->body()->localPointToWorld({-200, -3 - 25});
  auto block = mech::Box::create(0, 0, 50, 50);
  block->setRotation(theta);
  mechtest::BenchDouble::put(block, onTop.x, onTop.y);
  settle();
  ASSERT_EQ(b->startBody(), block->body());
  const Vec2 along{std::cos(theta), std::sin(theta)};
  block->body()->setPosition(block->body()->position() + along * 300);
  frame();
  EXPECT_EQ(b->distanceLabel()->text(), "100mm");
  EXPECT_EQ(b->heightLabel()->text(), "50mm");
  EXPECT_NEAR(b->heightLabel()->rotation(), -theta, 1e-6);
}

TEST_F(OpenTrackTest, ABodyTouchingTheBoardFromBelowIsNoCandidate) {
  auto b = fixedBoard(1024, 900, 0);
  b->setIsOpenTrack(true);
  world().setGravity({0, -2000});  // the block presses against the underside
  auto block = mech::Box::create(0, 0, 50, 50);
  mechtest::BenchDouble::put(block, 1024, 900 + 38 + 26);
  settle();
  ASSERT_FALSE(mech::BodyUtil::getAllCollisionBodys(b->body()).empty());
  EXPECT_FALSE(b->startBody());
  EXPECT_FALSE(b->startMarker()->visible());
}

TEST_F(OpenTrackTest, CartIsMeasuredAtTheFrontOfItsPullHook) {
  auto b = fixedBoard(1024, kBoardY, 0);
  auto c = car(900);
  settle();
  const Vec2 p = b->measurePoint(c->body());
  EXPECT_NEAR(p.x - c->body()->position().x, 58, 0.5);
  EXPECT_NEAR(p.y, kBoardY - 1, 1e-6);  // on the top surface line
  // A wheel is measured with its whole group.
  EXPECT_NEAR(b->measurePoint(c->lun1()->body()).x, p.x, 1e-9);
}

TEST_F(OpenTrackTest, ReadoutHides200MsAfterTheLastBodyLeftUnlessOneComesBack) {
  auto b = fixedBoard(1024, kBoardY, 0);
  b->setIsOpenTrack(true);
  auto c = car(900);
  settle();
  ASSERT_TRUE(b->startBody());
  shift(*c, {0, -200});  // lifted off
  frame(2);
  wait(150);
  EXPECT_TRUE(b->startMarker()->visible());
  shift(*c, {0, 200});  // back before the delay ran out
  frame(3);
  wait(100);
  EXPECT_TRUE(b->startMarker()->visible());
  shift(*c, {0, -200});
  frame(2);
  wait(199);
  EXPECT_TRUE(b->distanceLabel()->visible());
  wait(2);
  EXPECT_FALSE(b->startBody());
  for (auto& part : {std::static_pointer_cast<platform::display::DisplayObject>(b->startMarker()),
                     std::static_pointer_cast<platform::display::DisplayObject>(b->currentMarker()),
                     std::static_pointer_cast<platform::display::DisplayObject>(b->distanceLabel()),
                     std::static_pointer_cast<platform::display::DisplayObject>(b->heightLabel()),
                     std::static_pointer_cast<platform::display::DisplayObject>(b->connectorLayer())})
    EXPECT_FALSE(part->visible());
}

TEST_F(OpenTrackTest, SwitchingTheReadoutOffHidesItAtOnce) {
  auto b = fixedBoard(1024, kBoardY, 0);
  b->setIsOpenTrack(true);
  car(900);
  settle();
  ASSERT_TRUE(b->startMarker()->visible());
  b->setIsOpenTrack(false);
  EXPECT_FALSE(b->startMarker()->visible());
  EXPECT_FALSE(b->startBody());
  frame(3);
  EXPECT_FALSE(b->currentMarker()->visible());
}

}  // namespace

namespace {

// The drag tool holds the cart: the start mark follows it and stays where
// it was let go, and the pinned cart is re-pinned where it was dropped.
TEST_F(OpenTrackTest, StartFollowsACartWhileTheDragToolHoldsIt) {
  using platform::display::TouchPhase;
  auto b = fixedBoard(1024, kBoardY, 0);
  b->setIsOpenTrack(true);
  auto c = car(800);
  settle();
  ASSERT_EQ(tm().getCurrentToolStatus(), "drag");
  touch(1, TouchPhase::Began, 800, kCarY);
  for (int i = 1; i <= 20; ++i) {
    touch(1, TouchPhase::Moved, 800 + 10 * i, kCarY);
    frame();
  }
  EXPECT_EQ(b->startBody(), c->body());
  EXPECT_GT(c->body()->position().x, 900);
  EXPECT_EQ(b->distanceLabel()->text(), "0mm");  // the start moved with the cart
  for (int i = 0; i < 40; ++i) {                 // held still until the cart is at rest under the finger
    touch(1, TouchPhase::Moved, 1000, kCarY);
    frame();
  }
  touch(1, TouchPhase::Ended, 1000, kCarY);
  settle(30);
  const double dropped = b->measurePoint(c->body()).x;
  shift(*c, {150, 0});
  frame();
  EXPECT_NEAR(b->measurePoint(c->body()).x - dropped, 150, 0.5);
  EXPECT_EQ(b->distanceLabel()->text(), "50mm");
}

}  // namespace

namespace {

// The friction a board's popup shows is the one a wooden block slides
// with (the pair's coefficient the engine makes of the board's and the
// block's): let go on the tilted board the block runs down at
// g (sin θ − μ cos θ), for every cover and over the angles at which it slides.
TEST_F(OpenTrackTest, AWoodenBlockSlidesWithTheFrictionTheBoardShows) {
  using W = mech::WoodViewInterface;
  static_assert(W::kBlockDynamicFriction == mech::HookWood::kDynamicFriction);
  static_assert(W::kBlockStaticFriction == mech::HookWood::kStaticFriction);
  struct Case {
    int cover;
    double degrees;
  } cases[] = {{0, 20}, {0, 45}, {1, 15}, {1, 40}, {2, 30}, {3, 30}, {3, 60}};
  for (const auto& c : cases) {
    const double theta = c.degrees * std::numbers::pi / 180;
    auto b = fixedBoard(1024, 900, theta);
    ASSERT_TRUE(W::applySurfaceFriction(*b->body(), c.cover));
    const double mu = W::blockFriction(*b->body());  // what the popup shows
    SCOPED_TRACE(testing::Message() << "cover " << c.cover << ", μ " << mu << " at " << c.degrees << "°");
    auto block = mech::HookWood::create();
    block->setRotation(theta);
    const Vec2 at = b->body()->localPointToWorld({-300, -3 - mech::HookWood::kHeight / 2 - 1});
    mechtest::BenchDouble::put(block, at.x, at.y);
    const Vec2 down{std::cos(theta), std::sin(theta)};  // turned clockwise: the right end is the lower one
    frame(15);
    const double v0 = block->body()->velocity().dot(down);
    frame(30);
    const double v1 = block->body()->velocity().dot(down);
    const double measured = (v1 - v0) / 0.5, expected = 2000 * (std::sin(theta) - mu * std::cos(theta));
    std::printf("wooden block, μ %.3f at %g°: %.1f units/s², g(sinθ − μcosθ) %.1f (%+.2f %%)\n", mu, c.degrees,
                measured, expected, 100 * (measured / expected - 1));
    EXPECT_NEAR(measured, expected, 0.02 * expected);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    frame(2);
  }
}

}  // namespace
