// Hooks: joining while sensors overlap, the tap, the upward pull, the 500 ms
// before they join again, breaking, restoring from identifiers, one joint
// however many hooks hear an overlap, deletion; and the plain box.

#include <gtest/gtest.h>

#include "../world/WorldFixture.h"
#include "mech/base/HockBase.h"
#include "mech/base/ItemBaseClasses.h"
#include "mech/event/HockBaseEvent.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"
#include "utils/UIDUtil.h"
#include "mech/body/Box.h"
#include "physics/utils/ClassRegister.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchProcessor.h"
#include "platform/phys/PivotJoint.h"

namespace {

using mech::CallbackTypeStr;
using mech::HockBase;
using platform::display::TouchPhase;
using platform::phys::BodyType;
using platform::phys::CbTypePtr;

// A concrete hook: one callback type, listening for every kind of hook;
// optionally fixed (a static body, as a ceiling hook on its mount).
class TestHook : public HockBase {
 public:
  static std::shared_ptr<TestHook> make(double x, double y, CbTypePtr type, bool fixed = false) {
    auto h = std::shared_ptr<TestHook>(new TestHook(x, y, std::move(type), fixed));
    auto face = platform::display::Quad::create(12, 12, 0x3366CC);  // something to tap
    face->setX(-6);
    face->setY(-6);
    h->addChild(face);
    return h;
  }
  void init() override {
    HockBase::init();
    if (_body) addCbType(type_, true);
  }
  int binds = 0, unbinds = 0;

 protected:
  TestHook(double x, double y, CbTypePtr type, bool fixed)
      : HockBase(x, y), type_(std::move(type)), fixed_(fixed) {
    addEventListener(mech::HockBaseEvent::BIND_JOINT, [this](auto&) { ++binds; });
    addEventListener(mech::HockBaseEvent::UN_BIND_JOINT, [this](auto&) { ++unbinds; });
  }
  void defineBody() override { _bodyType = fixed_ ? BodyType::Static : BodyType::Dynamic; }

 private:
  CbTypePtr type_;
  bool fixed_;
};

class HockBaseTest : public mechtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    world().setGravity({0, 0});
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    touches.reset();
    WorldFixture::TearDown();
  }
  std::shared_ptr<TestHook> hook(double x, double y, CbTypePtr type, bool fixed = false) {
    auto h = TestHook::make(x, y, std::move(type), fixed);
    auto shell = platform::display::Sprite::create();
    shell->addChild(h);
    equipment->addChild(shell);
    h->init();
    return h;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world().step(1.0 / 60);
  }
  void wait(double ms) {
    clock->advance(ms);
    timers->update();
  }
  void touch(TouchPhase phase, double x, double y) {
    touches->enqueue(0, phase, x, y);
    touches->process(now += 16);
  }
  int hookJoints() {
    int n = 0;
    for (auto& c : world().constraints())
      if (std::dynamic_pointer_cast<platform::phys::PivotJoint>(c)) ++n;
    return n;
  }
  static bool joined(const std::shared_ptr<HockBase>& a, const std::shared_ptr<HockBase>& b) {
    return a->isUseing && b->isUseing && a->getJoint() && a->getJoint() == b->getJoint() &&
           a->bind.lock() == b && b->bind.lock() == a;
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  double now = 0;
};

TEST_F(HockBaseTest, OverlappingHooksJoinAndComeApartOnATapFor500ms) {
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(404, 402, CallbackTypeStr::HOOK_BOTTOM_GOU());
  EXPECT_TRUE(a->sensorEnabled());
  EXPECT_TRUE(a->body()->isBullet());
  step();
  ASSERT_TRUE(joined(a, b));
  EXPECT_EQ(hookJoints(), 1);
  EXPECT_EQ(a->binds, 1);
  EXPECT_EQ(b->binds, 1);
  auto joint = a->getJoint();
  EXPECT_TRUE(joint->breakUnderForce);
  EXPECT_EQ(joint->maxForce, HockBase::kJointMaxForce);
  EXPECT_EQ(joint->maxError, 50);
  step(5);
  EXPECT_EQ(a->binds, 1) << "a joined pair does not join again";

  // A tap on the hook unhooks both; they stay in use, holding the joint out of the world.
  touch(TouchPhase::Began, 400, 400);
  touch(TouchPhase::Ended, 400, 400);
  EXPECT_EQ(a->unbinds, 1);
  EXPECT_EQ(b->unbinds, 1);
  EXPECT_EQ(hookJoints(), 0);
  EXPECT_TRUE(a->isUseing && b->isUseing);
  EXPECT_EQ(a->getJoint(), joint);
  EXPECT_FALSE(a->bind.lock());
  EXPECT_FALSE(b->bind.lock());
  // A record taken now still names the pair.
  auto record = a->getData();
  EXPECT_TRUE(record["body1ID"].isString());
  EXPECT_TRUE(record["body2ID"].isString());

  wait(499);
  step();
  EXPECT_EQ(hookJoints(), 0);
  EXPECT_TRUE(a->isUseing);
  wait(1);
  EXPECT_FALSE(a->isUseing || b->isUseing);
  EXPECT_FALSE(a->getJoint());
  EXPECT_FALSE(a->getData().has("body1ID"));
  step();  // still overlapping: they join again
  EXPECT_TRUE(joined(a, b));
  EXPECT_EQ(a->binds, 2);
}

