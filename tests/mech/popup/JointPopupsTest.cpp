// The spring, bearing and thruster popups on real joints and thrusters:
// what opening shows (and never writes back), each row acting at once,
// Reset, Delete with and without an undo step, and the bench opening each
// popup for its item.
#include <gtest/gtest.h>

#include <cmath>

#include "PopupFixture.h"
#include "mech/MechEngine.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/body/Gear.h"
#include "mech/popup/BearingMechanicPopup.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/SpringJointPopup.h"
#include "mech/popup/ThrusterSensorPopup.h"
#include "mech/util/BodyUtil.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/phys/World.h"

namespace popup_test {
namespace {

using mech::BearingMechanicPopup;
using mech::SpringJointPopup;
using mech::ThrusterSensorPopup;
using platform::phys::Vec2;

// Items are made by sending the same notifications as the program, and a popup is then opened on
// the shell of the item. slide() and flip() work a row's control by its record key, while shown()
// and on() read what the row displays. The tests compare that display with the joint or thruster
// itself, as the two may differ when a value lies beyond a slider's ends.
class JointPopupsTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    SpringJointPopup::registerPopupClass();
    BearingMechanicPopup::registerPopupClass();
    ThrusterSensorPopup::registerPopupClass();
    mech::Gear::registerClass();
    // Without gravity the boxes do not fall while the stage advances, so the points the tests
    // touch stay where the items were put.
    mech::MechEngine::getInstance().space().setGravity({0, 0});
  }
  void send(const std::string& name, platform::core::Body body = {}) {
    physics::PhysicsFacade::getInstance().sendNotification(name, std::move(body));
  }
  std::shared_ptr<mech::Box> box(double x, double y, double w = 100, double h = 100) {
    auto b = mech::Box::create(0, 0, w, h);
    mech::BodyUtil::addBody(b, x, y, false);
    return b;
  }
  // Gives null once the item has left the bench, which is how the tests check that a delete took
  // effect.
  std::shared_ptr<physics::EquipmentShell> shellOf(const std::shared_ptr<mech::MechanicsBase>& item) {
    for (auto& s : bench->getEquipmentShellArray())
      if (s->component() == item) return s;
    return nullptr;
  }
  // The popup goes on the stage and gets a tick before it is handed the shell; validating
  // afterwards brings its rows up to date before a test reads them. The item must already be on
  // the bench, or the shell passed is null.
  template <class P>
  std::shared_ptr<P> popupFor(const std::shared_ptr<mech::MechanicsBase>& item) {
    auto popup = mech::MechanicPopupBase::make<P>();
    stage->addChild(popup);
    tick(0);
    popup->setCurrentEquipmentShell(shellOf(item));
    popup->validate();
    return popup;
  }
  // The spring runs between the positions of the two bodies. The command leaves the view it made
  // in the request object, so the view is read from there after sending; a view of another type
  // comes back as null.
  std::shared_ptr<mech::SpringJointView> spring(const std::shared_ptr<mech::Box>& a,
                                                const std::shared_ptr<mech::Box>& b) {
    auto vo = std::make_shared<mech::CreateJointVO>();
    vo->jp = mech::JointProVO(a->body(), b->body(), a->body()->position(), b->body()->position());
    vo->userData.count = 8;
    send(mech::MechStr::CREATE_SPRING_JOINT_COMMAND, platform::core::Body(vo));
    return std::dynamic_pointer_cast<mech::SpringJointView>(vo->jointView);
  }
  // Only a point is given, no body, so the callers put a box at that point first. The view comes
  // back through the request object, as for a spring.
  std::shared_ptr<mech::BearingJointView> bearing(Vec2 at) {
    auto vo = std::make_shared<mech::CreateJointVO>(nullptr, at, true);
    send(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, platform::core::Body(vo));
    return std::dynamic_pointer_cast<mech::BearingJointView>(vo->jointView);
  }
  // The notification carries only a point, and the result is looked for on the given box, so the
  // point has to lie on it: 970 is 30 left of a box put at 1000. The last thruster in the list is
  // the new one, which matters when a test adds several to one box.
  std::shared_ptr<mech::ThrusterObj> thruster(const std::shared_ptr<mech::Box>& b, Vec2 at) {
    Value body = Value::object();
    body["v2"]["x"] = at.x;
    body["v2"]["y"] = at.y;
    send("addThrusterCommand", body);
    if (!b->getThruster() || b->getThruster()->empty()) return nullptr;
    return std::dynamic_pointer_cast<mech::ThrusterObj>(b->getThruster()->back());
  }
  template <class Row>
  static Row* row(const mech::MechanicPopupBase& popup, const std::string& key) {
    return rowLabelled<Row>(popup, key);
  }
  // A missing row gives NAN, which equals nothing, so the comparison fails as a plain test failure
  // rather than a crash.
  static double shown(const mech::MechanicPopupBase& popup, const std::string& key) {
    auto* s = row<mech::ItemSlider>(popup, key);
    return s ? s->slider()->value() : NAN;
  }
  // A missing row reads as off too, so a false answer alone does not show that the row is there.
  static bool on(const mech::MechanicPopupBase& popup, const std::string& key) {
    auto* t = row<mech::ItemToggle>(popup, key);
    return t && t->toggle()->isSelected();
  }
  // Setting the control's value makes the row report as it would for a user. The key must name a
  // row now in the popup, as there is no null check here or in flip().
  static void slide(const mech::MechanicPopupBase& popup, const std::string& key, double v) {
    row<mech::ItemSlider>(popup, key)->slider()->setValue(v);
  }
  static void flip(const mech::MechanicPopupBase& popup, const std::string& key, bool v) {
    row<mech::ItemToggle>(popup, key)->toggle()->setSelected(v);
  }
};

