// The pulley board: its hooks and string, the hanging mass it reports, the
// smooth surface and its record, the free cart hook, and the second-law
// experiment: a trolley pulled by a hooked weight over the pulley, read off
// the tape and off the cart's own motion against the closed form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "mech/event/DragEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/apparatus/tickerTimer/TickerTimerFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/longBoard/PulleyLongBoard.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/display/Sprite.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::PulleyLongBoard;
using platform::display::Point;
using platform::phys::Vec2;

// A timer whose tape end lies where the test puts it; it keeps the
// acceleration the cart hands over.
class CatchTimer : public platform::display::Sprite, public mech::IHTickerTimer {
 public:
  static std::shared_ptr<CatchTimer> make() { return std::shared_ptr<CatchTimer>(new CatchTimer()); }
  bool powerOpen() const override { return on; }
  std::optional<Point> getPaperRightP() const override { return end; }
  void changePaperXY(const Point& p) override { end = p; }
  void setPaperA(double v) override { a = v; }
  void changeXY() override {}
  void power(bool v) {
    on = v;
    mech::TickerTimerEvent e(mech::TickerTimerEvent::TICKER_POWER_CHANGE);
    dispatchEvent(e);
  }
  bool on = false;
  std::optional<Point> end;
  double a = -1;
};

class PulleyLongBoardTest : public mechtest::TickerTimerFixture {
 protected:
  static constexpr double kX = 1024, kY = 800;

  std::shared_ptr<PulleyLongBoard> pulleyBoard(double x = kX, double y = kY) {
    auto b = PulleyLongBoard::create();
    mechtest::BenchDouble::put(b, x, y);
    b->body()->setType(platform::phys::BodyType::Kinematic);
    return b;
  }
  // A hooked weight whose top hook lies on the board's hanging hook.
  std::shared_ptr<mech::Hockcode> weight(const PulleyLongBoard& b, int massIndex) {
    auto w = mech::Hockcode::create();
    w->setselectedIndex(massIndex);
    const Vec2 hook = b.plHock()->body()->position();
    mechtest::BenchDouble::put(w, hook.x - 2.7, hook.y + 36.1);
    w->setselectedIndex(massIndex);
    return w;
  }
  // A trolley on the board whose pull hook lies on the cart hook.
  std::shared_ptr<mech::QxCar> hookedCar(const PulleyLongBoard& b) {
    const Vec2 hook = b.carHock()->body()->position();
    return car(hook.x - 43, hook.y - 3);
  }
  std::shared_ptr<CatchTimer> catchTimer(Point end) {
    auto t = CatchTimer::make();
    t->end = end;
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(t);
    shell->addChild(t);
    equipment->addChild(shell);
    return t;
  }
  static double massOf(const mech::QxCar& c) {
    double m = 0;
    for (auto& body : c.allBody()) m += body->mass();
    return m;
  }
  static void dragCartHook(const PulleyLongBoard& b, Vec2 to) {
    auto h = b.carHock();
    mech::DragEvent begin(mech::DragEvent::BEGIN);
    h->dispatchEvent(begin);
    h->body()->setPosition(to);
    mech::DragEvent end(mech::DragEvent::END);
    h->dispatchEvent(end);
  }
  int hooksOnBench() const {
    return int(std::count_if(mechtest::BenchDouble::added.begin(), mechtest::BenchDouble::added.end(),
                             [](auto& i) { return std::dynamic_pointer_cast<mech::PLHock>(i) != nullptr; }));
  }
};