TEST_F(HockBaseTest, AnUpwardPullOfTheOwnerUnhooksASidewaysOneDoesNot) {
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(400, 400, CallbackTypeStr::WOOD_HOOK_GOU());
  step();
  ASSERT_TRUE(joined(a, b));

  // Sideways by 25 first, then up: this drag does not unhook.
  b->bodyDragBeginHandler();
  touch(TouchPhase::Began, 1000, 800);
  touch(TouchPhase::Moved, 1025, 800);
  touch(TouchPhase::Moved, 1025, 760);
  touch(TouchPhase::Ended, 1025, 760);
  b->bodyDragEndHandler();
  EXPECT_TRUE(joined(a, b));

  // Straight up by 25 (less than 20 sideways): unhooks.
  b->bodyDragBeginHandler();
  touch(TouchPhase::Began, 1000, 800);
  touch(TouchPhase::Moved, 1010, 790);
  EXPECT_TRUE(joined(a, b));
  touch(TouchPhase::Moved, 1010, 775);
  EXPECT_EQ(b->unbinds, 1);
  EXPECT_EQ(hookJoints(), 0);
  touch(TouchPhase::Moved, 1010, 700);
  EXPECT_EQ(b->unbinds, 1) << "the watch stops after unhooking";

  // While the owner is dragged the hook does not join, even after 500 ms...
  wait(500);
  step(3);
  EXPECT_FALSE(b->isUseing);
  EXPECT_EQ(hookJoints(), 0);
  EXPECT_TRUE(b->isDraging());
  // ... until the drag ends.
  touch(TouchPhase::Ended, 1010, 700);
  b->bodyDragEndHandler();
  step();
  EXPECT_TRUE(joined(a, b));
}

TEST_F(HockBaseTest, AHookCarriedAwayMayJoinTheNextHookInTheSameDrag) {
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto next = hook(800, 400, CallbackTypeStr::CEIL_HOOK(), true);
  auto b = hook(400, 400, CallbackTypeStr::WOOD_HOOK_GOU());
  step();
  ASSERT_TRUE(joined(a, b));
  b->bodyDragBeginHandler();
  touch(TouchPhase::Began, 1000, 800);
  touch(TouchPhase::Moved, 1000, 770);  // lifted: unhooked
  ASSERT_EQ(hookJoints(), 0);
  wait(500);
  // Carried off its old partner: the end of that overlap clears the watch's hold.
  b->body()->setPosition({600, 400});
  step();
  EXPECT_FALSE(b->isDraging());
  b->body()->setPosition({800, 400});
  step();
  EXPECT_TRUE(joined(next, b));
  EXPECT_FALSE(a->isUseing);
}

// Owners of the spring-scale and hook-wood kinds: the scale moves first.
class Scale : public mech::Box, public HockBase::ISpringScaleOwner {
 public:
  static std::shared_ptr<Scale> make() { return std::shared_ptr<Scale>(new Scale()); }
  void jointHockWood(const std::shared_ptr<mech::MechanicsBase>& block) override {
    met = block;
    hookInUseThen = hook.lock() && hook.lock()->isUseing;
  }
  std::weak_ptr<HockBase> hook;
  std::shared_ptr<mech::MechanicsBase> met;
  bool hookInUseThen = true;
};
class Wood : public mech::Box, public HockBase::IHookWoodOwner {
 public:
  static std::shared_ptr<Wood> make() { return std::shared_ptr<Wood>(new Wood()); }
};

TEST_F(HockBaseTest, AScaleMeetsAHookWoodBlockBeforeTheJoint) {
  auto scale = Scale::make();
  auto wood = Wood::make();
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(400, 400, CallbackTypeStr::WOOD_HOOK_GOU());
  a->bindParent = scale;
  b->bindParent = wood;
  scale->hook = a;
  step();
  ASSERT_TRUE(joined(a, b));
  EXPECT_EQ(scale->met, wood);
  EXPECT_FALSE(scale->hookInUseThen);
}