TEST_F(JointPopupsTest, SpringOpensWithItsStiffnessInNewtonsPerMetreAndWritesNothingBack) {
  // The row shows a hundred times the frequency in whole steps, held to the slider's ends: 1 gives
  // 100, 3 gives 300 and shows 200, 0.05 gives 5 and shows 10, and 1.234 gives 123.4 and shows
  // 123.
  struct Case {
    double frequency, damping;
    double stiffnessShown;
  };
  // Beyond the slider's 10 to 200 N/m the row shows its end, the spring keeps its own.
  for (const Case c : {Case{1, 0.2, 100}, Case{3, 0, 200}, Case{0.05, 1, 10}, Case{1.234, 0.5, 123}}) {
    auto a = box(400, 500), b = box(800, 500);
    auto view = spring(a, b);
    ASSERT_TRUE(view && view->spring());
    view->spring()->frequency = c.frequency;
    view->spring()->damping = c.damping;
    auto popup = popupFor<SpringJointPopup>(view);
    EXPECT_NEAR(shown(*popup, "elasticity"), c.stiffnessShown, 1e-9) << c.frequency;
    EXPECT_NEAR(shown(*popup, "damping"), c.damping, 1e-9) << c.frequency;
    // If opening wrote the shown number back, 3 would become 2, 0.05 would become 0.1 and 1.234
    // would become 1.23.
    EXPECT_DOUBLE_EQ(view->spring()->frequency, c.frequency);
    EXPECT_DOUBLE_EQ(view->spring()->damping, c.damping);
  }
}

TEST_F(JointPopupsTest, SpringRowsActAtOnceAndResetGivesTwentyNewtonsPerMetre) {
  auto a = box(400, 500), b = box(800, 500);
  auto view = spring(a, b);
  view->spring()->frequency = 1;
  view->spring()->damping = 0.2;
  std::vector<Value> lines;
  // The view announces the switch as an event; exactly one, carrying true, is expected from one
  // flip.
  view->addEventListener("spring_line", [&](Event& e) { lines.push_back(e.data().value()); });
  auto popup = popupFor<SpringJointPopup>(view);
  EXPECT_EQ(row<mech::ItemSlider>(*popup, "elasticity")->right()->text(), "100N/m");

  slide(*popup, "elasticity", 150);
  EXPECT_DOUBLE_EQ(view->spring()->frequency, 1.5);
  slide(*popup, "damping", 0.6);
  EXPECT_DOUBLE_EQ(view->spring()->damping, 0.6);
  flip(*popup, "spring_line", true);
  EXPECT_TRUE(view->spring_line);
  EXPECT_EQ(lines, std::vector<Value>{Value(true)});

  // Reset, also when the slider already shows 20 and only the spring differs.
  for (double before : {150.0, 20.0}) {
    slide(*popup, "elasticity", before);
    // In the second round the slider stands at 20 and the spring is set to 0.7 behind its back.
    // Moving the slider from 20 to 20 is no change and would report nothing, so Reset has to write
    // to the spring itself.
    view->spring()->frequency = before == 20 ? 0.7 : view->spring()->frequency;
    popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
    EXPECT_DOUBLE_EQ(view->spring()->frequency, 0.2) << before;
    EXPECT_DOUBLE_EQ(view->spring()->damping, 0) << before;
    EXPECT_DOUBLE_EQ(shown(*popup, "elasticity"), 20) << before;
  }
  EXPECT_TRUE(view->spring_line) << "the line is not reset";

  // Delete: spring, view and handles go, with no undo step.
  const auto snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  // Counted just before the delete. The handles have shells of their own beside the view's, which
  // together make the three that go.
  const auto shells = shellCount();
  popup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(shellCount(), shells - 3);
  EXPECT_FALSE(shellOf(view));
  EXPECT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots);
}

