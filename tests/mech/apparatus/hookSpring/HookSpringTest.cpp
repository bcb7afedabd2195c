// The hook spring on the bench: it stands 200 px tall, hangs by its top hook
// from a spring scale and stretches by m·g/k under each load, k the engine's
// stiffness of the app's spring; the spring popup's line switch shows its
// level line; deleting either the spring or the hook spring takes the other
// with it; and a bench rebuilt from its records keeps the hooks' joins, the
// link to the spring and the blocks' own collision layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mech/support/ApparatusAtlas.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringJointView.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/hookSpring/GouSpringBottom.h"
#include "mech/apparatus/hookSpring/GouSBottom.h"
#include "mech/apparatus/hookSpring/GouSTop.h"
#include "mech/apparatus/hookSpring/GouSpringTop.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "physics/PhysicsFacade.h"
#include "platform/display/Canvas.h"
#include "platform/mvc/Mediator.h"

namespace {

using mech::GouSpringBottom;
using mech::Hockcode;
using platform::phys::Vec2;

// Deletes from the bench what an apparatus asks to be deleted.
class Deleter : public platform::mvc::Mediator {
 public:
  Deleter() : Mediator("hookSpringDeleter") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {physics::AppStr::DEL_ONE_EQUIPMENT};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    auto item = n.getBody().object<platform::display::DisplayObject>();
    if (item && item->parent()) item->parent()->removeFromParent();
  }
};

class HookSpringTest : public mechtest::HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    mech::JointViewClasses::registerAll();
    ASSERT_TRUE(mechtest::loadApparatusAtlas("GouSpring"));
    physics::PhysicsFacade::getInstance().registerMediator(std::make_shared<Deleter>());
  }
  // The world's stiffness (g/s²) of the hook spring whose popup shows k N/m.
  static double stiffness(double k = 100 * GouSpringBottom::kFrequency) {
    return GouSpringBottom::kStiffnessPerNewtonPerMetre * k;
  }
  static double gap(const GouSpringBottom& s) {
    return s.body()->worldPointToLocal(s.upper()->body()->position()).y * -1;
  }
  // A hook spring hung by its top hook from a zeroed scale.
  std::shared_ptr<GouSpringBottom> hung() {
    scale = zeroedScale(1024, 300);
    auto s = put<GouSpringBottom>(1300, 700);
    hangFrom(*scale->gou, *s, *s->upper()->top());
    step(3);
    EXPECT_TRUE(s->upper()->top()->isUseing) << "the top hook holds on the scale";
    return s;
  }
  // The gap between the blocks once the spring has settled, averaged over
  // a few periods so that a small left-over swing cancels.
  double settledGap(const GouSpringBottom& s, int settle = 900, int average = 240) {
    step(settle);
    double sum = 0;
    for (int i = 0; i < average; ++i) {
      step();
      sum += gap(s);
      EXPECT_GE(gap(s), GouSpringBottom::kMinGap - 0.5);
      EXPECT_LE(gap(s), GouSpringBottom::kMaxGap + 0.5);
    }
    return sum / average;
  }
  static double massOf(const mech::MechanicsBase& piece) {
    double m = 0;
    for (auto& b : piece.allBody())
      if (b) m += b->mass();
    return m;
  }
  // The bench's records as a file keeps them (the spring's end handles are
  // made again by its view).
  std::vector<Value> saved() {
    std::vector<Value> out;
    for (auto& r : records())
      if (r["classType"].asString() != "cn.com.mirelo.mech.sensor::BaseSensor") out.push_back(r);
    return out;
  }
  static std::shared_ptr<mech::MechanicsBase> maker(const std::string& type) {
    if (type == GouSpringBottom::kClassName) return GouSpringBottom::create();
    if (type == mech::SpringJointView::kClassName) return mech::SpringJointView::create();
    return make(type);
  }
  template <class T>
  static std::shared_ptr<T> find(const std::vector<std::shared_ptr<mech::MechanicsBase>>& items) {
    for (auto& item : items)
      if (auto t = std::dynamic_pointer_cast<T>(item)) return t;
    return nullptr;
  }
  // The spring's line switch, as its popup throws it.
  static void switchLine(mech::SpringJointView& view, bool on) {
    view.spring_line = on;
    platform::display::Event e("spring_line", false, platform::core::Body(on));
    view.dispatchEvent(e);
  }
  std::shared_ptr<mech::SpringTension> scale;
};

