// The weight box: seven weights standing in its tray from 200 g to 5 g,
// carried while the tray is held and loose again after; weights taken out
// stay out through save and undo while the rest come back to their slots;
// a hostile list of weights taken out is skipped; deleting the box takes
// every weight with it.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/support/HangingFixture.h"
#include "mech/apparatus/weights/FiftyWeight.h"
#include "mech/apparatus/weights/FiveWeight.h"
#include "mech/apparatus/weights/OneHundredWeight.h"
#include "mech/apparatus/weights/TenWeight.h"
#include "mech/apparatus/weights/TwoHundredWeight.h"
#include "mech/apparatus/weights/WeightBox.h"
#include "mech/support/WeightAtlases.h"
#include "platform/phys/WeldJoint.h"

namespace {

using mech::WeightBox;
using platform::display::TouchPhase;
using Vec2 = platform::phys::Vec2;

class WeightBoxTest : public mechtest::WeightFixture {
 protected:
  std::shared_ptr<WeightBox> newBox(double x = 700, double y = 900) {
    auto b = WeightBox::create();
    mechtest::BenchDouble::put(b, x, y);
    // The 60 steps let the weights settle on the tray floor before a test reads their positions.
    step(60);
    return b;
  }
  // As an undo or an opened file: the bench cleared, the box built from its record.
  std::shared_ptr<WeightBox> rebuild(const Value& record) {
    // The old box has to go first, or its weights would share the world with those of the rebuilt
    // one.
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    auto b = WeightBox::create();
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(b);
    shell->addChild(b);
    physics::PhysicsBridge::getEquipmentShellConatiner()->addChild(shell);
    // Both calls get the same record, and setData comes last. No step is run here, so a caller can
    // compare restored positions exactly before gravity moves anything.
    b->setDataBeforeAddToStage(record);
    b->setData(record);
    return b;
  }
  // The weight's centre in the box's own coordinates, so the checks on the tray do not depend on
  // where the box stands.
  static Vec2 local(const WeightBox& b, const mech::WeightBase& w) {
    return b.body()->worldPointToLocal(w.body()->position());
  }
  // Onto the bench floor, well clear of the box.
  static void takeOut(mech::WeightBase& w, Vec2 at) {
    // Moves the body directly, without a touch. Clearing the velocity keeps it from carrying on
    // with the speed it had before.
    w.body()->setPosition(at);
    w.body()->setVelocity({0, 0});
  }
};

TEST_F(WeightBoxTest, SevenWeightsStandInTheTrayFromHeaviestToLightest) {
  auto b = newBox();
  const auto slots = b->slots();
  ASSERT_EQ(slots.size(), 7u);
  double left = -1e9, total = 0;
  for (const char* name : {"w200", "w100", "w50", "w20", "w20a", "w10", "w5"}) {
    SCOPED_TRACE(name);
    std::shared_ptr<mech::WeightBase> w;
    // Found by name, so the test relies on the weights' places in the tray and not on the order in
    // which slots() lists them.
    for (auto& s : slots)
      if (std::string(s.name) == name) w = s.weight;
    ASSERT_TRUE(w && w->body());
    EXPECT_TRUE(b->inTray(*w));
    const Vec2 p = local(*b, *w);
    EXPECT_GT(p.x, left) << "left to right";
    left = p.x;
    // Resting on the tray floor (y 40.45 in the box).
    EXPECT_NEAR(p.y + w->kind().height / 2, 40.45, 1.5) << p.x << " " << p.y;
    total += w->body()->mass();
  }
  // 200 + 100 + 50 + 20 + 20 + 10 + 5 = 405; the 20 g weight is there twice, as w20 and w20a.
  EXPECT_DOUBLE_EQ(total, 405);
  // A kinematic body is not pushed by gravity or by the weights resting on it, so the tray stays
  // where it is put.
  EXPECT_EQ(b->body()->type(), platform::phys::BodyType::Kinematic);
  EXPECT_DOUBLE_EQ(b->body()->mass(), WeightBox::kMass);
  expectNothingRunsAway();
}

TEST_F(WeightBoxTest, HoldingTheTrayWeldsWhatLiesInItAndLettingGoFreesIt) {
  auto b = newBox();
  // Taken out before the grip, so that the welding has one weight it must pass over.
  takeOut(*b->w50, {1700, 1300});
  step(60);
  const Vec2 grip = b->body()->localPointToWorld({200, 48});
  touch(1, TouchPhase::Began, grip.x, grip.y);
  std::size_t welded = 0;
  // The welds are made by the Began touch itself; no step has run since. Each must already be in
  // the world, and none may hold the 50 g weight.
  for (auto& weld : b->jarr) {
    EXPECT_TRUE(weld->world());
    const auto& bodies = weld->bodies();
    EXPECT_EQ(std::find(bodies.begin(), bodies.end(), b->w50->body()), bodies.end());
    ++welded;
  }
  EXPECT_EQ(welded, 6u) << "the six weights in the tray, not the one taken out";
  // The box moved while held: the weights in it go along.
  // The drag tool moves the box while held: the weights in it go along.
  const Vec2 before = b->w200->body()->position(), outBefore = b->w50->body()->position();
  const Vec2 boxBefore = b->body()->position();
  // Thirty moves of 5 px carry the finger 150 px, with a step after each so that the box can
  // follow. The 30 steps after the loop let it catch up.
  for (int i = 1; i <= 30; ++i) {
    touch(1, TouchPhase::Moved, grip.x + 5 * i, grip.y);
    step();
  }
  step(30);
  const double moved = b->body()->position().x - boxBefore.x;
  EXPECT_GT(moved, 100);
  // Compared with the distance the box really went, not with the finger's, so any lag of the box
  // does not count against the weight.
  EXPECT_NEAR(b->w200->body()->position().x - before.x, moved, 3);
  EXPECT_NEAR(b->w50->body()->position().x, outBefore.x, 1) << "the weight on the bench stays";
  touch(1, TouchPhase::Ended, grip.x + 150, grip.y);
  EXPECT_TRUE(b->jarr.empty());
  std::size_t left = 0;
  // An empty jarr does not prove that the joints are gone, so the world's own constraints are
  // searched for welds as well.
  for (auto& c : world().constraints())
    if (std::dynamic_pointer_cast<platform::phys::WeldJoint>(c)) ++left;
  EXPECT_EQ(left, 0u);
  expectNothingRunsAway();
}

TEST_F(WeightBoxTest, AWeightTakenOutStaysOutThroughSaveAndUndo) {
  auto b = newBox();
  takeOut(*b->w50, {1600, 1300});
  takeOut(*b->w5, {1800, 1300});
  // The weights have to land first, since the positions read next are compared with the restored
  // ones to within 1e-6.
  step(90);
  const Vec2 w50At = b->w50->body()->position(), w5At = b->w5->body()->position();
  const Value saved = b->getData();
  ASSERT_TRUE(saved["outWeights"].isArray());
  ASSERT_EQ(saved["outWeights"].size(), 2u);

  auto again = rebuild(saved);
  EXPECT_NEAR(again->w50->body()->position().x, w50At.x, 1e-6);
  EXPECT_NEAR(again->w50->body()->position().y, w50At.y, 1e-6);
  EXPECT_NEAR(again->w5->body()->position().x, w5At.x, 1e-6);
  EXPECT_FALSE(again->w50->sensorEnabled()) << "still solid";
  EXPECT_DOUBLE_EQ(again->w50->body()->mass(), 50);
  EXPECT_EQ(again->getData()["outWeights"], saved["outWeights"]) << "saved again equal";
  // Stepping after the restore shows that the places hold under gravity and not just at the moment
  // of loading.
  step(60);
  EXPECT_FALSE(again->inTray(*again->w50));
  EXPECT_TRUE(again->inTray(*again->w200)) << "the rest in their slots";
  EXPECT_TRUE(again->inTray(*again->w10));

  // An older record without the key: all seven in the tray.
  Value old = saved;
  old.erase("outWeights");
  auto plain = rebuild(old);
  step(60);
  for (auto& s : plain->slots()) EXPECT_TRUE(plain->inTray(*s.weight)) << s.name;
  // With nothing out of the tray the key is left out of the record altogether, instead of being
  // saved as an empty list.
  EXPECT_FALSE(plain->getData().has("outWeights"));
}

TEST_F(WeightBoxTest, AHostileListOfWeightsTakenOutIsSkipped) {
  auto b = newBox();
  takeOut(*b->w50, {1600, 1300});
  step(30);
  // Only the 50 g weight is out, so entry 0 is its record. The bad entries below are copies of it
  // with one thing changed each.
  const Value good = b->getData()["outWeights"][0];
  Value wrongClass = good;
  wrongClass["name"] = "w5";  // a 50 g record for the 5 g weight
  Value unknown = good;
  unknown["name"] = "w7";
  Value huge = good;
  huge["data"]["_width"] = 1e9;
  Value untyped = good;
  untyped["data"].erase("classType");
  Value far = good;
  far["data"]["_x"] = std::nan("");
  struct Case {
    const char* what;
    Value list;
    bool w50Out;
  };
  // w50Out tells whether the entry still takes effect. A repeated entry counts once, and one with
  // a false size keeps its position but not its size; the other lists leave the weight in its
  // slot.
  const Case cases[] = {
      {"not a list", Value("w50"), false},
      {"entries that are not objects", Value::array({Value(3), Value::null()}), false},
      {"an unknown slot", Value::array({unknown}), false},
      {"another class", Value::array({wrongClass}), false},
      {"no class", Value::array({untyped}), false},
      {"the same weight twice", Value::array({good, good}), true},
      {"a size of its own", Value::array({huge}), true},
      {"a number that is not finite", Value::array({far}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value r = b->getData();
    r["outWeights"] = c.list;
    auto again = rebuild(r);
    ASSERT_TRUE(again->body());
    // The width comes from the weight's kind, so the 1e9 in the record must not reach it.
    EXPECT_DOUBLE_EQ(again->w50->width(), mech::FiftyWeight::kKind.width);
    step(30);
    EXPECT_EQ(!again->inTray(*again->w50), c.w50Out);
    // Matters most for the entry of another class, which names w5: that weight must stay in the
    // tray.
    EXPECT_TRUE(again->inTray(*again->w5));
    expectNothingRunsAway();
    // rebuild has cleared the bench, so the next round must take its base record from the new box.
    b = again;
  }
}

TEST_F(WeightBoxTest, DeletingTheBoxTakesEveryWeightWithIt) {
  const std::size_t bodiesBefore = world().bodies().size();
  auto b = newBox();
  takeOut(*b->w100, {1700, 1300});
  board();
  auto cart = car(1024, kCarY);
  step(30);
  takeOut(*b->w10, {1024, kCarY - 100});
  step(60);
  ASSERT_TRUE(b->w10->joint) << "one rides the trolley";
  // Weak pointers, so that the test does not itself keep alive the bodies whose removal it checks.
  std::vector<std::weak_ptr<platform::phys::Body>> bodies;
  for (auto& s : b->slots()) bodies.push_back(s.weight->body());
  std::weak_ptr<platform::phys::WeldJoint> ride = b->w10->joint;
  auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
  shells->removeChild(b->parent());
  // The test's own reference has to go too, or the box would outlive its removal from the bench.
  b.reset();
  step(5);
  for (auto& weak : bodies) {
    auto body = weak.lock();
    // Either outcome will do: the body destroyed, or still held somewhere but out of the world.
    EXPECT_TRUE(!body || !body->world());
  }
  EXPECT_TRUE(!ride.lock() || !ride.lock()->world());
  step(30);
  expectNothingRunsAway();
  // The limit allows for the trolley's bodies and two more, too few for the seven weights to have
  // stayed behind.
  EXPECT_LE(world().bodies().size(), bodiesBefore + cart->allBody().size() + 2);
}

}  // namespace
