// The hook family: what each hook class sets on the hook base (type, joining
// point, size, material, joint limit, turning), which pairs join, and the
// wood-block hook turning its partner across the pull.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "mech/world/WorldFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/beaker/LittlePailHock.h"
#include "mech/apparatus/beaker/OverflowCupHock.h"
#include "mech/apparatus/ceiling/CeilHook.h"
#include "mech/apparatus/hookSpring/GouSTop.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/apparatus/forceParallelogram/HockRing.h"
#include "mech/hook/RubberBandHock.h"
#include "mech/hook/LeverHook.h"
#include "mech/apparatus/gravityPlate/IPHook.h"
#include "mech/apparatus/pulleyBlock/LaHook.h"
#include "mech/apparatus/pulleyBlock/WuHook.h"
#include "mech/apparatus/fixedPulley/PulleyGou.h"
#include "mech/hook/SpringHook.h"
#include "mech/hook/SpringTopHock.h"
#include "mech/hook/WoodGou.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Quad.h"
#include "platform/phys/PivotJoint.h"

namespace {

using namespace mech;
using platform::phys::CbTypePtr;
using Skin = std::shared_ptr<platform::display::DisplayObject>;

// A 20 × 40 picture: the hooks that take their size from it are 20 × 40.
Skin picture() { return platform::display::Quad::create(20, 40, 0x808080); }

// Pairs a class name with a way to make the hook. The create functions differ, some taking a
// picture and some not, so each is wrapped to give the shared PictureHook type.
struct Kind {
  std::string name;
  std::function<std::shared_ptr<PictureHook>()> make;
};

// The list is built once, on the first call, but it stores functions and not hooks. Each call of
// make therefore gives a new hook with a picture of its own.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"SpringHook", [] { return SpringHook::create(picture()); }},
      {"SpringTopHock", [] { return SpringTopHock::create(picture()); }},
      {"WoodGou", [] { return WoodGou::create(); }},
      {"LeverHook", [] { return LeverHook::create(picture()); }},
      {"IPHook", [] { return IPHook::create(); }},
      {"PulleyGou", [] { return PulleyGou::create(picture()); }},
      {"LaHook", [] { return LaHook::create(picture()); }},
      {"WuHook", [] { return WuHook::create(picture()); }},
      {"AluminumHook", [] { return AluminumHook::create(picture()); }},
      {"CeilHook", [] { return CeilHook::create(picture()); }},
      {"GouSTop", [] { return GouSTop::create(picture()); }},
      {"HockGouBottom", [] { return HockGouBottom::create(picture()); }},
      {"HockGouTop", [] { return HockGouTop::create(picture()); }},
      {"HockRing", [] { return HockRing::create(picture()); }},
      {"RubberBandHock", [] { return RubberBandHock::create(picture()); }},
      {"LittlePailHock", [] { return LittlePailHock::create(); }},
      {"OverflowCupHock", [] { return OverflowCupHock::create(); }},
  };
  return k;
}

// Fixture that puts single hooks straight into the world, each in its own shell, without the
// apparatus that would normally carry them. Tests remove a hook by taking its parent shell off the
// bench.
class HookFamilyTest : public mechtest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    // A manual clock moves only when told to, and no test here moves it. Stepping the world does
    // not touch it either, so timer time and physics time stay apart. The queue is built on this
    // clock, which is why the fixture keeps hold of it.
    clock = std::make_shared<platform::core::ManualClock>();
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    // Without gravity a hook with nothing to hold it stays where it was put, so whether two hooks
    // meet depends on the places given to make.
    world().setGravity({0, 0});
  }
  // The order matters: the hook gets its place, goes into a shell and onto the bench, and only
  // then is init called. The default place is the same for every hook, so two hooks made without
  // coordinates lie on top of each other.
  std::shared_ptr<PictureHook> make(const std::string& name, double x = 400, double y = 400) {
    for (auto& k : kinds())
      if (k.name == name) {
        auto h = k.make();
        h->setX(x);
        h->setY(y);
        auto shell = platform::display::Sprite::create();
        shell->addChild(h);
        equipment->addChild(shell);
        h->init();
        return h;
      }
    // This marks the test as failed but does not stop it, so the caller still gets a null pointer
    // and has to check it before use.
    ADD_FAILURE() << "no hook " << name;
    return nullptr;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) world().step(1.0 / 60);
  }
  // Two hooks count as joined when they share one joint and each names the other as its partner.
  // The joint is first checked for null, because two free hooks would otherwise agree on having
  // none.
  static bool joined(const std::shared_ptr<HockBase>& a, const std::shared_ptr<HockBase>& b) {
    return a->getJoint() && a->getJoint() == b->getJoint() && a->bind.lock() == b && b->bind.lock() == a;
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
};

// What one class is expected to set. The size is that of the body, which need not be the
// picture's: PulleyGou takes a 20 × 40 picture and has a 40 × 80 body.
struct Row {
  const char* name;
  CbTypePtr type;
  double connectX, connectY;  // with a 20 × 40 picture
  double width, height;
  const char* material;  // "steel", "wood" or "base"
  double limit;
  bool turns;  // the engine may turn the body
};

