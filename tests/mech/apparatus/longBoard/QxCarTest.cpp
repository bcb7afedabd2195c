// The lab trolley: its parts and masses, rolling down a board, finding its
// board, staying drawn above boards, the ticker-tape coupling and the board
// pin, the predicted acceleration handed to the timer, and the band anchor.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <numbers>
#include <optional>

#include "mech/support/ApparatusFixture.h"
#include "mech/event/DragEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/hook/IRubberBandEnd.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxCarPopup.h"
#include "physics/model/Locale.h"
#include "platform/ui/Label.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/display/Sprite.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::QxCar;
using platform::display::Point;
using platform::phys::Vec2;

// A timer with a tape end that the test puts where it likes.
class FakeTimer : public platform::display::Sprite, public mech::IHTickerTimer {
 public:
  static std::shared_ptr<FakeTimer> make() { return std::shared_ptr<FakeTimer>(new FakeTimer()); }
  bool powerOpen() const override { return on; }
  std::optional<Point> getPaperRightP() const override { return end; }
  void changePaperXY(const Point& p) override {
    if (end) end->x = p.x;
    lastChange = p;
  }
  void setPaperA(double v) override {
    ++handOvers;
    if (a < 0) a = v;
  }
  void changeXY() override {}
  void power(bool v) {
    on = v;
    mech::TickerTimerEvent e(mech::TickerTimerEvent::TICKER_POWER_CHANGE);
    dispatchEvent(e);
  }
  bool on = false;
  std::optional<Point> end, lastChange;
  double a = -1;
  int handOvers = 0;
};

// A board with a hanging load, as the pulley board is.
class LoadedBoard : public mech::LongBoard {
 public:
  static std::shared_ptr<LoadedBoard> make() { return std::shared_ptr<LoadedBoard>(new LoadedBoard()); }
  double readyGoBoMass() const override { return load; }
  bool plhockisUser() const override { return hanging; }
  double load = 100;
  bool hanging = true;
};

// One end of a rubber band.
class BandEnd : public mech::HockBase, public mech::IRubberBandEnd {
 public:
  static std::shared_ptr<BandEnd> make() { return std::shared_ptr<BandEnd>(new BandEnd()); }
  void init() override {
    HockBase::init();
    MechanicsBase::addCbType(mech::CallbackTypeStr::NEW_RUBBER_HOCK());
  }
  std::shared_ptr<HockBase> linkOne() const override { return link.lock(); }
  void setLinkOne(const std::shared_ptr<HockBase>& h) override { link = h; }
  void linkHock(const std::shared_ptr<HockBase>& h) override {
    link = h;
    if (auto o = other.lock()) o->link = h;
  }
  void setTar(const std::shared_ptr<HockBase>& h) override { tar = h; }
  std::weak_ptr<BandEnd> other;
  std::weak_ptr<HockBase> link, tar;

 private:
  BandEnd() : HockBase(0, 0, 30, 30) {}
};

class QxCarTest : public mechtest::ApparatusFixture {
 protected:
  std::shared_ptr<FakeTimer> timer(std::optional<Point> end) {
    auto t = FakeTimer::make();
    t->end = end;
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(t);
    shell->addChild(t);
    equipment->addChild(shell);
    return t;
  }
  // A cart resting on a fixed level board, its board found.
  std::shared_ptr<QxCar> cartOnBoard(const std::shared_ptr<mech::LongBoard>& b, double x = 900) {
    auto c = car(x);
    frame(5);
    return c;
  }
  double m(const QxCar& c) {
    double sum = 0;
    for (auto& b : c.allBody()) sum += b->mass();
    return sum;
  }
};