TEST_F(HookSpringTest, ANewHookSpringStands200PxTallWithItsOwnSpring) {
  auto s = put<GouSpringBottom>(1024, 900);
  EXPECT_NEAR(gap(*s), 200, 1e-6);
  auto spring = s->spring();
  ASSERT_TRUE(spring);
  EXPECT_DOUBLE_EQ(spring->frequency, 1);
  EXPECT_DOUBLE_EQ(spring->damping, 0.15);
  EXPECT_NEAR(spring->springLength, 200, 1e-6);
  auto view = spring->userData().viewAs<mech::SpringJointView>();
  ASSERT_TRUE(view && view->parent()) << "the spring is an item of the bench";
  EXPECT_EQ(view->count, 20);
  EXPECT_EQ(s->getSelectedArr(), std::vector<int>{3});
  EXPECT_EQ(s->upper()->getSelectedArr(), std::vector<int>{4});
  EXPECT_TRUE(s->body()->allowRotation());
  EXPECT_FALSE(s->upper()->body()->allowRotation());
  EXPECT_FALSE(s->allowSlice());
  EXPECT_EQ(s->getPropertySetClassName(), GouSpringBottom::kPopup);
}

TEST_F(HookSpringTest, TheLowerBlockAndItsHookStretchItByThemselves) {
  auto s = hung();
  const double unloaded = settledGap(*s);
  const double own = massOf(*s) - massOf(*s->upper());
  EXPECT_NEAR(unloaded - GouSpringBottom::kRestLength, own * 2000 / stiffness(), 0.01 * own * 2000 / stiffness());
}

// The hook spring's own relation: a load of m grams stretches it, on the
// rulers (3 px a mm), by m·g / k with the k its popup shows, over the
// popup's range of k and the hooked weights' masses (within the spring's
// 120 to 400 px of travel).
struct StretchCase {
  double k;      // N/m, as the popup shows it
  int index;     // the hooked weight's mass choice
  double grams;  // its mass
};

class HookSpringStretchTest : public HookSpringTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(HookSpringStretchTest, StretchOnTheRulersIsMgOverK) {
  const auto c = GetParam();
  auto s = hung();
  s->spring()->frequency = c.k / 100;  // as the popup's slider sets it
  const double unloaded = settledGap(*s, 500, 120);
  auto w = put<Hockcode>(1500, 300);
  w->setselectedIndex(c.index);
  hangFrom(*s->bottom(), *w, *w->top);
  step(3);
  ASSERT_TRUE(w->top->isUseing);
  EXPECT_NEAR(massOf(*w), c.grams, 1e-9);
  const double mm = (settledGap(*s, 500, 120) - unloaded) / 3;  // on the rulers
  const double due = c.grams / 1000 * 9.8 / c.k * 1000;
  RecordProperty("stretch_ratio", testing::PrintToString(mm / due));
  EXPECT_NEAR(mm / due, 1, 0.01) << mm << " mm against m·g/k = " << due << " mm";
  expectNothingRunsAway();
}

INSTANTIATE_TEST_SUITE_P(OverTheRange, HookSpringStretchTest,
                         testing::Values(StretchCase{100, 0, 10}, StretchCase{100, 1, 20}, StretchCase{100, 2, 50},
                                         StretchCase{100, 3, 100}, StretchCase{10, 0, 10}, StretchCase{20, 2, 50},
                                         StretchCase{50, 3, 100}, StretchCase{200, 0, 10},
                                         StretchCase{200, 3, 100}),
                         [](const testing::TestParamInfo<StretchCase>& i) {
                           return "k" + std::to_string(int(i.param.k)) + "Nm_" + std::to_string(int(i.param.grams)) +
                                  "g";
                         });