// Makes one hook at a time and compares it with its row. No step is run, so the values are those
// that init leaves behind.
TEST_F(HookFamilyTest, EachClassSetsItsTypePointSizeMaterialAndLimit) {
  using C = CallbackTypeStr;
  const std::vector<Row> rows = {
      {"SpringHook", C::SPRING_HOOK(), 0, 21, 20, 40, "steel", 25, true},
      {"SpringTopHock", C::SPRING_TOP_HOCK(), -3, -14, 20, 40, "steel", 50, true},
      {"WoodGou", C::WOOD_HOOK_GOU(), 0, 0, 34, 34, "base", 50, true},
      {"LeverHook", C::LEVER_HOOK_GOU(), 0, 0, 20, 40, "base", 50, false},
      {"IPHook", C::PLASTICPLATE_HOOK(), 0, 0, 30, 30, "base", 50, true},
      {"PulleyGou", C::PULLEY_HOOK(), 0, 39, 40, 80, "base", 50, false},
      {"LaHook", C::LA_HOOK(), 0, 14, 20, 40, "base", 50, false},
      {"WuHook", C::LA_HOOK(), 0, 14, 20, 40, "base", 50, false},
      {"AluminumHook", C::ALUMINUM_BLOCK(), 0, -14, 20, 40, "steel", 50, true},
      {"CeilHook", C::CEIL_HOOK(), 0, 14, 50, 50, "base", 50, false},
      {"GouSTop", C::HOOK_TOP_GOU(), -3, -14, 20, 40, "steel", 50, true},
      {"HockGouBottom", C::HOOK_BOTTOM_GOU(), 0, 14, 20, 40, "steel", 50, true},
      {"HockGouTop", C::HOOK_TOP_GOU(), -3, -14, 20, 40, "steel", 50, true},
      {"HockRing", C::HOOK_TOP_GOU(), 0, -10, 20, 40, "steel", 50, true},
      {"RubberBandHock", C::RUBBER_BAND_HOCK(), 0, 0, 20, 40, "steel", 50, true},
      {"LittlePailHock", C::LITTLE_PAIL_HOCK(), 0, 0, 40, 20, "wood", 50, true},
      {"OverflowCupHock", C::OVERFLOW_CUP_HOCK(), 0, 0, 40, 20, "wood", 50, true},
  };
  const auto steel = MaterialUtil::getMaterial(MaterialUtil::STEEL);
  const auto wood = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto h = make(row.name);
    ASSERT_TRUE(h && h->body());
    EXPECT_TRUE(h->body()->cbTypes().has(row.type));
    EXPECT_EQ(h->connectPosition().x, row.connectX);
    EXPECT_EQ(h->connectPosition().y, row.connectY);
    // The size is checked through the mass, width × height × density × 0.001. For LeverHook, with
    // density 1, that is 20 × 40 × 0.001 = 0.8; for PulleyGou it is 40 × 80 × 0.001 = 3.2.
    EXPECT_NEAR(h->body()->mass(), row.width * row.height * h->_material->density * 0.001, 1e-9);
    const std::string m = row.material;
    // "base" stands for a material with density 1 and, as checked below, no dynamic friction.
    const double density = m == "steel" ? steel.density : m == "wood" ? wood.density : 1;
    EXPECT_EQ(h->_material->density, density);
    if (m == "base") {
      EXPECT_EQ(h->_material->dynamicFriction, 0);
    }
    EXPECT_EQ(h->jointMaxForce(), row.limit);
    // Two different switches with similar names. The one on the body says whether the engine may
    // turn it and differs by class; the one on the hook, checked below, is false for every class,
    // even where the body may turn.
    EXPECT_EQ(h->body()->allowRotation(), row.turns);
    EXPECT_TRUE(h->sensorEnabled());
    EXPECT_FALSE(h->allowSlice());
    EXPECT_FALSE(h->allowRotation());
    // The next hook is made at the same place, so this one has to leave the bench first.
    h->parent()->removeFromParent();
  }
}