TEST_F(QxCarTest, PartsMassesAndPlaces) {
  auto c = car(1024, 700);
  ASSERT_EQ(c->allBody().size(), 4u);
  EXPECT_NEAR(m(*c), 60.0, 0.01);
  EXPECT_NEAR(c->body()->mass(), 89 * 61 * 10 * 0.001 + 2.34, 1e-9);
  EXPECT_NEAR(c->hock()->body()->mass(), 0.9, 1e-9);
  EXPECT_NEAR(c->lun1()->body()->position().x, 1024 - 28.5, 1e-9);
  EXPECT_NEAR(c->lun2()->body()->position().y, 700 + 29, 1e-9);
  EXPECT_NEAR(c->hock()->body()->position().x, 1024 + 43, 1e-9);
  EXPECT_NEAR(c->rubberHock()->body()->position().y, 700, 1e-9);
  for (auto& w : {c->lun1(), c->lun2()}) {
    // The cart's own rolling resistance acts, not the engine's.
    EXPECT_DOUBLE_EQ(w->body()->shapes()[0]->material().rollingFriction, 0);
    EXPECT_TRUE(w->body()->cbTypes().has(mech::CallbackTypeStr::QX_CAR_WHEEL()));
    EXPECT_FALSE(w->getAllowSaveData());
    // Drawn behind the cart in its shell.
    EXPECT_LT(c->parent()->getChildIndex(w.get()), c->parent()->getChildIndex(c.get()));
  }
  EXPECT_TRUE(c->body()->cbTypes().has(mech::CallbackTypeStr::QX_CAR()));
  EXPECT_TRUE(c->hock()->body()->cbTypes().has(mech::CallbackTypeStr::PULLEY_TICK_CAR()));
  EXPECT_TRUE(c->body()->userData().priority);
  EXPECT_TRUE(c->rubberHock()->isUseing);
  // The record is the base's: the parts are rebuilt, not saved.
  auto r = c->getData();
  EXPECT_EQ(r["classType"].asString(), QxCar::kClassName);
  EXPECT_FALSE(r.has("board"));
  // Four joints hold the parts: two wheel pivots and two welds.
  int held = 0;
  for (auto& j : world().constraints())
    if (std::find(j->bodies().begin(), j->bodies().end(), c->body()) != j->bodies().end()) ++held;
  EXPECT_EQ(held, 4);
}

// Down a fixed board tilted by theta the cart gains what its own prediction
// says, from 5° to 40°: gravity along the slope less the rolling resistance
// its popup shows (the wheels' lever and the board's combined by their
// geometric mean, over the wheel's radius of 13 units), shared with the
// wheels' spin, a = g (sin θ − μ cos θ) · m / (m + spin). The prediction is
// on the experiment clock: 1.44 times it in world units.
TEST_F(QxCarTest, RollsDownATiltedBoardAsItsPredictionSays) {
  struct Case {
    double degrees;
    bool smooth;  // a smooth board: no rolling term
  };
  for (const Case k : {Case{5, false}, Case{8, false}, Case{12, false}, Case{20, false}, Case{30, false},
                       Case{40, false}, Case{5, true}, Case{20, true}}) {
    const double degrees = k.degrees;
    SCOPED_TRACE(std::to_string(degrees) + (k.smooth ? " smooth" : ""));
    SetUp();
    const double theta = degrees * std::numbers::pi / 180;
    auto b = fixedBoard(1024, 800, theta);
    if (k.smooth) mech::LongBoard::setRollingFriction(*b->body(), 0);
    const Vec2 at = b->body()->localPointToWorld({-300, -3 - 42});
    auto c = car(at.x, at.y, theta);
    frame(20);  // settled on its wheels
    const double mu = c->rollingCoefficient();
    EXPECT_NEAR(mu, k.smooth ? 0 : QxCar::kRollingShare, 1e-6);
    const Vec2 along{std::cos(theta), std::sin(theta)};
    const double v0 = c->body()->velocity().dot(along);
    frame(40);
    const double v1 = c->body()->velocity().dot(along);
    const double measured = (v1 - v0) / (40.0 / 60);
    const double expected =
        1.44 * QxCar::predictedAcceleration(c->drivenMass(), 0, theta, 2000, k.smooth, mu, c->spinMass());
    std::printf("trolley %.0f deg%s: %.2f against its prediction %.2f (%+.2f %%), μ %.4f, spin %.2f g of %.2f g\n",
                degrees, k.smooth ? " smooth" : "", measured, expected, 100 * (measured / expected - 1), mu,
                c->spinMass(), c->drivenMass());
    EXPECT_NEAR(measured, expected, 0.02 * expected);
    TearDown();
  }
}