TEST_F(HookSpringTest, TheScaleReadsTheWeightOfWhatHangsBelowIt) {
  // The spring's push reaches the upper block, which the scale's light hook
  // and pointer hold: the scale must read the parts' and the load's weight.
  auto s = hung();
  const double parts = massOf(*s);
  for (const auto& [index, grams] : {std::pair{-1, 0.0}, {2, 50.0}, {3, 100.0}}) {
    SCOPED_TRACE(grams);
    std::shared_ptr<Hockcode> w;
    if (index >= 0) {
      w = put<Hockcode>(1500, 300);
      w->setselectedIndex(index);
      hangFrom(*s->bottom(), *w, *w->top);
      step(3);
      ASSERT_TRUE(w->top->isUseing);
    }
    step(900);
    double sum = 0;
    for (int i = 0; i < 240; ++i) {
      step();
      sum += scale->force;
    }
    const double due = newtons(parts + grams);
    EXPECT_NEAR(sum / 240, due, 0.02 * due) << "F = (parts + load) · g";
    if (w) {
      w->top->unlockJoint0();
      w->parent()->removeFromParent();
      step(40);
    }
  }
  expectNothingRunsAway();
}

TEST_F(HookSpringTest, TheHeaviestChainMeetsTheTravelLimitAndStaysFinite) {
  auto s = hung();
  mech::HockBase* host = s->bottom().get();
  for (int i = 0; i < 8; ++i) {
    auto w = put<Hockcode>(1500, 300);
    w->setselectedIndex(3);
    hangFrom(*host, *w, *w->top);
    step(3);
    host = w->bottom.get();
  }
  for (int i = 0; i < 600; ++i) {
    step();
    ASSERT_LE(gap(*s), GouSpringBottom::kMaxGap + 0.5) << "800 g would stretch it past the line joint's end";
    ASSERT_GE(gap(*s), GouSpringBottom::kMinGap - 0.5);
  }
  expectNothingRunsAway();
}

TEST_F(HookSpringTest, TheSpringsLineSwitchShowsTheLevelLine) {
  auto s = put<GouSpringBottom>(1024, 900);
  auto line = s->bottom()->line();
  EXPECT_FALSE(line->visible());
  EXPECT_NEAR(line->width(), 600, 5) << "dashes of 5 with gaps of 5 along 600 px";
  auto view = s->spring()->userData().viewAs<mech::SpringJointView>();
  for (bool on : {true, false, true}) {
    platform::display::Event e("spring_line", false, platform::core::Body(on));
    view->dispatchEvent(e);
    EXPECT_EQ(line->visible(), on);
  }
}

TEST_F(HookSpringTest, DeletingEitherTakesTheOtherWithIt) {
  {
    auto s = put<GouSpringBottom>(1024, 900);
    auto spring = s->spring();
    auto view = spring->userData().viewAs<mech::SpringJointView>();
    view->deleteFromFramework("saveNone");
    step(2);
    EXPECT_FALSE(s->parent()) << "the hook spring goes with its spring";
    EXPECT_FALSE(s->upper()->body() && s->upper()->body()->world());
  }
  {
    auto s = put<GouSpringBottom>(1024, 900);
    auto spring = s->spring();
    auto view = spring->userData().viewAs<mech::SpringJointView>();
    auto bodies = s->allBody();
    s->deleteFromFramework("saveNone");
    step(2);
    EXPECT_FALSE(spring->world()) << "the spring goes with the hook spring";
    EXPECT_FALSE(view->parent());
    for (auto& b : bodies) EXPECT_FALSE(b && b->world());
  }
  EXPECT_TRUE(world().bodies().size() > 0);
}