TEST_F(JointPopupsTest, BearingShowsTheMotorRowsOnlyWhileTheMotorRuns) {
  auto b = box(600, 500, 200, 200);
  auto view = bearing({600, 500});
  ASSERT_TRUE(view);
  auto popup = popupFor<BearingMechanicPopup>(view);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_FALSE(on(*popup, "openMotor"));

  flip(*popup, "openMotor", true);
  EXPECT_TRUE(view->openMotor());
  ASSERT_EQ(popup->rows().size(), 4u);
  // The three motor rows are put in before the switch, so the switch moves from index 0 to index
  // 3.
  EXPECT_TRUE(dynamic_cast<mech::ItemToggle*>(popup->rows()[3].get()) == row<mech::ItemToggle>(*popup, "openMotor"));
  // Switching the motor on gives a rate of 15, whereas Reset further down gives 0.
  EXPECT_DOUBLE_EQ(shown(*popup, "rate"), 15);
  EXPECT_DOUBLE_EQ(shown(*popup, "motorRadio"), 1);
  EXPECT_FALSE(on(*popup, "reverseDirection"));
  // The set of rows has just changed, so the popup is laid out again before the place of its
  // buttons is read.
  tick(0);
  popup->validate();
  ASSERT_TRUE(popup->buttonRow());
  EXPECT_EQ(popup->getItemIndex(popup->buttonRow().get()), 4) << "the buttons stay below the rows";

  slide(*popup, "rate", 120);
  slide(*popup, "motorRadio", 4.5);
  EXPECT_DOUBLE_EQ(view->motorSpeed(), 120);
  EXPECT_DOUBLE_EQ(view->motorTorque(), 4.5);
  // The last flip leaves the motor reversed, so that Reset has a direction to put back.
  for (bool reversed : {true, false, true}) {
    flip(*popup, "reverseDirection", reversed);
    EXPECT_EQ(view->getDirection(), reversed ? -1 : 1);
  }
  // Reset: the bearing's creation speed and torque, forward.
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_DOUBLE_EQ(view->motorSpeed(), 0);
  EXPECT_DOUBLE_EQ(view->motorTorque(), 1);
  EXPECT_EQ(view->getDirection(), 1);
  EXPECT_DOUBLE_EQ(shown(*popup, "rate"), 0);
  EXPECT_FALSE(on(*popup, "reverseDirection"));

  // Reopened, it shows the motor as it stands; off again leaves the switch alone.
  view->setMotorSpeed(42);
  // A second popup on the same view, after the speed was set directly on the view: the 42 can come
  // only from the bearing, as the first popup last showed 0.
  auto again = popupFor<BearingMechanicPopup>(view);
  EXPECT_DOUBLE_EQ(shown(*again, "rate"), 42);
  flip(*again, "openMotor", false);
  EXPECT_FALSE(view->openMotor());
  EXPECT_EQ(again->rows().size(), 1u);
  // Reset with the motor off does nothing.
  again->resetButton()->dispatchEventWith(Event::TRIGGERED);
  // With the motor running, Reset would have set this speed to 0, as it did above.
  EXPECT_DOUBLE_EQ(view->motorSpeed(), 42);
}

TEST_F(JointPopupsTest, OpeningABearingBeyondTheSliderKeepsItsSpeedAndTorque) {
  auto b = box(600, 500, 200, 200);
  auto view = bearing({600, 500});
  view->setOpenMotor(true);
  view->setMotorSpeed(450);  // beyond the slider
  view->setMotorTorque(0.05);
  // The motor is reversed before opening. The popup has to show that switch as on without
  // reversing again, since a second turn would bring the direction back to 1.
  view->reverseDirection();
  auto popup = popupFor<BearingMechanicPopup>(view);
  // The row stops at its end of 300 while the bearing keeps 450.
  EXPECT_DOUBLE_EQ(shown(*popup, "rate"), 300);
  EXPECT_DOUBLE_EQ(view->motorSpeed(), 450);
  EXPECT_DOUBLE_EQ(view->motorTorque(), 0.05);
  EXPECT_TRUE(on(*popup, "reverseDirection"));
  EXPECT_EQ(view->getDirection(), -1);
}