// The popup shows, read only, the μ the cart's motion follows on the board
// it stands on: 0.073 on a normal board, 0 on a smooth one.
TEST_F(QxCarTest, ItsPopupShowsTheRollingResistanceItsMotionFollows) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "normal");
    SetUp();
    auto b = fixedBoard(1024, 800, 0);
    if (smooth) mech::LongBoard::setRollingFriction(*b->body(), 0);
    const Vec2 at = b->body()->localPointToWorld({-300, -3 - 42});
    auto c = car(at.x, at.y, 0);
    frame(20);
    auto popup = mech::QxCarPopup::create();
    auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(c->parent()->shared_from_this());
    ASSERT_TRUE(shell);
    popup->setCurrentEquipmentShell(shell);
    const std::string word = physics::Locale::getInstance().getProperty(mech::QxCarPopup::ROLLING);
    EXPECT_FALSE(word.empty());
    EXPECT_EQ(popup->rollingText(), word + (smooth ? " μ = 0.000" : " μ = 0.073"));
    std::function<bool(const platform::display::DisplayObject&)> shows = [&](const auto& o) {
      if (auto* l = dynamic_cast<const platform::ui::Label*>(&o)) return l->text() == popup->rollingText();
      auto* box = dynamic_cast<const platform::display::DisplayObjectContainer*>(&o);
      for (int i = 0; box && i < box->numChildren(); ++i)
        if (shows(*box->getChildAt(i))) return true;
      return false;
    };
    EXPECT_TRUE(shows(*popup)) << "the line stands in the popup";
    TearDown();
  }
}

TEST_F(QxCarTest, FindsTheBoardItStandsOnAndStaysDrawnAboveBoards) {
  auto c = car(900, kCarY - 5);
  auto b = board();  // its shell lies above the cart's
  frame(10);
  EXPECT_EQ(c->board(), b);
  EXPECT_GT(equipment->getChildIndex(c->parent()), equipment->getChildIndex(b->parent()));
  b->bringToFront();
  frame();
  EXPECT_GT(equipment->getChildIndex(c->parent()), equipment->getChildIndex(b->parent()));
  // A second board far away is not the one it stands on.
  board(1024, 600);
  frame(5);
  EXPECT_EQ(c->board(), b);
}

TEST_F(QxCarTest, TapeEndOnTheCartCouplesItAndPinsItToTheBoard) {
  auto b = fixedBoard(1024, kBoardY, 0);
  auto first = cartOnBoard(b, 700);
  auto second = cartOnBoard(b, 1200);
  auto off = timer(Point{1200, kCarY});
  EXPECT_FALSE(first->checkHitTickerPaper());  // the end lies on the other cart
  EXPECT_TRUE(second->checkHitTickerPaper());
  EXPECT_TRUE(second->isUse());
  EXPECT_TRUE(second->isWeldBoard());
  ASSERT_TRUE(second->weldJoint());
  EXPECT_EQ(second->weldJoint()->bodies()[1], b->body());
  EXPECT_FALSE(second->checkHitTickerPaper());  // already coupled

  auto on = timer(Point{700, kCarY});
  on->on = true;
  EXPECT_FALSE(first->checkHitTickerPaper());  // a running timer couples nothing

  // Every frame the tape's end follows the cart's rear.
  frame();
  ASSERT_TRUE(off->lastChange);
  EXPECT_NEAR(off->lastChange->x, second->body()->position().x - 45, 1e-3);
  // Torn off: uncoupled and unpinned.
  off->end.reset();
  frame();
  EXPECT_FALSE(second->isUse());
  EXPECT_FALSE(second->weldJoint());
  EXPECT_FALSE(second->isWeldBoard());
}

TEST_F(QxCarTest, TapeEndLeavingTheBandAroundTheCartUncouples) {
  auto b = fixedBoard(1024, kBoardY, 0);
  auto c = cartOnBoard(b);
  auto t = timer(Point{900, kCarY + 40});
  ASSERT_TRUE(c->checkHitTickerPaper());
  frame();
  EXPECT_TRUE(c->isUse());
  t->end->y = kCarY - 51;
  frame();
  EXPECT_FALSE(c->isUse());
}