TEST_F(HookSpringTest, ARebuiltBenchKeepsJoinsLinkLayersAndTheLevelLine) {
  auto s = hung();
  switchLine(*s->spring()->userData().viewAs<mech::SpringJointView>(), true);
  step(60);
  // The hook spring and its spring; the scale and the spring's end handles
  // keep records of their own making.
  auto ours = [this] {
    std::vector<Value> out;
    for (auto& r : records())
      if (r["classType"].asString() == GouSpringBottom::kClassName ||
          r["classType"].asString() == mech::SpringJointView::kClassName)
        out.push_back(r);
    return out;
  };
  const auto mine = ours();
  auto back = find<GouSpringBottom>(rebuild(saved(), maker));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->upper()->top()->getJoint()) << "the top hook still holds on the scale";
  EXPECT_EQ(back->getSelectedArr(), std::vector<int>{3});
  EXPECT_EQ(back->upper()->getSelectedArr(), std::vector<int>{4});
  EXPECT_EQ(ours(), mine) << "saved again, the records are equal";
  step();
  ASSERT_TRUE(back->spring()) << "it finds the spring its record made again";
  EXPECT_TRUE(back->bottom()->line()->visible()) << "the line switch is kept";

  auto view = back->spring()->userData().viewAs<mech::SpringJointView>();
  switchLine(*view, false);
  EXPECT_FALSE(back->bottom()->line()->visible());
  back = find<GouSpringBottom>(rebuild(saved(), maker));
  step();
  EXPECT_FALSE(back->bottom()->line()->visible()) << "switched off, it stays off";
  view = back->spring()->userData().viewAs<mech::SpringJointView>();
  view->deleteFromFramework("saveNone");
  step(2);
  EXPECT_FALSE(back->parent()) << "the cascade holds after a rebuild";
  expectNothingRunsAway();
}

// An undo right after the hook spring was put on the bench rebuilds it from
// records whose parts' pictures had not yet followed their bodies (0, 0):
// the blocks still stand 200 px apart, each hook on its block, and nothing
// flies off.
TEST_F(HookSpringTest, ARecordTakenBeforeTheFirstFrameRebuildsInPlace) {
  put<GouSpringBottom>(1712, 476);
  auto back = find<GouSpringBottom>(rebuild(saved(), maker));
  ASSERT_TRUE(back);
  for (int i = 0; i < 30; ++i) {
    step();
    const auto lower = back->body()->position(), upper = back->upper()->body()->position();
    ASSERT_NEAR(lower.x, 1712, 0.5) << "frame " << i;
    ASSERT_NEAR(upper.x, 1712, 0.5) << "frame " << i;
    ASSERT_NEAR(lower.y - upper.y, 200, 1) << "frame " << i;
    ASSERT_LT(platform::phys::geom::distance(back->upper()->top()->body()->position(), upper), 0.5);
    ASSERT_LT(platform::phys::geom::distance(back->bottom()->body()->position(), lower), 0.5);
    ASSERT_NEAR(back->body()->rotation(), 0, 1e-6);
  }
  expectNothingRunsAway();
}

TEST_F(HookSpringTest, AWeightSavedHangingHangsAgainWhicheverRecordComesFirst) {
  auto s = hung();
  const double unloaded = settledGap(*s);
  auto w = put<Hockcode>(1500, 300);
  w->setselectedIndex(3);
  hangFrom(*s->bottom(), *w, *w->top);
  step(3);
  ASSERT_TRUE(w->top->isUseing);
  step(120);
  const auto list = saved();
  const double expected = 100 * 2000 / stiffness();
  for (bool weightFirst : {false, true}) {
    SCOPED_TRACE(weightFirst ? "the weight's record first" : "the bench's order");
    auto order = list;
    if (weightFirst)
      std::stable_partition(order.begin(), order.end(),
                            [](const Value& r) { return r["classType"].asString() == Hockcode::kClassName; });
    auto rebuilt = rebuild(order, maker);
    auto back = find<GouSpringBottom>(rebuilt);
    auto weight = find<Hockcode>(rebuilt);
    ASSERT_TRUE(back && weight);
    EXPECT_EQ(weight->top->bind.lock(), back->bottom()) << "joined again before the first step";
    EXPECT_TRUE(weight->top->getJoint());
    std::vector<Value> again;
    for (auto& r : records())
      if (r["classType"].asString() == Hockcode::kClassName) again.push_back(r);
    ASSERT_EQ(again.size(), 1u);
    for (auto& r : order)
      if (r["classType"].asString() == Hockcode::kClassName) EXPECT_EQ(again[0], r) << "saved again, equal";
    EXPECT_NEAR(settledGap(*back) - unloaded, expected, 0.01 * expected) << "still stretched by m·g/k";
    EXPECT_TRUE(weight->top->isUseing);
  }
  expectNothingRunsAway();
}

}  // namespace
