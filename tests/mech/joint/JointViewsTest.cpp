/*
 * Checks how joint views behave once they are on the bench: following their joint, re-binding or
 * asking for deletion after a move, driving a motor, and being saved and restored. Views are
 * created through the same notifications the tools send, then their bodies are moved directly and
 * released, which is the moment a view looks at what lies under it. Motor tests either call the
 * view's update to isolate a single impulse or run whole frames to see the settled speed. Most
 * switch gravity off, so that the turning measured comes from the motor.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "mech/event/BodyEvent.h"
#include "mech/joint/BearingJointView.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/WeldJointVIew.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/BodyUtil.h"
#include "platform/display/Image.h"
#include "utils/UIDUtil.h"
#include "platform/phys/PivotJoint.h"

using namespace mechtest;
using mech::BearingJointView;
using mech::CreateJointVO;
using platform::phys::Vec2;

namespace {

// Records what the bench is asked to delete.
class DeleteRecorder : public platform::mvc::Mediator {
 public:
  DeleteRecorder() : Mediator("deleteRecorder") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::DEL_ONE_EQUIPMENT};
  }
  // Keeps the notification's type, which carries the save mode such as "saveNone"; its body is not
  // looked at.
  void handleNotification(const platform::mvc::Notification& n) override { deleted.push_back(n.getType()); }
  std::vector<std::string> deleted;
};

class JointViewsTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    deletes = std::make_shared<DeleteRecorder>();
    physics::PhysicsFacade::getInstance().registerMediator(deletes);
  }
  // Returns the view the command wrote into the request, which is null if the command refused the
  // point.
  std::shared_ptr<mech::JointView> place(const char* command, Vec2 at) {
    auto vo = std::make_shared<CreateJointVO>(nullptr, at, true);
    physics::PhysicsFacade::getInstance().sendNotification(command, platform::core::Body(vo));
    return vo->jointView;
  }
  // The move tool's end of a move: the body may move and turn again.
  static void released(const std::shared_ptr<mech::JointView>& view) {
    // The change of status is what sets off the re-bind. Tests therefore move the body first, call
    // this, and can check the joint at once without running a frame.
    mech::BodyUtil::setBodyStatus(view->body(), 3);
  }
  std::shared_ptr<DeleteRecorder> deletes;
};

}  // namespace

TEST_F(JointViewsTest, ViewFollowsItsJointAndTurnsWithTheSecondBody) {
  world().setGravity({0, 0});
  auto box = benchBox(500, 500);
  auto view = place(mech::MechStr::CREATE_WELD_JOINT_COMMAND, {530, 520});
  ASSERT_TRUE(view);
  box->body()->setPosition({700, 600});
  box->body()->setRotation(0.5);
  frame();
  // The view was placed 30 and 20 off the centre of an unrotated box, which fixes the local
  // anchor. The expected point is worked out after the frame because the weld to the world may
  // have moved the box during it.
  const Vec2 anchor = box->body()->localPointToWorld({30, 20});
  EXPECT_NEAR(view->body()->position().x, anchor.x, 1e-6);
  EXPECT_NEAR(view->body()->position().y, anchor.y, 1e-6);
  EXPECT_NEAR(view->body()->rotation(), box->body()->rotation(), 1e-9);
  EXPECT_TRUE(view->body()->isKinematic());
  EXPECT_TRUE(view->sensorEnabled());
  // Its marker comes from the built-in atlas "joint"; its width sets the radius.
  EXPECT_EQ(view->getRadius(), 20);
  // Looks through all children, so the test does not depend on where the picture stands among
  // them.
  bool picture = false;
  for (int i = 0; i < view->numChildren(); ++i)
    if (auto image = std::dynamic_pointer_cast<platform::display::Image>(view->getChildAt(i)))
      picture = picture || (image->width() == 40 && image->texture());
  EXPECT_TRUE(picture);
}

TEST_F(JointViewsTest, MovedWeldRebindsOrDeletesItself) {
  auto a = benchBox(500, 500);
  auto b = benchBox(800, 500);
  auto c = benchBox(880, 500);
  auto view = place(mech::MechStr::CREATE_WELD_JOINT_COMMAND, {500, 500});
  frame();
  // Dropped where two boxes overlap: joins them.
  mech::BodyUtil::setBodyStatus(view->body(), 0);
  // Halfway between the boxes at 800 and 880 and over both of them. The one added last lies on top
  // and becomes the second body.
  view->body()->setPosition({840, 500});
  released(view);
  auto pin = std::dynamic_pointer_cast<platform::phys::PivotJoint>(view->joint);
  EXPECT_EQ(pin->bodies()[0], b->body());
  EXPECT_EQ(pin->bodies()[1], c->body());
  EXPECT_TRUE(deletes->deleted.empty());
  // Dropped over nothing: it asks the bench to delete it.
  view->body()->setPosition({1500, 200});
  released(view);
  // Exactly one request, without an undo step.
  EXPECT_EQ(deletes->deleted, std::vector<std::string>{"saveNone"});
}

TEST_F(JointViewsTest, BearingOnAStaticBodyIsDeletedWhenMovedThere) {
  auto a = benchBox(500, 500);
  auto wall = benchBox(900, 500);
  // Made static only now, so the bearing is first pinned to the box at 500. On release it finds
  // nothing dynamic under it, which for a bearing is the same as finding nothing.
  wall->body()->setType(platform::phys::BodyType::Static);
  auto view = place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {500, 500});
  view->body()->setPosition({900, 500});
  released(view);
  EXPECT_EQ(deletes->deleted, std::vector<std::string>{"saveNone"});
}

// The motor's full angular impulse per step at torque factor 1: one metre's
// units of impulse at a 3000 px lever (g·px²/s).
constexpr double kFullTurn = mech::MechConst::QX_WORLD_GRAVITY_PER_N * 3000;

TEST_F(JointViewsTest, MotorTurnsItsBodyAboutTheBearingTowardsItsSpeed) {
  world().setGravity({0, 0});
  auto box = benchBox(500, 500, 400, 400);  // heavy enough that no push reaches the target speed
  auto view = std::dynamic_pointer_cast<BearingJointView>(
      place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {500, 500}));
  ASSERT_TRUE(view);
  // Off, or on at speed 0: nothing.
  view->update();
  view->setOpenMotor(true);
  view->setMotorSpeed(0);
  view->update();
  EXPECT_EQ(box->body()->angularVel(), 0);
  struct Case {
    double rpm;     // the body's own spin
    int direction;  // of the motor
    double share;   // of the full angular impulse
  };
  // The target for the cases below, in turns per minute; the torque factor of 2 doubles the
  // impulse.
  view->setMotorSpeed(15);
  view->setMotorTorque(2);
  // The share is the gap to the signed target divided by 15. At rest it is 15 / 15 = 1; at 30 it
  // is (15 - 30) / 15 = -1, a brake; at 7.5 it is a half. Reversed, the target is -15, so -7.5
  // gives (-15 + 7.5) / 15 = -0.5.
  for (const Case& c : {Case{0, 1, 1}, Case{30, 1, -1}, Case{7.5, 1, 0.5}, Case{0, -1, -1}, Case{-7.5, -1, -0.5}}) {
    // reverseDirection flips the sign, so calling it without the check would undo the direction a
    // case asks for.
    if (view->getDirection() != c.direction) view->reverseDirection();
    box->body()->setVelocity({0, 0});
    // Turns per minute to radians per second: 30 / 60 * 2π = π.
    box->body()->setAngularVel(c.rpm / 60 * 2 * std::numbers::pi);
    const double w0 = box->body()->angularVel();
    // Called directly and not through a frame, so the change in spin is that of one impulse with
    // no solver step mixed in.
    view->update();
    // Change of spin times inertia is the angular impulse, which makes the result independent of
    // the box's size.
    EXPECT_NEAR((box->body()->angularVel() - w0) * box->body()->inertia(), 2 * kFullTurn * c.share, 1e-6)
        << c.rpm << " " << c.direction;
    EXPECT_EQ(box->body()->velocity(), (Vec2{0, 0})) << "a torque, no push";
  }
}

TEST_F(JointViewsTest, MotorTorqueIsTheSameWhereverTheBearingStands) {
  world().setGravity({0, 0});
  std::vector<double> turns;
  for (const Vec2 at : {Vec2{300, 400}, Vec2{1600, 900}}) {
    auto box = benchBox(at.x, at.y, 400, 400);
    // The bearing sits 50 and 30 off the box's centre, where a motor that pushed at the bearing
    // would also give the box some velocity.
    auto view = std::dynamic_pointer_cast<BearingJointView>(
        place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, at + Vec2{50, 30}));
    ASSERT_TRUE(view);
    view->setOpenMotor(true);
    // The default speed of 15 and torque of 1 apply, and the box is at rest, so the full impulse
    // is expected.
    view->update();
    turns.push_back(box->body()->angularVel() * box->body()->inertia());
    EXPECT_EQ(box->body()->velocity(), (Vec2{0, 0}));
    // The view goes before its body, and both go before the next pass.
    view->deleteFromFramework("saveNone");
    box->deleteFromFramework("saveNone");
  }
  EXPECT_NEAR(turns[0], kFullTurn, 1e-6);
  EXPECT_NEAR(turns[1], kFullTurn, 1e-6);
}

TEST_F(JointViewsTest, PausedMotorAddsNoSpeed) {
  world().setGravity({0, 0});
  auto box = benchBox(500, 500);
  auto view = std::dynamic_pointer_cast<BearingJointView>(
      place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {500, 500}));
  view->setOpenMotor(true);
  view->setMotorSpeed(300);
  engine().setPlay(false);
  // A motor that ignored the pause would have thirty frames in which to build up speed.
  frame(30);
  EXPECT_EQ(box->body()->angularVel(), 0);
  engine().setPlay(true);
  frame();
  // Shows that the zero above came from the pause and not from a motor that never worked.
  EXPECT_GT(box->body()->angularVel(), 0);
}

TEST_F(JointViewsTest, LightBodiesSettleAtTheMotorSpeedAndTheFirstBodyTurnsBack) {
  world().setGravity({0, 0});
  struct Case {
    double side, rpm, torque;
  };
  // A small gear-like body at full torque would be thrown far past its target by one full push.
  for (const Case c : {Case{20, 60, 20}, Case{60, 300, 20}, Case{100, 15, 1}}) {
    // Added before the wheel, so it lies underneath and becomes the first body; the assertion
    // below makes sure of that order, since the motor drives the second one.
    auto base = benchBox(700, 500, 300, 300);
    auto wheel = benchBox(700, 500, c.side, c.side);
    auto view = std::dynamic_pointer_cast<BearingJointView>(
        place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {700, 500}));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->jointEnds()->body2, wheel->body());
    view->setOpenMotor(true);
    view->setMotorSpeed(c.rpm);
    view->setMotorTorque(c.torque);
    const double target = c.rpm / 60 * 2 * std::numbers::pi;
    double fastest = 0;
    for (int i = 0; i < 240; ++i) {
      frame();
      // Has to come before the maximum is taken: std::max(fastest, NaN) returns fastest, so a NaN
      // would slip through unnoticed.
      ASSERT_TRUE(std::isfinite(wheel->body()->angularVel()));
      fastest = std::max(fastest, wheel->body()->angularVel());
    }
    // At 60 turns per minute the target is about 6.28 rad/s, so the peak may reach about 6.35. The
    // final speed must lie within 2% of the target.
    EXPECT_LE(fastest, target * 1.01) << c.side;
    EXPECT_NEAR(wheel->body()->angularVel(), target, target * 0.02) << c.side;
    // Neither body is fixed to the world, so the torque on the wheel has an equal and opposite one
    // that turns the base backwards.
    EXPECT_LT(base->body()->angularVel(), 0) << c.side;
    // Every pass uses the same spot, and bodies left behind would be found under the next bearing.
    view->deleteFromFramework("saveNone");
    wheel->deleteFromFramework("saveNone");
    base->deleteFromFramework("saveNone");
  }
}

TEST_F(JointViewsTest, BearingRecordKeepsMotorFieldsOnlyWhenOn) {
  auto box = benchBox(500, 500);
  auto view = std::dynamic_pointer_cast<BearingJointView>(
      place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {500, 500}));
  auto record = view->getData();
  // The key is spelled this way in the record, so a reader of saved files has to use the same
  // spelling.
  EXPECT_FALSE(record["openMoter"].toBool());
  EXPECT_FALSE(record.has("speed") || record.has("torque") || record.has("isreverse"));
  auto restored = BearingJointView::create();
  BenchDouble::put(restored, 0, 0);
  restored->setData(record);
  EXPECT_FALSE(restored->openMotor());
  // With the fields absent from the record, the view keeps its own defaults: speed 15, torque 1,
  // direction 1.
  EXPECT_EQ(restored->motorSpeed(), 15);
  EXPECT_EQ(restored->motorTorque(), 1);
  EXPECT_EQ(restored->getDirection(), 1);
  EXPECT_EQ(restored->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::BearingMechanicPopup");
  EXPECT_EQ(restored->originalVo()->rate, 0);
  EXPECT_EQ(restored->originalVo()->radio, 1);
}

TEST_F(JointViewsTest, ARestoredMotorIsKeptToThePopupsRanges) {
  auto box = benchBox(500, 500);
  utils::UIDUtil::bind(box->ID, box);  // found by its identifier on restore
  auto view = std::dynamic_pointer_cast<BearingJointView>(
      place(mech::MechStr::CREATE_BEARING_JOINT_COMMAND, {500, 500}));
  // An off motor would leave the speed and torque out of the record, and there would be nothing to
  // alter.
  view->setOpenMotor(true);
  const auto record = view->getData();
  struct Case {
    double speed, torque;      // in the file
    double keptSpeed, keptTorque;
  };
  // Speeds are held to 0 to 300 and torques to 0 to 20, so 1e9 becomes 300 and -5 becomes 0. NaN
  // compares false with both limits, so limiting alone would let it through; it falls back to the
  // defaults instead.
  for (const Case c : {Case{1e9, 50, 300, 20}, Case{-5, -1, 0, 0}, Case{120, 2.5, 120, 2.5},
                       Case{NAN, NAN, 15, 1}}) {
    auto r = record;
    r["speed"] = c.speed;
    r["torque"] = c.torque;
    auto restored = BearingJointView::create();
    BenchDouble::put(restored, 0, 0);
    restored->setData(r);
    ASSERT_TRUE(restored->joint);
    EXPECT_TRUE(restored->openMotor());
    EXPECT_EQ(restored->motorSpeed(), c.keptSpeed) << c.speed;
    EXPECT_EQ(restored->motorTorque(), c.keptTorque) << c.torque;
    restored->deleteFromFramework("saveNone");
  }
}

TEST_F(JointViewsTest, RopeLinkRebindsOnlyWhenMovedAloneOrTiedToTheWorld) {
  auto a = benchBox(500, 500, 60, 60);
  auto b = benchBox(550, 500, 60, 60);
  auto c = benchBox(900, 500);
  auto d = benchBox(950, 500);
  // Makes a rope link at a world point; the point is converted into both bodies' coordinates, so
  // the two anchors coincide from the start.
  auto link = [&](std::shared_ptr<platform::phys::Body> b1, std::shared_ptr<platform::phys::Body> b2,
                  Vec2 at) {
    auto vo = std::make_shared<CreateJointVO>(nullptr, at);
    vo->jp = mech::JointProVO(b1, b2, b1->worldPointToLocal(at), b2->worldPointToLocal(at));
    physics::PhysicsFacade::getInstance().sendNotification(mech::MechStr::CREATE_ROPE_JOINT_COMMAND,
                                                           platform::core::Body(vo));
    return vo->jointView;
  };
  // Moved along with its two links (no "begin" of its own): keeps them.
  auto inner = link(a->body(), b->body(), {525, 500});
  // This point lies over both c and d, so a re-bind that should not happen would be visible.
  inner->body()->setPosition({925, 500});
  released(inner);
  EXPECT_EQ(inner->joint->bodies()[0], a->body());
  // Moved by itself: re-binds to what lies under it.
  inner->dispatchEventWith("begin");
  released(inner);
  // Sent after the release, because the view has to know during it that it is being moved by
  // itself.
  inner->dispatchEventWith("end");
  EXPECT_EQ(inner->joint->bodies()[0], c->body());
  EXPECT_EQ(inner->joint->bodies()[1], d->body());
  // An end on the world body re-binds even when moved with others.
  auto end = link(world().staticBody(), a->body(), {510, 500});
  // Lies over both 60-wide boxes, a reaching to 530 and b starting at 520, so the end leaves the
  // world body and joins them.
  end->body()->setPosition({525, 500});
  released(end);
  EXPECT_EQ(end->joint->bodies()[0], a->body());
  EXPECT_EQ(end->joint->bodies()[1], b->body());
}

TEST_F(JointViewsTest, RemovingAViewTakesItsJointOutAndSpringsRebindToo) {
  auto a = benchBox(500, 500);
  auto view = place(mech::MechStr::CREATE_WELD_JOINT_COMMAND, {500, 500});
  // Held separately, so the joint can still be asked for its world after the view has gone.
  auto joint = view->joint;
  ASSERT_EQ(joint->world(), &world());
  view->parent()->removeFromParent();  // the shell leaves the bench
  EXPECT_EQ(joint->world(), nullptr);
  // A spring re-binds like a pin, and refuses over nothing.
  auto b = benchBox(800, 500);
  auto spring = mech::QXSpringJoint::create(world().staticBody(), a->body(), {500, 300}, {0, 0}, 200);
  // One body lies under the point, so the world body stays first and the anchor is local to the
  // box: 820 - 800 = 20 and 510 - 500 = 10.
  EXPECT_TRUE(mech::JointUtil::updateJointUnderPoint(*spring, {820, 510}));
  EXPECT_EQ(spring->body1(), world().staticBody());
  EXPECT_EQ(spring->body2(), b->body());
  EXPECT_EQ(spring->anchor2, (Vec2{20, 10}));
  EXPECT_FALSE(mech::JointUtil::updateJointUnderPoint(*spring, {1500, 200}));
  // The refused re-bind keeps the previous body.
  EXPECT_EQ(spring->body2(), b->body());
}