TEST_F(QxCarTest, DragUnpinsAndDropRepinsWhereTheCartWasLeft) {
  auto b = fixedBoard(1024, kBoardY, 0);
  auto c = cartOnBoard(b);
  timer(Point{900, kCarY});
  ASSERT_TRUE(c->checkHitTickerPaper());
  mech::DragEvent begin(mech::DragEvent::BEGIN);
  c->dispatchEvent(begin);
  EXPECT_FALSE(c->weldJoint()->active);
  EXPECT_FALSE(c->isWeldBoard());
  shift(*c, {120, 0});
  mech::DragEvent end(mech::DragEvent::END);
  c->dispatchEvent(end);
  EXPECT_TRUE(c->weldJoint()->active);
  EXPECT_NEAR(c->weldJoint()->anchor2.x, c->body()->position().x - 1024, 1e-6);
  frame(20);
  EXPECT_NEAR(c->body()->position().x, 1020, 1);  // held where it was dropped
}

TEST_F(QxCarTest, PredictedAcceleration) {
  // The load's weight and the slope drive the cart, rolling resistance
  // holds it back, the wheels' spin adds to what is driven; in units of g'
  // (the experiment clock's gravity).
  const double g = 2000 * 4.9 / 7.06, mu = QxCar::kRollingShare;
  struct Case {
    double theta;
    bool smooth;
    double M, spin;
    double expected;
  } cases[] = {
      {0, false, 100, 0, (100 - 60 * mu) / 160},                                          // level
      {0, true, 100, 0, 0.625},                                                           // smooth: no resistance
      {0.3, true, 100, 0, (100 + 60 * std::sin(0.3)) / 160},                              // smooth: the slope
      {-0.3, false, 100, 0, (100 - 60 * std::sin(0.3) - 60 * mu * std::cos(0.3)) / 160},  // pulley end raised
      {0.3, false, 100, 4, (100 + 60 * std::sin(0.3) - 60 * mu * std::cos(0.3)) / 164},
      {0.3, false, 0, 0, (60 * std::sin(0.3) - 60 * mu * std::cos(0.3)) / 60},  // free, down the board
      {0.05, false, 0, 0, 0},                                                   // held by its rolling resistance
      {-0.3, false, 0, 0, -(60 * std::sin(0.3) - 60 * mu * std::cos(0.3)) / 60},  // free, the other way
  };
  for (auto& c : cases)
    EXPECT_NEAR(QxCar::predictedAcceleration(60, c.M, c.theta, 2000, c.smooth, mu, c.spin), c.expected * g, 1e-9)
        << c.theta << " " << c.smooth << " " << c.M;
  EXPECT_NEAR(QxCar::rollingCoefficient(0.45), std::sqrt(2 * 0.45) / 13, 1e-12);
  EXPECT_NEAR(QxCar::kRollingShare, std::sqrt(2 * 0.45) / 13, 1e-6);
}

TEST_F(QxCarTest, PowerOnFreesTheCartAndHandsOverThePredictionOnceAfter50Ms) {
  auto b = LoadedBoard::make();
  mechtest::BenchDouble::put(b, 1024, kBoardY);
  b->body()->setType(platform::phys::BodyType::Kinematic);
  auto c = cartOnBoard(b);
  auto t = timer(Point{900, kCarY});
  ASSERT_TRUE(c->checkHitTickerPaper());
  ASSERT_EQ(c->board(), b);
  c->hock()->isUseing = true;  // hooked to the pulley board's cart hook
  t->power(true);
  EXPECT_TRUE(c->working());
  EXPECT_FALSE(c->weldJoint());
  wait(49);
  EXPECT_EQ(t->handOvers, 0);
  wait(1);
  ASSERT_EQ(t->handOvers, 1);
  // The cart with its pull hook, its wheels' spin, the rolling resistance of
  // the board it stands on.
  const double g = 2000 * 4.9 / 7.06, mass = c->drivenMass(), mu = c->rollingCoefficient();
  EXPECT_NEAR(mu, QxCar::kRollingShare, 1e-6);
  EXPECT_NEAR(t->a, (100 * g - mu * mass * g) / (100 + mass + c->spinMass()), 1e-6);
  EXPECT_NEAR(t->a, 0.5912 * g, 0.001 * g);
  // Off and on again: the tape keeps the acceleration it holds.
  t->power(false);
  EXPECT_FALSE(c->working());
  t->power(true);
  wait(50);
  EXPECT_NEAR(t->a, 0.5912 * g, 0.001 * g);
}