// The second hook is made 2 px right of the first and 1 px below it, so the bodies overlap from
// the start and only their types decide whether they join.
TEST_F(HookFamilyTest, PairsJoinOnlyWhereOneListCoversTheOther) {
  struct Pair {
    const char *a, *b;
    bool joins;
  };
  const std::vector<Pair> pairs = {
      {"HockGouTop", "HockGouBottom", true},       // a hooked weight under another
      {"HockGouTop", "HockGouTop", true},          // both listen generally
      {"SpringTopHock", "SpringHook", true},       // a scale hangs from a scale
      {"SpringTopHock", "LittlePailHock", false},  // the ring against the pail's side hook
      {"SpringTopHock", "HockGouBottom", false},
      {"OverflowCupHock", "SpringHook", false},
      {"OverflowCupHock", "LittlePailHock", true},
      {"LaHook", "SpringHook", true},
      {"LaHook", "WuHook", false},
      {"LaHook", "HockGouBottom", false},
      {"PulleyGou", "HockGouTop", true},
      {"PulleyGou", "SpringHook", true},  // the scale's general list has PULLEY_HOOK
      {"HockRing", "HockGouBottom", true},
      {"HockRing", "HockRing", false},
      {"HockRing", "HockGouTop", true},  // the general list takes upper hooks
      {"WoodGou", "WoodGou", false},
      {"WoodGou", "CeilHook", true},
      {"RubberBandHock", "IPHook", true},
      {"AluminumHook", "LeverHook", true},
      {"CeilHook", "AluminumHook", true},
      {"GouSTop", "SpringHook", true},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " + " + p.b);
    auto a = make(p.a), b = make(p.b, 402, 401);
    // A join comes out of stepping the world, so the result is read after the steps and not
    // straight after make.
    step(2);
    EXPECT_EQ(joined(a, b), p.joins);
    a->parent()->removeFromParent();
    b->parent()->removeFromParent();
    // One step with the bench empty, so that the world has run without the old pair before the
    // next one is made in the same place.
    step();
  }
}

TEST_F(HookFamilyTest, TheWoodBlockHookTurnsItsPartnerAcrossThePull) {
  auto wood = make("WoodGou");
  auto scaleHook = make("SpringHook", 401, 402);
  step();  // joined bodies ignore each other: the join's report is the last
  // The turn belongs to the join, so the angle below means something only if the pair has joined.
  ASSERT_TRUE(joined(wood, scaleHook));
  // A quarter turn, about -1.5708 rad, from the angle of 0 at which the partner was made.
  EXPECT_NEAR(scaleHook->body()->rotation(), -M_PI / 2, 1e-9);
}

// LeverHook is one of the classes whose body the engine may not turn. An angle set on the hook
// must reach its body, and the steps must not write another angle back to the hook.
TEST_F(HookFamilyTest, HooksTheEngineMayNotTurnAreTurnedByTheirHosts) {
  auto lever = make("LeverHook");
  lever->setRotation(0.5);
  step(3);
  EXPECT_NEAR(lever->body()->rotation(), 0.5, 1e-9);
  EXPECT_NEAR(lever->rotation(), 0.5, 1e-9);
}

// The band's end carries a priority mark in its body's user data, while a ring, which it may hang
// on, does not. Both are made at the same place, but no step is run.
TEST_F(HookFamilyTest, ABandEndIsGrabbedBeforeWhatItHangsOn) {
  auto band = make("RubberBandHock");
  EXPECT_TRUE(band->body()->userData().priority);
  EXPECT_FALSE(make("HockRing")->body()->userData().priority);
}

// Where each class puts its picture (a 20 × 40 one where it takes one): the
// pivot, whether it is an invisible face, whether it hangs in a holder of its
// own, and whether the hook is saved by itself.
TEST_F(HookFamilyTest, EachClassPlacesItsPictureAndSaysWhetherItIsSaved) {
  // "face" expects an alpha of 0, and "held" expects one extra display object between the hook and
  // its picture.
  struct Placing {
    const char* name;
    double pivotX, pivotY;
    bool face, held, saved;
  };
  // Many pivots are the middle of the picture: 10, 20 for one of 20 × 40 and 17, 17 for WoodGou's
  // 34 × 34. IPHook is the only class here that is not saved by itself.
  const std::vector<Placing> rows = {
      {"SpringHook", 0, 0, false, false, true},       {"SpringTopHock", 10, 20, false, false, true},
      {"WoodGou", 17, 17, true, false, true},         {"LeverHook", 0, 0, false, false, true},
      {"IPHook", 7.5, 7.5, true, false, false},       {"PulleyGou", 14, 6, false, true, true},
      {"LaHook", 10, 20, false, false, true},         {"WuHook", 10, 20, false, false, true},
      {"AluminumHook", 0, 0, false, false, true},     {"CeilHook", 0, 0, false, false, true},
      {"GouSTop", 0, 0, false, false, true},          {"HockGouBottom", 0, 0, false, false, true},
      {"HockGouTop", 0, 0, false, false, true},       {"HockRing", 0, 0, false, false, true},
      {"RubberBandHock", 0, 0, false, false, true},   {"LittlePailHock", 20, 10, true, false, true},
      {"OverflowCupHock", 20, 10, true, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto h = make(row.name);
    ASSERT_TRUE(h && h->skin());
    EXPECT_EQ(h->skin()->pivotX(), row.pivotX);
    EXPECT_EQ(h->skin()->pivotY(), row.pivotY);
    EXPECT_EQ(h->skin()->alpha() == 0, row.face);
    auto* holder = h->skin()->parent();
    ASSERT_TRUE(holder);
    // The picture's parent is either the hook itself or, when held, a holder whose own parent is
    // the hook.
    EXPECT_EQ(holder != h.get(), row.held);
    if (row.held) {
      EXPECT_EQ(holder->parent(), h.get());
    }
    EXPECT_EQ(h->getAllowSaveData(), row.saved);
    h->parent()->removeFromParent();
  }
}

}  // namespace