TEST_F(PulleyLongBoardTest, NewBoardHasItsHooksOnASlackString) {
  auto b = pulleyBoard();
  auto body = b->body();
  EXPECT_TRUE(body->cbTypes().has(mech::CallbackTypeStr::LONG_BOARD()));
  EXPECT_TRUE(body->shapes().size() >= 3u);  // the concave outline's pieces and the strip
  EXPECT_TRUE(std::any_of(body->shapes().begin(), body->shapes().end(),
                          [](auto& s) { return !s->sensorEnabled() && s->contains({kX + 530, kY - 40}); }));
  EXPECT_FALSE(std::any_of(body->shapes().begin(), body->shapes().end(),
                           [](auto& s) { return !s->sensorEnabled() && s->contains({kX, kY - 20}); }));
  EXPECT_EQ(b->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::PulleyLongBoardPopup");

  auto car = b->carHock(), hang = b->plHock();
  ASSERT_TRUE(car && hang && car->body() && hang->body());
  EXPECT_NEAR((car->body()->position() - Vec2{kX + 30, kY - 40}).length(), 0, 1e-9);
  EXPECT_NEAR((hang->body()->position() - Vec2{kX + 560, kY + 120}).length(), 0, 1e-9);
  EXPECT_NEAR((car->body()->position() - Vec2{kX + 536.5, kY - 35}).length(), 506.5, 0.1);
  EXPECT_NEAR((hang->body()->position() - Vec2{kX + 579, kY}).length(), 121.5, 0.1);
  ASSERT_TRUE(b->pulleyJoint());
  EXPECT_NEAR(b->pulleyJoint()->length(), 628, 0.5);
  EXPECT_DOUBLE_EQ(b->pulleyJoint()->jointMax, 680);
  for (auto& h : {car, hang}) {
    EXPECT_FALSE(h->getAllowSaveData());
    EXPECT_NE(h->parent(), b->parent());  // a shell of its own
    EXPECT_TRUE(h->body()->cbTypes().has(mech::CallbackTypeStr::PULLEY_BOARD_HOCK()));
    EXPECT_EQ(h->body()->group(), mech::MechInteractionGroup::WALL_GROUP());
    EXPECT_NEAR(h->body()->mass(), 0.9, 1e-9);
  }
  ASSERT_TRUE(car->weldJoint);
  EXPECT_TRUE(car->weldJoint->active);
  EXPECT_FALSE(hang->weldJoint);
  EXPECT_FALSE(hang->body()->allowRotation());
  // A second build makes nothing twice.
  b->init();
  EXPECT_EQ(hooksOnBench(), 2);
  EXPECT_EQ(b->carHock(), car);
  // Free, the string hangs slack and the hooks stay: the cart hook welded,
  // the hanging hook held up by nothing but the string is longer than it needs.
  frame(30);
  EXPECT_NEAR((car->body()->position() - Vec2{kX + 30, kY - 40}).length(), 0, 0.5);
  EXPECT_NEAR(b->pulleyJoint()->length(), 680, 1);
  b->update();
  EXPECT_FALSE(b->stringLayer()->graphics().meshes().empty());
}

TEST_F(PulleyLongBoardTest, HangingMassCountsTheLoadAndAllJoinedToItNotTheHook) {
  auto b = pulleyBoard();
  EXPECT_FALSE(b->plhockisUser());
  EXPECT_EQ(b->readyGoBoMass(), 0);
  auto first = weight(*b, 2);  // 50 g
  frame(2);
  ASSERT_TRUE(b->plhockisUser());
  EXPECT_NEAR(b->readyGoBoMass(), 50, 1e-6);
  // A second weight on the first one's bottom hook.
  const Vec2 bottom = first->bottom->body()->position();
  auto second = mech::Hockcode::create();
  mechtest::BenchDouble::put(second, bottom.x + 1.75 - 2.7, bottom.y - 35.65 + 36.1 + 35.65 + 0.5);
  second->setselectedIndex(0);  // 10 g
  frame(3);
  EXPECT_NEAR(b->readyGoBoMass(), 60, 1e-6);
  // Unhooked: nothing hangs.
  b->plHock()->unlockJoint0();
  wait(600);
  EXPECT_FALSE(b->plhockisUser());
  EXPECT_EQ(b->readyGoBoMass(), 0);
}

TEST_F(PulleyLongBoardTest, SmoothSurfaceTogglesAndSurvivesTheRecord) {
  auto b = pulleyBoard();
  auto rolling = [](const PulleyLongBoard& p) { return p.body()->shapes().front()->material().rollingFriction; };
  EXPECT_FALSE(b->isSmooth);
  EXPECT_DOUBLE_EQ(rolling(*b), 0.45);
  b->setSmoothFace(!b->isSmooth);
  EXPECT_TRUE(b->isSmooth);
  for (auto& s : b->body()->shapes()) EXPECT_DOUBLE_EQ(s->material().rollingFriction, 0);
  b->setSmoothFace(!b->isSmooth);
  EXPECT_FALSE(b->isSmooth);
  EXPECT_DOUBLE_EQ(rolling(*b), 0.45);

  b->setSmoothFace(true);
  // The cart hook moved along the board is kept where it was left.
  b->carHock()->body()->setPosition({kX - 100, kY - 40});
  auto record = b->getData();
  EXPECT_EQ(record["classType"].asString(), PulleyLongBoard::kClassName);
  // Restored elsewhere: the hooks go with the board, not to where it was built.
  record["mech"]["x"] = kX - 100;
  record["mech"]["y"] = kY - 300;
  record["_x"] = kX - 100;
  record["_y"] = kY - 300;
  auto copy = PulleyLongBoard::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  copy->setData(record);
  ASSERT_TRUE(copy->body() && copy->carHock() && copy->plHock());
  EXPECT_TRUE(copy->isSmooth);
  EXPECT_DOUBLE_EQ(rolling(*copy), 0);
  const Vec2 origin = copy->body()->position();
  EXPECT_NEAR(origin.x, kX - 100, 1e-6);
  EXPECT_NEAR((copy->carHock()->body()->position() - origin - Vec2{-100, -40}).length(), 0, 1e-6);
  EXPECT_NEAR((copy->plHock()->body()->position() - origin - Vec2{560, 120}).length(), 0, 1e-6);
  EXPECT_NEAR(copy->pulleyJoint()->length(), 636.5 + 121.5, 0.1);
  auto again = copy->getData();
  EXPECT_EQ(again["isSmooth"].toBool(), true);
  EXPECT_NEAR(again["carHock"]["x"].toNumber(), -100, 1e-6);

  // Older files and bad values: the places and the surface of a new board.
  for (auto bad : {std::numeric_limits<double>::quiet_NaN(), 1e9}) {
    auto r = record;
    r["carHock"]["x"] = bad;
    r.erase("isSmooth");
    auto c = PulleyLongBoard::create();
    auto s = physics::EquipmentShell::create();
    s->setComponent(c);
    s->addChild(c);
    equipment->addChild(s);
    c->setData(r);
    EXPECT_FALSE(c->isSmooth);
    EXPECT_NEAR((c->carHock()->body()->position() - c->body()->position() - Vec2{30, -40}).length(), 0, 1e-6);
  }
}

TEST_F(PulleyLongBoardTest, FreeCartHookStaysWhereItIsDropped) {
  auto b = pulleyBoard();
  auto h = b->carHock();
  mech::DragEvent begin(mech::DragEvent::BEGIN);
  h->dispatchEvent(begin);
  EXPECT_FALSE(h->weldJoint->active);
  h->body()->setPosition({kX - 100, kY - 40});
  mech::DragEvent end(mech::DragEvent::END);
  h->dispatchEvent(end);
  EXPECT_TRUE(h->weldJoint->active);
  frame(20);
  EXPECT_NEAR((h->body()->position() - Vec2{kX - 100, kY - 40}).length(), 0, 0.5);
}

TEST_F(PulleyLongBoardTest, HookedCartRunsOnTheStringAndIsWeldedAgainWhenLetGo) {
  auto b = pulleyBoard();
  auto c = hookedCar(*b);
  frame(2);
  ASSERT_TRUE(b->carHock()->isUseing);
  EXPECT_TRUE(c->hock()->isUseing);
  EXPECT_FALSE(b->carHock()->weldJoint->active);
  weight(*b, 3);
  frame(30);
  const double moved = b->carHock()->body()->position().x - (kX + 30);
  EXPECT_GT(moved, 20);  // pulled towards the pulley
  b->carHock()->unlockJoint0();
  EXPECT_TRUE(b->carHock()->weldJoint->active);
  const Vec2 at = b->carHock()->body()->position();
  frame(10);
  EXPECT_NEAR((b->carHock()->body()->position() - at).length(), 0, 1);
}

// Newton's second law on a level board: a trolley of mass m pulled by a
// hanging mass M. The tape reads the acceleration the trolley hands over,
// M·g/(M+m) in m/s²; the trolley itself accelerates as the closed form with
// every body on the string counted: the cart, its pull hook and the board's
// cart hook on one side, the hanging hook and the load on the other. On the
// rough board both follow the prediction with its rolling term.
TEST_F(PulleyLongBoardTest, SecondLawTable) {
  struct Case {
    int massIndex;  // 10, 50 or 100 g on a 100 g cart
    bool smooth;
    double tapeTolerance, cartTolerance;
  };
  const Case cases[] = {{0, true, 0.01, 0.03}, {2, true, 0.01, 0.03}, {3, true, 0.01, 0.03},
                        {2, false, 0.01, 0.02}, {3, false, 0.01, 0.02}};
  for (const Case& k : cases) {
    SetUp();
    const double M = mech::MassChoice::grams(k.massIndex);
    SCOPED_TRACE(std::to_string(M) + (k.smooth ? " smooth" : " rough"));
    auto b = pulleyBoard(600, 700);
    b->setSmoothFace(k.smooth);
    // The cart hook drawn back until the string is taut, as a teacher
    // starts the run: the load is let go with no slack to fall through.
    dragCartHook(*b, {600 - 22, 700 - 40});
    auto c = hookedCar(*b);
    c->body()->setMass(c->body()->mass() + 100 - massOf(*c));  // a 100 g cart
    const double m = massOf(*c);
    ASSERT_NEAR(m, 100, 1e-9);
    frame(3);
    auto t = catchTimer(Point{c->body()->position().x, c->body()->position().y});
    ASSERT_TRUE(c->checkHitTickerPaper());
    weight(*b, k.massIndex);
    frame(3);
    ASSERT_TRUE(b->carHock()->isUseing);
    ASSERT_TRUE(b->plhockisUser());
    ASSERT_NEAR(b->readyGoBoMass(), M, 1e-6);
    t->power(true);
    wait(50);
    ASSERT_GT(t->a, 0);

    // What the opened tape reads.
    auto tape = openedTape(evenDots(300, 1.2), 1024, 400, t->a);
    tape->moveMarker(true, tape->dotAry()[0].x);
    tape->moveMarker(false, tape->dotAry().back().x);
    std::vector<double> xs;
    for (auto& d : tape->dotAry()) xs.push_back(d.x);
    auto shown = mech::TapeReading::acceleration(xs, tape->left_index, tape->right_index, 5);
    ASSERT_TRUE(shown);
    const double g = 9.8;
    // The tape reads the cart's own prediction: the hooks on the string
    // counted (the cart's pull hook and the board's cart hook run with the
    // cart, the hanging hook with the load), the wheels' spin, and on the
    // rough board the rolling resistance its popup shows.
    const double hook = 0.9, spin = c->spinMass(), mu = k.smooth ? 0 : c->rollingCoefficient();
    const double tapeExpected = ((M + hook) * g - mu * (m + 2 * hook) * g) / (M + m + 3 * hook + spin);

    // The cart's own.
    frame(30);  // the string's first jolt dies away
    const double v0 = c->body()->velocity().x;
    frame(20);
    const double v1 = c->body()->velocity().x;
    const double measured = mech::MechConst::toMetresPerSecond2((v1 - v0) / (20.0 / 60));
    const double cartExpected = tapeExpected;
    std::printf("M/m %.1f %s: tape %.4f (law %.4f, %+.2f %%), cart %.4f (closed form %.4f, %+.2f %%)\n", M / m,
                k.smooth ? "smooth" : "rough", *shown, tapeExpected, 100 * (*shown / tapeExpected - 1), measured,
                cartExpected, 100 * (measured / cartExpected - 1));
    EXPECT_NEAR(*shown, tapeExpected, k.tapeTolerance * tapeExpected);
    EXPECT_NEAR(measured, cartExpected, k.cartTolerance * cartExpected);
    EXPECT_NEAR(measured, *shown, 0.02 * *shown) << "the cart moves as its tape shows";
    TearDown();
  }
}

// A set-up made wholly while the world is paused: the cart has felt no
// board and no hook has joined when the timer is switched on; the
// acceleration is handed over once play has run the world a few steps.
TEST_F(PulleyLongBoardTest, TimerSwitchedOnWhilePausedGetsTheAccelerationOncePlayed) {
  engine().setPlay(false);
  auto b = pulleyBoard();
  b->setSmoothFace(true);
  auto c = hookedCar(*b);
  auto t = catchTimer(Point{c->body()->position().x, c->body()->position().y});
  ASSERT_TRUE(c->checkHitTickerPaper());
  EXPECT_TRUE(c->isWeldBoard()) << "the board under it found without a step";
  weight(*b, 2);
  t->power(true);
  wait(50);
  frame(5);
  EXPECT_LT(t->a, 0) << "nothing yet: the hooks join only while the world steps";
  engine().setPlay(true);
  frame(2);
  EXPECT_LT(t->a, 0);
  frame(3);
  ASSERT_GT(t->a, 0);
  EXPECT_DOUBLE_EQ(t->a, mech::QxCar::predictedAcceleration(
                            c->drivenMass() + b->cartSideHookMass(), b->readyGoBoMass() + b->loadSideHookMass(),
                            b->body()->rotation(), engine().gravity.y, true, c->rollingCoefficient(), c->spinMass()));
  // Switched off and on again: nothing new once the tape holds one.
  const double first = t->a;
  t->power(false);
  t->power(true);
  wait(50);
  frame(5);
  EXPECT_EQ(t->a, first);
}

TEST_F(PulleyLongBoardTest, DeletingTheBoardLetsGoOfItsHooksAndString) {
  auto b = pulleyBoard();
  weight(*b, 1);
  frame(2);
  ASSERT_TRUE(b->plhockisUser());
  auto joint = b->pulleyJoint();
  auto weld = b->carHock()->weldJoint;
  auto hang = b->plHock();
  equipment->removeChild(b->parent());
  wait(600);
  EXPECT_FALSE(joint->world());
  EXPECT_FALSE(hang->getJoint());
  EXPECT_FALSE(b->carHock());
  frame(2);
}

}  // namespace
