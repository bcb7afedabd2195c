// The ceiling mounts: bars that stay put and meet nothing, a hooked weight
// that swings on the string mount as a pendulum about the bar's centre and
// hangs rigidly under the fixed one, the string drawn and the hook turned
// along it, records that come back unjoined and join again at a step, and
// deletion with the hook.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/ceiling/Furredceiling.h"
#include "mech/apparatus/ceiling/Furredceiling2.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "platform/phys/World.h"

namespace {

using mech::CeilingBar;
using mech::Furredceiling;
using mech::Furredceiling2;
using mech::Hockcode;
using platform::phys::Vec2;

class CeilingMountTest : public mechtest::HangingFixture {
 protected:
  static std::shared_ptr<mech::MechanicsBase> makeMount(const std::string& type) {
    if (type == Furredceiling::kClassName) return Furredceiling::create();
    if (type == Furredceiling2::kClassName) return Furredceiling2::create();
    return make(type);
  }
  // A 50 g hooked weight hung by its top hook from the mount's hook, at rest.
  std::shared_ptr<Hockcode> hangWeight(const CeilingBar& mount) {
    auto w = put<Hockcode>(1400, 1000);
    step();
    hangFrom(*mount.gou(), *w, *w->top);
    for (auto& b : w->allBody()) b->setVelocity({0, 0});
    step(5);
    return w;
  }
  bool joined(const Hockcode& w) const { return w.top->getJoint() != nullptr; }
};

// Both bars stay where they were dropped, over a box, and neither falls nor
// pushes it; deleting a mount takes its hook and joint out of the world.
TEST_F(CeilingMountTest, BarsStayPutAndMeetNothing) {
  for (const char* type : {Furredceiling::kClassName, Furredceiling2::kClassName}) {
    SCOPED_TRACE(type);
    auto under = benchBox(1024, 500);
    auto mount = std::static_pointer_cast<CeilingBar>(makeMount(type));
    mechtest::BenchDouble::put(mount, 1024, 500);
    const auto bodies = world().bodies().size();
    step(60);
    EXPECT_NEAR(mount->body()->position().x, 1024, 1e-9);
    EXPECT_NEAR(mount->body()->position().y, 500, 1e-9);
    ASSERT_TRUE(mount->gou() && mount->gou()->body());
    EXPECT_TRUE(mount->hookJoint() && mount->hookJoint()->world());
    EXPECT_GT(under->body()->position().y, 600);  // fell through the bar
    expectNothingRunsAway();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
    EXPECT_EQ(world().bodies().size(), bodies - 3);  // the box, the bar, the hook
    EXPECT_FALSE(mount->hookJoint() && mount->hookJoint()->world());
  }
}

// A weight pulled aside on the string mount swings about the bar's centre:
// the rod keeps its length, the hook swings from side to side and, once
// the world is paused, lies turned along the string, which is drawn.
TEST_F(CeilingMountTest, StringMountSwings) {
  auto mount = put<Furredceiling>(1024, 300);
  step();
  auto w = hangWeight(*mount);
  ASSERT_TRUE(joined(*w));
  // Pull the whole set-up 25° aside about the bar's centre and let go.
  const Vec2 c = mount->body()->worldCOM();
  const double a = 25 * std::numbers::pi / 180;
  std::vector<std::shared_ptr<platform::phys::Body>> moving = w->allBody();
  moving.push_back(mount->gou()->body());
  for (auto& b : moving) {
    const Vec2 r = b->position() - c;
    b->setPosition(c + Vec2{r.x * std::cos(a) - r.y * std::sin(a), r.x * std::sin(a) + r.y * std::cos(a)});
    b->setVelocity({0, 0});
  }
  auto hook = mount->gou()->body();
  auto rodEnd = [&] { return hook->localPointToWorld(hook->localCOM() + Vec2{0, -Furredceiling::kRodAbove}); };
  double minX = 1e9, maxX = -1e9;
  for (int i = 0; i < 240; ++i) {
    step();
    minX = std::min(minX, hook->position().x);
    maxX = std::max(maxX, hook->position().x);
    if (i > 2) EXPECT_NEAR((rodEnd() - c).length(), mount->stringLength(), 0.5) << i;  // once the rod took up the pull
  }
  EXPECT_TRUE(joined(*w));
  EXPECT_LT(minX, 1000);
  EXPECT_GT(maxX, 1048);
  mech::MechEngine::getInstance().setPlay(false);
  step(5);
  const Vec2 d = hook->position() - c;
  EXPECT_NEAR(hook->rotation(), std::atan2(d.y, d.x) - std::numbers::pi / 2, 0.01);
  EXPECT_FALSE(mount->stringLine()->graphics().bounds().isEmpty());
  mech::MechEngine::getInstance().setPlay(true);
  expectNothingRunsAway();
}

// Under the fixed mount the hook and the weight hang still right under the
// bar; a push does not swing the hook.
TEST_F(CeilingMountTest, FixedMountHoldsItsHookRigidly) {
  auto mount = put<Furredceiling2>(1024, 300);
  step();
  auto w = hangWeight(*mount);
  ASSERT_TRUE(joined(*w));
  w->body()->setVelocity({400, 0});
  step(60);
  const Vec2 hook = mount->gou()->body()->position();
  EXPECT_NEAR(hook.x, 1024 + 1.5, 0.5);
  EXPECT_NEAR(hook.y, 300 + 20, 0.5);
  EXPECT_NEAR(mount->gou()->body()->rotation(), 0, 0.01);
  expectNothingRunsAway();
}

// Saved and rebuilt: equal records; the weight comes back unjoined, stays
// so while paused, and hangs from the mount again at the first step.
TEST_F(CeilingMountTest, RestoredWeightJoinsAgainAtTheFirstStep) {
  for (const char* type : {Furredceiling::kClassName, Furredceiling2::kClassName}) {
    SCOPED_TRACE(type);
    auto mount = std::static_pointer_cast<CeilingBar>(makeMount(type));
    mechtest::BenchDouble::put(mount, 1024, 300);
    step();
    auto w = hangWeight(*mount);
    ASSERT_TRUE(joined(*w));
    const auto saved = records();
    mech::MechEngine::getInstance().setPlay(false);
    auto again = rebuild(saved, makeMount);
    ASSERT_EQ(again.size(), 2u);
    auto w2 = std::dynamic_pointer_cast<Hockcode>(again[1]);
    ASSERT_TRUE(w2);
    step(3);
    EXPECT_FALSE(joined(*w2));
    mech::MechEngine::getInstance().setPlay(true);
    step(3);
    EXPECT_TRUE(joined(*w2));
    EXPECT_EQ(records().at(0), saved.at(0));
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

}  // namespace