TEST_F(JointPopupsTest, BearingDeleteRemovesTheBearingOrTheWholeGearWithAnUndoStep) {
  // A bearing alone.
  auto b = box(600, 500, 200, 200);
  auto view = bearing({600, 500});
  auto popup = popupFor<BearingMechanicPopup>(view);
  // The tests compare against a count taken right before the delete, so steps recorded while
  // setting up do not matter.
  auto snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  popup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_FALSE(shellOf(view));
  // The box that the bearing sat on stays on the bench.
  EXPECT_TRUE(shellOf(b));
  EXPECT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots + 1);

  // A gear: its popup edits the centre bearing, Delete takes the gear with it.
  auto gear = mech::Gear::create();
  physics::BenchScene::AddOptions o;
  o.footholdGlobalPoint = platform::display::Point{1200, 500};
  o.isCreateNew = true;
  physics::BenchScene::addEquipmentShell(*bench, gear, o);
  gear->creatCenterJoint();
  // Held here so that its shell can still be looked up after the gear is deleted.
  auto centre = gear->centerJoint();
  ASSERT_TRUE(centre);
  auto gearPopup = popupFor<BearingMechanicPopup>(gear);
  flip(*gearPopup, "openMotor", true);
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::BearingJointView>(centre)->openMotor());
  // Read again because the first delete added a step. The gear and its bearing go together under
  // one further step, so a single undo covers both.
  snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  gearPopup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_FALSE(shellOf(gear));
  EXPECT_FALSE(shellOf(centre));
  EXPECT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots + 1);
}

TEST_F(JointPopupsTest, ThrusterShowsItsForceInNewtonsAndEachRowActs) {
  auto b = box(1000, 700);
  auto t = thruster(b, {970, 700});
  ASSERT_TRUE(t);
  auto popup = popupFor<ThrusterSensorPopup>(t->view());
  // A new thruster pushes with 0.2 N, not the 0.3 N that Reset gives, so the check after Reset
  // cannot pass on the starting force.
  EXPECT_NEAR(shown(*popup, "thrustSize"), 0.2, 1e-9);
  EXPECT_FALSE(on(*popup, "withObjRotation"));

  slide(*popup, "thrustSize", 1);
  // forceValue is kept in the engine's unit, about 3401.36 for one newton, so the 0.3 N of Reset
  // is about 1020.41.
  EXPECT_NEAR(t->forceValue, 3401.360544217687, 1e-6);
  EXPECT_NEAR(mech::MechConst::impulseToNewtons(t->getForce().length()), 1, 1e-9);
  flip(*popup, "withObjRotation", true);
  EXPECT_TRUE(t->follow());
  // Called for what it leaves in the force field, not for its result. Without it the unit-length
  // check below would have no full-length force to turn back into a direction.
  t->getForce();  // following, it keeps the whole last force
  flip(*popup, "withObjRotation", false);
  EXPECT_FALSE(t->follow());
  EXPECT_NEAR(t->force.length(), 1, 1e-9) << "a unit direction again";
  // While not following, the force is the unit direction scaled by forceValue, so the two lengths
  // agree.
  EXPECT_NEAR(t->getForce().length(), t->forceValue, 1e-6);

  // Reset: 0.3 N, not following, and the rows show both.
  flip(*popup, "withObjRotation", true);
  popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_NEAR(mech::MechConst::impulseToNewtons(t->getForce().length()), 0.3, 1e-9);
  EXPECT_FALSE(t->follow());
  EXPECT_NEAR(shown(*popup, "thrustSize"), 0.3, 1e-9);
  EXPECT_FALSE(on(*popup, "withObjRotation"));
}

