/*
 * Sends the joint-creating notifications and checks the joints and views they produce. A request
 * object travels in the notification and is also where the answer appears: the command writes the
 * new joint and view into it, so a test keeps the pointer it sent and reads the result from it. A
 * recorder registered with the facade lists the undo flag of additions to the bench, which tells a
 * new view from a re-bound one. The closing test goes further and turns views into records and
 * back, which needs the bodies bound to their identifiers beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "experimentalApparatus/EABase.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/ICenterJointHolder.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/JointView.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/QXSpringUtil.h"
#include "mech/joint/WeldJointVIew.h"
#include "mech/model/MechStr.h"
#include "mech/tools/ToolFixture.h"
#include "utils/UIDUtil.h"
#include "physics/utils/ClassRegister.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/WeldJoint.h"

using namespace mechtest;
using mech::CreateJointVO;
using mech::JointProVO;
using mech::MechStr;
using platform::phys::Vec2;

namespace {

// Records the undo flag of every addition to the bench.
class AddRecorder : public platform::mvc::Mediator {
 public:
  AddRecorder() : Mediator("addRecorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::ADD_EQUIPMENT_TO_EQUIPMENT_SHELL};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    // A body of another kind leaves no entry, so the length of the list counts the additions and
    // an empty list means that no view was put on the bench.
    if (auto vo = n.getBody().object<physics::AddEquipmentVO>()) saves.push_back(vo->saveData);
  }
  std::vector<bool> saves;
};

// A spring view stand-in that keeps the coil count its request gave.
class CoilView : public mech::JointView {
 public:
  static std::shared_ptr<CoilView> create() { return std::shared_ptr<CoilView>(new CoilView()); }
  // Reports the same name that the spring util test registers its factory under.
  std::string qualifiedClassName() const override { return SPRING_VIEW; }
  std::string restoreCommand() const override { return MechStr::CREATE_SPRING_JOINT_COMMAND; }
  // Gives -1 when there is no request or the request has no count, so that a missing count cannot
  // pass for the 0 coils one case expects.
  int count() const {
    return createJointVO && createJointVO->userData.count ? *createJointVO->userData.count : -1;
  }
};

// The least a gear request needs: a bench object that keeps the centre view handed to it. The
// pointer stays null until a command sets it, which is how a refused request is recognised.
class Gear : public mech::MechanicsBase, public mech::ICenterJointHolder {
 public:
  static std::shared_ptr<Gear> create() { return std::shared_ptr<Gear>(new Gear()); }
  void setCenterJoint(const std::shared_ptr<mech::JointView>& view) override { center = view; }
  std::shared_ptr<mech::JointView> center;
};

class JointCommandsTest : public ToolFixture {
 protected:
  // A new recorder is registered for each test, so its list starts empty and holds nothing from an
  // earlier one.
  void SetUp() override {
    ToolFixture::SetUp();
    recorder = std::make_shared<AddRecorder>();
    physics::PhysicsFacade::getInstance().registerMediator(recorder);
  }
  // Returns the very object it sent, so a test can build the request inside the call and still
  // read what the command wrote into it.
  std::shared_ptr<CreateJointVO> send(const std::string& name, std::shared_ptr<CreateJointVO> vo) {
    physics::PhysicsFacade::getInstance().sendNotification(name, platform::core::Body(vo));
    return vo;
  }
  // The null view asks for a new one. The final true is the undo flag: additions requested this
  // way are recorded as true, while the rope request, which leaves it out, is recorded as false.
  std::shared_ptr<CreateJointVO> at(double x, double y) {
    return std::make_shared<CreateJointVO>(nullptr, Vec2{x, y}, true);
  }
  std::shared_ptr<AddRecorder> recorder;
};

}  // namespace

TEST_F(JointCommandsTest, BearingNeedsADynamicBodyAndPinsItToTheWorld) {
  // Over the floor alone (a kinematic wall): refused, nothing changes.
  const size_t joints = world().constraints().size();
  auto refused = send(MechStr::CREATE_BEARING_JOINT_COMMAND, at(1024, 1500));
  EXPECT_FALSE(refused->userData.joint);
  EXPECT_FALSE(refused->jointView);
  EXPECT_EQ(world().constraints().size(), joints);
  EXPECT_TRUE(recorder->saves.empty());
  // Over a box: a soft pin to the world body, a selectable view on the bench with an undo step.
  auto box = benchBox(500, 500);
  // The point is 20 and 10 off the box's centre, so the saved point checked below cannot be
  // confused with the body's own position.
  auto vo = send(MechStr::CREATE_BEARING_JOINT_COMMAND, at(520, 510));
  auto pin = std::dynamic_pointer_cast<platform::phys::PivotJoint>(vo->userData.joint);
  ASSERT_TRUE(pin);
  // The order of the bodies is part of the contract: with one body under the point, the world body
  // takes the first slot and the box the second. Records and the motor tests rely on the same
  // order.
  EXPECT_EQ(pin->bodies()[0], world().staticBody());
  EXPECT_EQ(pin->bodies()[1], box->body());
  EXPECT_FALSE(pin->stiff);
  EXPECT_EQ(pin->frequency, 10000000);
  auto view = std::dynamic_pointer_cast<mech::BearingJointView>(vo->jointView);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->jointViewCanSelect() && view->canSelect());
  EXPECT_EQ(view->joint, pin);
  // The link runs both ways: the view holds the joint, and the joint's user data leads back to the
  // view.
  EXPECT_EQ(pin->userData().viewAs<platform::display::DisplayObject>(),
            std::static_pointer_cast<platform::display::DisplayObject>(view));
  EXPECT_EQ(recorder->saves, std::vector<bool>{true});
  // The bench's snapshot of the addition already saves the joint's point.
  const auto record = view->getData();
  EXPECT_NEAR(record["vec2"]["x"].toNumber(), 520, 1e-9);
  EXPECT_NEAR(record["vec2"]["y"].toNumber(), 510, 1e-9);
  // The view stands on the joint.
  frame();
  EXPECT_NEAR(view->body()->position().x, 520, 0.5);
  EXPECT_NEAR(view->body()->position().y, 510, 0.5);
}

TEST_F(JointCommandsTest, WeldIsMadeWhateverTheBodiesAndJpWinsOverVec) {
  auto a = benchBox(500, 500);
  auto b = benchBox(800, 500);
  a->body()->setRotation(0.3);
  b->body()->setRotation(1.0);
  // jp set: vec (over empty space) is not looked at.
  auto vo = at(1500, 200);
  vo->jp = JointProVO(a->body(), b->body(), Vec2{150, 0}, Vec2{-150, 0});
  send(MechStr::CREATE_WELD_JOINT_COMMAND, vo);
  auto weld = std::dynamic_pointer_cast<platform::phys::WeldJoint>(vo->userData.joint);
  ASSERT_TRUE(weld);
  EXPECT_EQ(weld->bodies()[0], a->body());
  // The phase is the second body's rotation less the first's at creation, 1.0 - 0.3 = 0.7, so the
  // weld keeps the angle the bodies already have instead of turning them into line.
  EXPECT_NEAR(weld->phase, 0.7, 1e-12);
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::WeldJointVIew>(vo->jointView));
  // Over the floor alone: still a weld.
  auto wall = send(MechStr::CREATE_WELD_JOINT_COMMAND, at(1024, 1500));
  EXPECT_TRUE(wall->userData.joint);
  // Nothing under the point and no jp: nothing at all.
  auto none = send(MechStr::CREATE_WELD_JOINT_COMMAND, at(1500, 200));
  EXPECT_FALSE(none->userData.joint);
}

TEST_F(JointCommandsTest, SpringTakesItsSettingsOrTheDefaults) {
  auto a = benchBox(500, 500);
  // The half unit gives the spring a length with a fraction, which would be lost if the command
  // rounded it.
  auto b = benchBox(800.5, 500);
  struct Case {
    platform::core::Value property;
    double frequency, damping;
  };
  platform::core::Value given = platform::core::Value::object();
  given["frequency"] = 1;
  given["damping"] = 0;
  // The empty property expects the defaults, 1 and 0.2. In the second case a damping of 0 must
  // survive: code that took 0 for "not given" would answer 0.2. The given frequency equals the
  // default, so the damping is what tells the two cases apart.
  for (const Case& c : {Case{{}, 1, 0.2}, Case{given, 1, 0}}) {
    auto vo = std::make_shared<CreateJointVO>();
    // A spring request carries world points, and the command makes them local to the bodies: 510 -
    // 500 = 10 and 790.5 - 800.5 = -10. The rest length is the distance between them, 790.5 - 510
    // = 280.5.
    vo->jp = JointProVO(a->body(), b->body(), Vec2{510, 500}, Vec2{790.5, 500});
    vo->jp->property = c.property;
    send(MechStr::CREATE_SPRING_JOINT_COMMAND, vo);
    auto spring = std::dynamic_pointer_cast<mech::QXSpringJoint>(vo->userData.joint);
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->world(), &world());
    EXPECT_EQ(spring->frequency, c.frequency);
    EXPECT_EQ(spring->damping, c.damping);
    EXPECT_EQ(spring->springLength, 280.5);  // the fraction kept
    EXPECT_EQ(spring->anchor1, (Vec2{10, 0}));
    EXPECT_EQ(spring->anchor2, (Vec2{-10, 0}));
  }
}

TEST_F(JointCommandsTest, SpringUtilGivesACoilPerTenUnits) {
  // Makes the spring's view a CoilView, whose count can be read. It must be registered before the
  // first spring is created, or the cast to CoilView below would fail.
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::JointView::SPRING_VIEW,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(CoilView::create()); });
  auto a = benchBox(500, 500);
  auto b = benchBox(800, 500);
  // The anchors are local to boxes at 500 and 800, so the second end lies at 800 - 300 + gap and
  // the ends are exactly gap apart. 95 units give 9 whole coils, and 9 units give none.
  for (auto [gap, coils] : {std::pair{95.0, 9}, std::pair{9.0, 0}}) {
    auto spring =
        mech::QXSpringUtil::createSpring(a->body(), b->body(), {0, 0}, {-300 + gap, 0}, 3.7, 0, false);
    ASSERT_TRUE(spring);
    // The 3.7 passed in comes back as 3: the fraction of the frequency is dropped on this path.
    EXPECT_EQ(spring->frequency, 3);
    EXPECT_EQ(spring->damping, 0);
    // The util returns the joint alone, so the view is reached through the joint's user data.
    auto view = spring->userData().viewAs<platform::display::DisplayObject>();
    auto coil = std::dynamic_pointer_cast<CoilView>(view);
    ASSERT_TRUE(coil);
    EXPECT_EQ(coil->count(), coils);
    EXPECT_FALSE(coil->getAllowSaveData());
  }
  // One addition for each pass, neither with an undo step.
  EXPECT_EQ(recorder->saves, (std::vector<bool>{false, false}));
}

TEST_F(JointCommandsTest, AGivenViewIsReboundAndNothingIsAdded) {
  auto box = benchBox(500, 500);
  auto first = send(MechStr::CREATE_BEARING_JOINT_COMMAND, at(500, 500));
  ASSERT_TRUE(first->jointView);
  // Creating the first bearing left an entry; without this the final check for an empty list would
  // fail.
  recorder->saves.clear();
  // Passing an existing view in the request is what selects re-binding: the command makes a joint
  // at the new point and hands it to that view.
  auto again = std::make_shared<CreateJointVO>(first->jointView, Vec2{530, 500});
  again->allowFrameworkSave = false;
  send(MechStr::CREATE_BEARING_JOINT_COMMAND, again);
  ASSERT_TRUE(again->userData.joint);
  EXPECT_EQ(first->jointView->joint, again->userData.joint);
  // The view takes over the request's allowFrameworkSave, even though it existed before.
  EXPECT_FALSE(first->jointView->getAllowSaveData());
  EXPECT_TRUE(recorder->saves.empty());
}

TEST_F(JointCommandsTest, GearGetsARigidCentreViewThatDeletesTheGear) {
  auto box = benchBox(500, 500);
  auto gear = Gear::create();
  auto vo = at(500, 500);
  vo->userData.gear = gear;
  // Set only to show that the command clears it: both the gear and the count are gone from the
  // request afterwards, while the joint stays in it.
  vo->userData.count = 4;
  send(MechStr::CREATE_GEAR_JOINT_COMMAND, vo);
  EXPECT_FALSE(vo->userData.gear);
  EXPECT_FALSE(vo->userData.count);
  ASSERT_TRUE(vo->userData.joint);
  // A gear's pin is stiff, unlike the soft one a plain bearing gets.
  EXPECT_TRUE(vo->userData.joint->stiff);
  ASSERT_TRUE(vo->jointView);
  EXPECT_EQ(gear->center, vo->jointView);
  // Deleting the centre view is directed at the gear, so the two go together. For the same reason
  // of belonging to the gear, the view cannot be moved by itself.
  EXPECT_EQ(vo->jointView->defineDeleteTarget(), gear);
  EXPECT_FALSE(vo->jointView->allowMove());
  // Over nothing dynamic: refused, no centre view.
  auto wall = Gear::create();
  auto refused = at(1024, 1500);
  refused->userData.gear = wall;
  send(MechStr::CREATE_GEAR_JOINT_COMMAND, refused);
  EXPECT_FALSE(refused->userData.joint);
  EXPECT_FALSE(wall->center);
}

TEST_F(JointCommandsTest, RopeLinkCopiesItsSettingsAndHidesItsView) {
  auto a = benchBox(500, 500);
  auto b = benchBox(560, 500);
  auto vo = std::make_shared<CreateJointVO>(nullptr, Vec2{530, 500});
  // Both anchors name the same world point, 500 + 30 = 560 - 30 = 530, so the link starts without
  // strain.
  vo->jp = JointProVO(a->body(), b->body(), Vec2{30, 0}, Vec2{-30, 0});
  // The settings travel in the property object and are copied to the joint under the same names.
  vo->jp->property = platform::core::Value::object();
  vo->jp->property["maxForce"] = 5000.0;
  vo->jp->property["breakUnderForce"] = true;
  send(MechStr::CREATE_ROPE_JOINT_COMMAND, vo);
  ASSERT_TRUE(vo->userData.joint);
  EXPECT_EQ(vo->userData.joint->maxForce, 5000);
  EXPECT_TRUE(vo->userData.joint->breakUnderForce);
  EXPECT_FALSE(vo->userData.joint->stiff) << "rope pins are soft, so a chain of light links stays calm";
  EXPECT_EQ(vo->userData.joint->frequency, mech::JointUtil::ROPE_FREQUENCY);
  ASSERT_TRUE(vo->jointView);
  EXPECT_FALSE(vo->jointView->visible());
  EXPECT_FALSE(vo->jointView->jointViewCanSelect());
  // Hidden or not, the view is still added to the bench, once and without an undo step.
  EXPECT_EQ(recorder->saves, std::vector<bool>{false});
}

TEST_F(JointCommandsTest, RecordsRoundTripWithTheWorldBodyAsNull) {
  auto a = benchBox(500, 500);
  auto b = benchBox(580, 500);
  // A record names its bodies by identifier and setData looks them up there, so both must be bound
  // before anything is restored.
  utils::UIDUtil::bind(a->ID, a);
  utils::UIDUtil::bind(b->ID, b);
  auto pinned = send(MechStr::CREATE_BEARING_JOINT_COMMAND, at(470, 500));  // a alone: on the world body
  auto welded = send(MechStr::CREATE_WELD_JOINT_COMMAND, at(540, 500));     // a under b
  auto motor = std::dynamic_pointer_cast<mech::BearingJointView>(pinned->jointView);
  ASSERT_TRUE(motor && welded->jointView);
  // Motor fields are written to a record only while the motor is on, so it is switched on before
  // the record is taken.
  motor->setOpenMotor(true);
  motor->setMotorSpeed(40);
  motor->reverseDirection();
  frame();
  const auto bearingRecord = pinned->jointView->getData();
  const auto weldRecord = welded->jointView->getData();
  EXPECT_TRUE(bearingRecord["body1ID"].isNull());
  EXPECT_EQ(bearingRecord["body2ID"].asString(), a->ID);
  EXPECT_EQ(weldRecord["body1ID"].asString(), a->ID);
  EXPECT_EQ(weldRecord["body2ID"].asString(), b->ID);
  EXPECT_NEAR(weldRecord["vec2"]["x"].toNumber(), 540, 0.5);
  EXPECT_EQ(bearingRecord["speed"].toNumber(), 40);
  // The direction is saved as a sign, 1 or -1, and one reversal from the initial 1 gives -1.
  EXPECT_EQ(bearingRecord["isreverse"].toNumber(), -1);

  // Restored into fresh views: the joints come back on the same bodies.
  world().removeConstraint(pinned->userData.joint);
  world().removeConstraint(welded->userData.joint);
  // Creates the view from the class name in the record, which also proves that the register knows
  // the saved name.
  auto bearing = physics::ClassRegister::getInstance().create<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, bearingRecord["classType"].asString());
  auto restored = std::dynamic_pointer_cast<mech::BearingJointView>(bearing);
  ASSERT_TRUE(restored);
  BenchDouble::put(restored, 0, 0);
  restored->setData(bearingRecord);
  ASSERT_TRUE(restored->joint);
  // The null identifier in the record leads back to the world body and is not treated as a body
  // that is missing.
  EXPECT_EQ(restored->joint->bodies()[0], world().staticBody());
  EXPECT_EQ(restored->joint->bodies()[1], a->body());
  EXPECT_TRUE(restored->openMotor());
  EXPECT_EQ(restored->motorSpeed(), 40);
  EXPECT_EQ(restored->getDirection(), -1);
  auto weld = mech::WeldJointVIew::create();
  BenchDouble::put(weld, 0, 0);
  weld->setData(weldRecord);
  ASSERT_TRUE(weld->joint);
  EXPECT_EQ(weld->joint->bodies()[0], a->body());
  EXPECT_EQ(weld->joint->bodies()[1], b->body());

  // A record naming a body that is gone: the view stays without a joint.
  auto lost = weldRecord;
  // The first identifier still resolves, so one missing body is enough to leave the view without a
  // joint.
  lost["body2ID"] = std::string("00000000-0000-0000-0000-000000000000");
  auto orphan = mech::WeldJointVIew::create();
  BenchDouble::put(orphan, 0, 0);
  orphan->setData(lost);
  EXPECT_FALSE(orphan->joint);
  frame();  // and it follows nothing without failing
}