TEST_F(QxCarTest, NothingIsHandedOverWithoutBothHooksInUse) {
  for (bool cartHooked : {false, true}) {
    SCOPED_TRACE(cartHooked);
    SetUp();
    auto b = LoadedBoard::make();
    b->hanging = cartHooked ? false : true;
    mechtest::BenchDouble::put(b, 1024, kBoardY);
    b->body()->setType(platform::phys::BodyType::Kinematic);
    auto c = cartOnBoard(b);
    auto t = timer(Point{900, kCarY});
    ASSERT_TRUE(c->checkHitTickerPaper());
    c->hock()->isUseing = cartHooked;
    t->power(true);
    wait(60);
    EXPECT_EQ(t->handOvers, 0);
    TearDown();
  }
}

// Pulled or not, the wheels roll on their free setting: that is the one that
// gives the cart's prediction its 0.0725 on the board (SecondLawTable).
TEST_F(QxCarTest, WheelsRollOnTheirFreeSettingPulledOrNot) {
  auto c = car(1024, 700);
  for (bool pulled : {true, false}) {
    c->hock()->isUseing = pulled;
    frame();
    EXPECT_NEAR(c->rollingCoefficient(), QxCar::rollingCoefficient(mech::LongBoard::kNormalRolling), 1e-12)
        << pulled;
  }
}

TEST_F(QxCarTest, BandAnchorHoldsABandOnceAndLetsGo) {
  world().setGravity({0, 0});
  auto c = car(1024, 700);
  auto anchor = c->rubberHock();
  auto one = BandEnd::make(), two = BandEnd::make();
  one->other = two;
  two->other = one;
  mechtest::BenchDouble::put(one, 1024 + 43, 700);  // overlapping the anchor
  mechtest::BenchDouble::put(two, 1024 + 43, 705);
  frame(2);
  // One end is caught; the other names the anchor already and is left.
  EXPECT_EQ(anchor->getNumRubber(), 1);
  EXPECT_EQ(one->linkOne(), anchor);
  EXPECT_EQ(two->linkOne(), anchor);
  auto caught = one->isUseing ? one : two;
  EXPECT_EQ(caught->tar.lock(), anchor);
  EXPECT_NEAR(caught->body()->position().x, anchor->body()->position().x, 0.5);  // placed on the anchor
  anchor->breakJoint(caught);
  EXPECT_FALSE(caught->isUseing);
  EXPECT_FALSE(caught->linkOne());
  EXPECT_EQ(anchor->getNumRubber(), 0);
}

TEST_F(QxCarTest, DeletingTheCartTakesItsPartsOutOfTheWorld) {
  auto c = car(1024, 700);
  auto wheel = c->lun1()->body();
  auto hook = c->hock()->body();
  const auto bodiesBefore = world().bodies().size();
  equipment->removeChild(c->parent());
  EXPECT_EQ(world().bodies().size(), bodiesBefore - 5);
  EXPECT_FALSE(wheel->world());
  EXPECT_FALSE(hook->world());
  EXPECT_FALSE(c->body());
  frame(2);
}

}  // namespace

namespace {

TEST_F(QxCarTest, RestoredCartRebuildsItsPartsWhereItWasSaved) {
  world().setGravity({0, 0});
  auto c = car(700, 600, 0.4);
  frame();
  auto record = c->getData();
  auto copy = QxCar::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment->addChild(shell);
  copy->setData(record);
  ASSERT_TRUE(copy->body());
  EXPECT_NEAR(copy->body()->rotation(), 0.4, 1e-6);
  EXPECT_NEAR(copy->body()->mass(), c->body()->mass(), 1e-9);
  const Vec2 wheel = copy->body()->worldPointToLocal(copy->lun2()->body()->position());
  EXPECT_NEAR(wheel.x, 28.5, 1e-6);
  EXPECT_NEAR(wheel.y, 29, 1e-6);
  const Vec2 hook = copy->body()->worldPointToLocal(copy->hock()->body()->position());
  EXPECT_NEAR(hook.x, 43, 1e-6);
  EXPECT_NEAR(hook.y, 10, 1e-6);
  frame(10);  // nothing pulls apart
  EXPECT_NEAR(copy->body()->worldPointToLocal(copy->lun2()->body()->position()).x, 28.5, 0.01);
}

}  // namespace