TEST_F(HockBaseTest, OneOverlapHeardByManyHooksMakesOneJoint) {
  // Four hooks of one type, each with its own listeners for every hook kind.
  auto a = hook(300, 300, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(303, 303, CallbackTypeStr::SPRING_HOOK());
  auto far1 = hook(900, 300, CallbackTypeStr::SPRING_HOOK(), true);
  auto far2 = hook(1500, 300, CallbackTypeStr::SPRING_HOOK(), true);
  step(3);
  EXPECT_EQ(hookJoints(), 1);
  EXPECT_TRUE(joined(a, b));
  EXPECT_EQ(a->binds + b->binds, 2);
  EXPECT_FALSE(far1->isUseing || far2->isUseing);
  EXPECT_EQ(far1->binds + far2->binds, 0);
}

TEST_F(HockBaseTest, AHeavyLoadBreaksTheJointAndTheHooksJoinAgainAtOnce) {
  world().setGravity({0, 2000});
  auto top = hook(400, 400, CallbackTypeStr::CEIL_HOOK(), true);
  auto load = hook(400, 400, CallbackTypeStr::HOOK_TOP_GOU());
  // The force limit holds under 2 kg (40,000 g·px/s² at the joint) ...
  load->body()->setMass(2000);
  step();
  ASSERT_TRUE(joined(top, load));
  step(30);
  EXPECT_TRUE(joined(top, load));
  EXPECT_LT(std::abs(load->body()->position().y - 400), 1.0);

  // ... and setting the maximum while joined leaves the joint as it is.
  load->setJointMaxForce(25);
  top->setJointMaxForce(25);
  EXPECT_EQ(top->getJoint()->maxForce, HockBase::kJointMaxForce);
  EXPECT_EQ(top->getJoint()->maxError, 50);

  // 3 kg breaks it: no event, nothing held, and they join again at once.
  load->body()->setMass(3000);
  int steps = 0;
  while (top->getJoint() && steps < 10) {
    step();
    ++steps;
  }
  ASSERT_LT(steps, 10) << "the joint did not break";
  EXPECT_FALSE(top->isUseing || load->isUseing);
  EXPECT_FALSE(load->getJoint());
  EXPECT_EQ(top->unbinds + load->unbinds, 0);
  EXPECT_EQ(hookJoints(), 0);
  step();
  EXPECT_TRUE(joined(top, load));
  EXPECT_EQ(top->getJoint()->maxError, 25) << "a new joint takes the new value";
}

TEST_F(HockBaseTest, ARestoredPairJoinsOnceFromItsIdentifiers) {
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(402, 400, CallbackTypeStr::LEVER_HOOK_GOU());
  step();
  ASSERT_TRUE(joined(a, b));
  const auto recA = a->getData(), recB = b->getData();
  EXPECT_EQ(recA["body1ID"], recB["body1ID"]);
  EXPECT_EQ(recA["classType"].asString(), HockBase::kClassName);

  // A fresh program: both items are made and their ids bound, then restored in order.
  a.reset();
  b.reset();
  touches.reset();
  stage.reset();  // the old bench and its hooks go with the old world
  benchView.reset();
  equipment.reset();
  platform::core::Context::current().reset();
  SetUp();
  auto a2 = TestHook::make(0, 0, CallbackTypeStr::SPRING_HOOK(), true);
  auto b2 = TestHook::make(0, 0, CallbackTypeStr::LEVER_HOOK_GOU());
  for (auto& h : {a2, b2}) {
    auto shell = platform::display::Sprite::create();
    shell->addChild(h);
    equipment->addChild(shell);
  }
  a2->setDataBeforeAddToStage(recA);
  b2->setDataBeforeAddToStage(recB);
  a2->setData(recA);
  EXPECT_FALSE(a2->isUseing) << "the partner has no body yet";
  b2->setData(recB);
  EXPECT_TRUE(joined(a2, b2));
  EXPECT_EQ(hookJoints(), 1);
  step(3);
  EXPECT_EQ(hookJoints(), 1);
  EXPECT_EQ(a2->binds, 1);
}

TEST_F(HockBaseTest, DeletingOneHookFreesThePartnerAfter500ms) {
  auto a = hook(400, 400, CallbackTypeStr::SPRING_HOOK(), true);
  auto b = hook(402, 400, CallbackTypeStr::PULLEY_HOOK());
  step();
  ASSERT_TRUE(joined(a, b));
  a->destory();
  EXPECT_EQ(hookJoints(), 0);
  EXPECT_EQ(b->unbinds, 1);
  EXPECT_TRUE(b->getJoint());
  wait(500);
  EXPECT_FALSE(b->isUseing);
  EXPECT_FALSE(b->getJoint());
  step(3);
  EXPECT_FALSE(b->isUseing) << "the deleted hook no longer listens or overlaps";
}

TEST_F(HockBaseTest, BoxesAndHooksAreApparatusOfTheRegistry) {
  mech::ItemBaseClasses::registerAll();
  mech::ItemBaseClasses::registerAll();
  auto& reg = physics::ClassRegister::getInstance();
  for (const char* name :
       {mech::Box::kClassName, HockBase::kClassName, "cn.com.mirelo.mech.base::FluidBase"}) {
    auto made = reg.create<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, name);
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->qualifiedClassName(), name);
  }
  auto box = mech::Box::create(100, 200, 30, 40);
  box->init();
  ASSERT_TRUE(box->body());
  EXPECT_TRUE(box->body()->isDynamic());
  EXPECT_EQ(box->body()->position().x, 100);
  EXPECT_DOUBLE_EQ(box->body()->mass(),
                   30 * 40 * mech::MaterialUtil::getMaterial(mech::MaterialUtil::AL).density * 0.001);
}

}  // namespace