TEST_F(JointPopupsTest, OpeningAThrusterBeyondTheSliderKeepsItsForce) {
  auto b = box(1000, 700);
  for (double newtons : {0.004, 25.0}) {
    // Each round adds another thruster to the same box, and thruster() returns the newest.
    auto t = thruster(b, {970, 700});
    t->setForce(mech::MechConst::newtonsToImpulse(newtons));
    auto popup = popupFor<ThrusterSensorPopup>(t->view());
    // The row shows the nearest end of its range: 0.01 for 0.004 N and 10 for 25 N. The next check
    // shows that the thruster still has its own force.
    EXPECT_NEAR(shown(*popup, "thrustSize"), newtons < 1 ? 0.01 : 10, 1e-9);
    EXPECT_NEAR(mech::MechConst::impulseToNewtons(t->forceValue), newtons, 1e-9);
  }
}

TEST_F(JointPopupsTest, ThrusterDeleteTakesItOffItsBodyAfterAnUndoStepThatStillHoldsIt) {
  auto b = box(1000, 700);
  auto t = thruster(b, {970, 700});
  auto popup = popupFor<ThrusterSensorPopup>(t->view());
  // Moves the force away from the starting 0.2 N, so the undo step must hold the current value,
  // about 6802.72 in the engine's unit, and not a default.
  slide(*popup, "thrustSize", 2);
  const auto snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  popup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  ASSERT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots + 1);
  // The step before the delete holds the thruster as it pushed.
  const Value& snapshot = recorder->bodies.back();
  // The snapshot is an array with a record for each item. The search looks for one that lists
  // exactly one thruster and compares its force with 2 N.
  bool held = false;
  for (std::size_t i = 0; i < snapshot.size(); ++i)
    if (snapshot[i]["thruster"].isArray() && snapshot[i]["thruster"].size() == 1)
      held = std::abs(snapshot[i]["thruster"][0]["forceValue"].toNumber() -
                      mech::MechConst::newtonsToImpulse(2)) < 1e-6;
  EXPECT_TRUE(held);
  // A missing list and an empty one both count as having no thruster; the saved data below is read
  // the same way.
  EXPECT_TRUE(!b->getThruster() || b->getThruster()->empty());
  EXPECT_FALSE(b->getData().has("thruster") && b->getData()["thruster"].size() > 0);
  EXPECT_FALSE(shellOf(t->view()));
  // The body moves on without it.
  b->body()->setVelocity({50, 0});
  // Ten frames of a sixtieth of a second. With no gravity, a thruster still pushing the body would
  // change its speed from 50.
  for (int i = 0; i < 10; ++i) stage->advanceTime(1000.0 / 60);
  EXPECT_NEAR(b->body()->velocity().x, 50, 1e-6);
}

// (A thruster's marker takes touches by its picture of the common atlas.)
TEST_F(JointPopupsTest, ADoubleTapOnTheCoilOrABearingsMarkerOpensThatJointsPopup) {
  auto a = box(300, 400), c = box(700, 400);
  auto springView = spring(a, c);
  auto wheel = box(1200, 400, 200, 200);
  auto bearingView = bearing({1200, 400});
  ASSERT_TRUE(springView && bearingView);
  stage->advanceTime(1000.0 / 60);  // the views take their places and the coil is drawn
  // The coil is touched at 500, halfway between the boxes at 300 and 700, and the bearing at its
  // own point.
  struct Case {
    std::shared_ptr<mech::MechanicsBase> item;
    Vec2 at;
    const char* popup;
  };
  for (const Case& k : {Case{springView, {500, 400}, "SpringJointPopup"},
                        Case{bearingView, {1200, 400}, "BearingMechanicPopup"}}) {
    // Two short taps at one point, 50 ms apart, make the double tap.
    for (int i = 0; i < 2; ++i) {
      touch(TouchPhase::Began, k.at.x, k.at.y);
      touch(TouchPhase::Ended, k.at.x, k.at.y);
      tick(50);
    }
    tick(0);
    auto callout = mediator->callout();
    ASSERT_TRUE(callout) << k.popup;
    auto popup = std::dynamic_pointer_cast<mech::MechanicPopupBase>(callout->content());
    ASSERT_TRUE(popup) << k.popup;
    EXPECT_EQ(popup->className(), k.popup);
    // The popup has to edit the shell of the tapped item, not merely be of the right class.
    EXPECT_EQ(popup->currentEquipmentShell(), shellOf(k.item));
    // Closed and given half a second before the next round, so that the callout read there is the
    // one its own taps opened.
    callout->close();
    tick(500);
  }
  // Beside the coil the touch finds no spring.
  EXPECT_EQ(springView->hitTest(springView->globalToLocal({500, 470}), true), nullptr);
}

}  // namespace
}  // namespace popup_test
