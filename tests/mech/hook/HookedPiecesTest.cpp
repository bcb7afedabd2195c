// The hooked pieces beside the scale: the wooden block's hook on its side
// or on top, the drop under the finger, lifting a hung piece off its hook,
// and the records: what each piece keeps through save and undo, coming back
// hanging at once, and hostile values clamped or refused.

#include <gtest/gtest.h>

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/support/HangingFixture.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/hook/WoodGou.h"

namespace {

using mech::FiftyLvblock;
using mech::FiveLublock;
using mech::Hockcode;
using mech::HookWood;
using mech::TenLublock;

// Puts hooked pieces on a test bench, steps the engine and checks where their hooks sit, which
// joints hold and what their records bring back. The save tests share one path: take records from
// live pieces, hand them to rebuild, then pick a piece by class from the returned list and compare
// it. A hook that changes sides is read only after a step, while a rebuilt pair is checked before
// any step. Tests that run several cases in one fixture clear the earlier pieces first, because
// lookups by class and record counts rely on it.
class HookedPiecesTest : public mechtest::HangingFixture {
 protected:
  template <class T>
  std::shared_ptr<T> only(const std::vector<std::shared_ptr<mech::MechanicsBase>>& items) {
    // The first match wins, so two pieces of one class in the list would hide each other. With no
    // match the result is null, which callers must check before use.
    for (auto& i : items)
      if (auto t = std::dynamic_pointer_cast<T>(i)) return t;
    return nullptr;
  }
};

TEST_F(HookedPiecesTest, TheWoodenBlocksHookSitsOnItsSideOrOnTop) {
  auto b = put<HookWood>(1024, 1000);
  // A kinematic block is not moved by gravity or by its hook, so the centre taken once on the next
  // line stays a valid origin through all the steps below.
  b->body()->setType(platform::phys::BodyType::Kinematic);
  const auto c = b->body()->position();
  // Reads the hook anew on each call. Heights grow downwards, so a hook above the block has a
  // negative y.
  auto hook = [&] { return b->gou->body()->position() - c; };
  // New: on the right side, level with the centre.
  EXPECT_NEAR(hook().x, HookWood::kWidth / 2 + 30, 1e-6);
  EXPECT_NEAR(hook().y, 0, 1e-6);
  EXPECT_TRUE(b->ishorizon());
  EXPECT_NEAR(b->gouImg->rotation(), 0, 1e-12);
  EXPECT_EQ(b->gou->bindParent.lock(), b);

  b->setIsTop(true);
  step();
  EXPECT_NEAR(hook().x, 0, 0.5);
  EXPECT_NEAR(hook().y, -HookWood::kHeight / 2 - 30, 0.5);
  EXPECT_NEAR(b->gouImg->rotation(), -M_PI / 2, 1e-12) << "a quarter turn anticlockwise";
  EXPECT_FALSE(b->ishorizon());
  b->setIsTop(false);
  step();
  EXPECT_NEAR(hook().x, HookWood::kWidth / 2 + 30, 0.5);
  EXPECT_NEAR(b->gouImg->rotation(), 0, 1e-12);
  EXPECT_TRUE(b->ishorizon());
  // One weld at a time holds the hook.
  int welds = 0;
  // Adds up the active flags, so a weld that is still listed on the body but switched off does not
  // count.
  for (auto* j : b->gou->body()->constraints()) welds += j->active;
  EXPECT_EQ(welds, 1);
  // Tilted until the hook stands 1 px off the centre's height.
  b->body()->setRotation(std::asin(1.0 / (HookWood::kWidth / 2 + 30)) + 1e-4);
  step(2);
  // The side is still the right one here, so the answer must follow the hook's real height and not
  // the setting. The arm is kWidth / 2 + 30, its sine gives 1 px, and the extra 1e-4 rad takes it
  // just past that.
  EXPECT_FALSE(b->ishorizon());
}

TEST_F(HookedPiecesTest, ADropFromTheToolboxPutsThePieceUnderTheFinger) {
  // The held point and the expected centre add up to the same offset for each piece: a block held
  // at {34.5, 62.5} is centred on the drop point, and one held at {0, 0} has its centre 34.5 px
  // right of it and 62.5 px below.
  struct Case {
    bool weight;
    platform::display::Point held;
    Vec2 centre;  // from the drop point
  } cases[] = {
      {false, {34.5, 62.5}, {0, 0}}, {false, {0, 0}, {34.5, 62.5}},
      {true, {40, 50}, {0, 0}},      {true, {0, 0}, {40, 50}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.weight ? "weight " : "block ") << c.held.x << ", " << c.held.y);
    std::shared_ptr<mech::MechanicsBase> piece;
    if (c.weight) {
      auto w = Hockcode::create();
      w->set_dragPivotP(c.held);
      piece = w;
    } else {
      auto b = TenLublock::create();
      b->set_dragPivotP(c.held);
      piece = b;
    }
    // The held point has to be set by now, as it decides where the piece lands: the block held at
    // {0, 0} must end up at 834.5, 562.5.
    mechtest::BenchDouble::put(piece, 800, 500);
    EXPECT_NEAR(piece->body()->position().x, 800 + c.centre.x, 1e-9);
    EXPECT_NEAR(piece->body()->position().y, 500 + c.centre.y, 1e-9);
    // Taken before the step and compared after it, so a hook that did not move with its piece
    // shows up as a jump in height when the joint pulls it in.
    const Vec2 hookFromCentre = piece->allBody()[1]->position() - piece->body()->position();
    step();
    EXPECT_NEAR((piece->allBody()[1]->position() - piece->body()->position()).y, hookFromCentre.y, 0.5)
        << "the hook came along";
    // Takes the whole shell away, so the next case drops onto a free spot.
    piece->parent()->removeFromParent();
  }
}

TEST_F(HookedPiecesTest, LiftingAHungPieceStraightUpUnhooksItSidewaysKeepsIt) {
  struct Case {
    const char* name;
    double dx, dy;  // the drag's first 25 px
    bool unhooked;
  } cases[] = {{"up", 0, -25, true}, {"sideways", 25, 0, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = zeroedScale(1024, 400);
    auto upper = put<Hockcode>(1400, 300);
    hangFrom(*s->gou, *upper, *upper->top);
    step(5);
    auto lower = put<Hockcode>(1600, 300);
    hangFrom(*upper->bottom, *lower, *lower->top);
    // Gives the chain time to come to rest, since the drag below starts from the upper weight's
    // position at that moment.
    step(120);
    ASSERT_TRUE(s->hookJoined());
    ASSERT_TRUE(lower->top->getJoint());
    const auto p = upper->body()->position();
    // Upwards, the path runs through 0, -10, -25 and -35 px. Sideways it goes 10 and 25 px across
    // and only then 10 px up, so that case also shows that a late move upwards does not unhook the
    // piece.
    drag({{p.x, p.y}, {p.x + c.dx * 0.4, p.y + c.dy * 0.4}, {p.x + c.dx, p.y + c.dy}, {p.x + c.dx, p.y + c.dy - 10}});
    step();
    EXPECT_EQ(!s->hookJoined(), c.unhooked);
    EXPECT_TRUE(lower->top->getJoint()) << "the weight below stays on the bottom hook";
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

TEST_F(HookedPiecesTest, ChosenMassesAndTheHookSideSurviveSaveAndUndo) {
  auto ten = put<TenLublock>(600, 300);
  // The choices here, 0 and 3, both differ from the fallback 2, so a rebuild that lost the mode
  // could not pass by luck.
  ten->setselectedIndex(0);
  auto weight = put<Hockcode>(900, 300);
  weight->setselectedIndex(3);
  auto wood = put<HookWood>(1300, 300);
  wood->setIsTop(true);
  // Spreads 150 g over the block and its hook. Both shares are noted on the next line, because the
  // rebuilt piece must match each of them and not just the sum.
  mech::BodyRowRecords::shareMass(wood->allBody(), 150);
  const double woodBlock = wood->body()->mass(), woodHook = wood->gou->body()->mass();
  step(5);
  const auto first = records();
  // Twice through the rebuild: the second round's records equal the first's.
  auto items = rebuild(first);
  const auto second = records();
  // Replaces the first round's pieces, so the checks below look at pieces that have been through
  // two rebuilds.
  items = rebuild(second);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    for (const char* key : {"mode", "isTop", "masses", "classType"})
      EXPECT_EQ(first[i][key], second[i][key]) << first[i]["classType"].asString() << " " << key;

  auto ten2 = only<TenLublock>(items);
  auto weight2 = only<Hockcode>(items);
  auto wood2 = only<HookWood>(items);
  ASSERT_TRUE(ten2 && weight2 && wood2);
  EXPECT_EQ(ten2->mode(), 0);
  EXPECT_EQ(ten2->massLabel()->text(), "10g");
  EXPECT_NEAR(ten2->body()->mass() + ten2->gou->body()->mass(), 10, 1e-9);
  EXPECT_EQ(weight2->mode(), 3);
  // Choice 3 stands for 100 g in the whole weight; the body carries 92 g and the other 8 g sit in
  // the rest of its bodies.
  EXPECT_NEAR(weight2->body()->mass(), 92, 1e-9);
  EXPECT_TRUE(wood2->isTop());
  EXPECT_NEAR(wood2->body()->mass(), woodBlock, 1e-9);
  EXPECT_NEAR(wood2->gou->body()->mass(), woodHook, 1e-9);
  EXPECT_NEAR(woodBlock + woodHook, 150, 1e-9);
}

TEST_F(HookedPiecesTest, HostileRecordsAreClampedOrRefused) {
  auto ten = put<TenLublock>(600, 300);
  auto wood = put<HookWood>(1300, 300);
  // Real records serve as the base, so each case below differs from a good one in a single field.
  Value tenRecord = ten->getData(), woodRecord = wood->getData();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  // Numbers outside 0 to 3 go to the nearest end: 7 and 1e300 give 3, -2 gives 0. NaN, text and an
  // absent value have no nearest end and give 2.
  struct Case {
    Value mode;
    int expected;
  } modes[] = {{Value(7), 3}, {Value(-2), 0}, {Value(1e300), 3}, {Value(NAN), 2}, {Value("x"), 2}, {Value(), 2}};
  for (auto& c : modes) {
    tenRecord["mode"] = c.mode;
    auto t = only<TenLublock>(rebuild({tenRecord}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->mode(), c.expected) << c.mode.toString();
    // Checks the masses as well as the index, since a clamped mode must also reach the bodies.
    EXPECT_NEAR(t->body()->mass() + t->gou->body()->mass(), mech::MassChoice::grams(c.expected), 1e-9);
  }
  // Masses that are not two finite positive numbers within the popup's
  // range leave the block at 20 g and its hook at its own mass.
  const double hookOwn = woodRecord["masses"][1].toNumber();
  // Each value breaks one rule: not finite, negative, too heavy, too short, not an array. In the
  // first three the hook's entry is a plain 1, yet the hook must keep its own mass, so the pair is
  // taken or refused as a whole.
  for (Value bad : {Value::array({Value(NAN), Value(1)}), Value::array({Value(-5), Value(1)}),
                    Value::array({Value(5000), Value(1)}), Value::array({Value(10)}), Value("heavy")}) {
    woodRecord["masses"] = bad;
    auto w = only<HookWood>(rebuild({woodRecord}));
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->body()->mass(), HookWood::kMass, 1e-9);
    EXPECT_NEAR(w->gou->body()->mass(), hookOwn, 1e-9);
  }
  woodRecord.erase("masses");
  auto older = only<HookWood>(rebuild({woodRecord}));
  ASSERT_TRUE(older);
  EXPECT_NEAR(older->body()->mass(), HookWood::kMass, 1e-9) << "a file without masses opens as before";

  // A weight's hook record that is no object, or one its hook refuses,
  // leaves that hook as a new weight has it, in its place on the weight.
  auto weight = put<Hockcode>(900, 300);
  Value weightRecord = weight->getData();
  // Measured relative to the weight, so it can be compared with rebuilt weights wherever they
  // stand.
  const Vec2 topAt = weight->top->body()->position() - weight->body()->position();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  Value badPose = weightRecord["top_data"];
  badPose["_x"] = NAN;
  for (Value bad : {Value("hook"), badPose, Value()}) {
    weightRecord["top_data"] = bad;
    auto w = only<Hockcode>(rebuild({weightRecord}));
    ASSERT_TRUE(w && w->top->body());
    EXPECT_TRUE(std::isfinite(w->top->body()->position().x));
    const Vec2 at = w->top->body()->position() - w->body()->position();
    EXPECT_NEAR(at.x, topAt.x, 1e-6);
    EXPECT_NEAR(at.y, topAt.y, 1e-6);
    EXPECT_NEAR(w->top->body()->mass(), Hockcode::kHookMass, 1e-9);
  }
}

TEST_F(HookedPiecesTest, EveryHookedPieceComesBackHangingAtOnceWhicheverRecordComesFirst) {
  // Each piece keeps its hook's identifier: joined by the saved hook
  // records, while paused, to the very hook it hung from.
  struct Saved {
    const char* name;
    // Hangs a new piece on the given hook.
    std::function<std::shared_ptr<mech::HockBase>(mech::HockBase&)> hang;  // gives the piece's hook
    std::function<std::shared_ptr<mech::HockBase>(const std::vector<std::shared_ptr<mech::MechanicsBase>>&)> hookOf;
  };
  // T appears in no parameter and cannot be deduced, hence the explicit operator() calls below.
  // The inner lambdas use only the fixture and their own arguments; one that captured name by
  // reference would dangle once this call returns.
  auto block = [&]<class T>(const char* name) {
    return Saved{name,
                 [&](mech::HockBase& h) {
                   auto p = put<T>(1500, 300);
                   hangFrom(h, *p, *p->gou);
                   return std::static_pointer_cast<mech::HockBase>(p->gou);
                 },
                 [this](const std::vector<std::shared_ptr<mech::MechanicsBase>>& items) {
                   auto p = only<T>(items);
                   return p ? std::static_pointer_cast<mech::HockBase>(p->gou) : nullptr;
                 }};
  };
  const Saved saved[] = {
      block.operator()<FiftyLvblock>("large block"),
      block.operator()<FiveLublock>("small block"),
      block.operator()<TenLublock>("chosen block"),
      {"wooden block",
       [&](mech::HockBase& h) {
         auto p = put<HookWood>(1500, 300);
         // The step after this moves the hook to the top, so hangFrom finds it there.
         p->setIsTop(true);
         step();
         hangFrom(h, *p, *p->gou);
         return std::static_pointer_cast<mech::HockBase>(p->gou);
       },
       [this](const std::vector<std::shared_ptr<mech::MechanicsBase>>& items) {
         auto p = only<HookWood>(items);
         return p ? std::static_pointer_cast<mech::HockBase>(p->gou) : nullptr;
       }},
      {"weight",
       [&](mech::HockBase& h) {
         auto p = put<Hockcode>(1500, 300);
         hangFrom(h, *p, *p->top);
         return std::static_pointer_cast<mech::HockBase>(p->top);
       },
       [this](const std::vector<std::shared_ptr<mech::MechanicsBase>>& items) {
         auto p = only<Hockcode>(items);
         return p ? std::static_pointer_cast<mech::HockBase>(p->top) : nullptr;
       }},
  };
  for (auto& c : saved) {
    SCOPED_TRACE(c.name);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    engine().setPlay(true);
    auto s = zeroedScale(1024, 300);
    c.hang(*s->gou);
    step(200);
    ASSERT_TRUE(s->hookJoined());
    const double hung = s->force;
    // Paused before saving, so no later step can join the rebuilt pair by nearness and hide a lost
    // hook record.
    engine().setPlay(false);
    // Either record may come first: the pair joins once both are back.
    const auto first = records();
    ASSERT_EQ(first.size(), 2u);
    auto reversed = first;
    std::swap(reversed[0], reversed[1]);
    std::vector<std::shared_ptr<mech::MechanicsBase>> items;
    for (const auto& order : {first, reversed}) {
      items = rebuild(order);
      auto s2 = only<mech::SpringTension>(items);
      auto hook = c.hookOf(items);
      ASSERT_TRUE(s2 && hook);
      EXPECT_TRUE(s2->hookJoined()) << "joined by the saved hook record, while paused";
      // Each hook must point at the other; a link in one direction only would pass just one of
      // these two checks.
      EXPECT_EQ(s2->gou->bind.lock(), hook);
      EXPECT_EQ(hook->bind.lock(), s2->gou);
    }
    // These are the pieces from the last order, the reversed one, so the force is compared for
    // that pair.
    auto s2 = only<mech::SpringTension>(items);
    engine().setPlay(true);
    step(200);
    EXPECT_NEAR(s2->force, hung, 0.02);
  }
}

TEST_F(HookedPiecesTest, DeletingAPieceLeavesNoBodyOrJointBehind) {
  // Two baselines are kept: the empty bench, and below it the bench with only the scale.
  const auto bodies0 = world().bodies().size(), joints0 = world().constraints().size();
  auto s = zeroedScale(1024, 300);
  const auto bodiesS = world().bodies().size(), jointsS = world().constraints().size();
  auto w = put<Hockcode>(1500, 300);
  hangFrom(*s->gou, *w, *w->top);
  auto b = put<FiftyLvblock>(1500, 600);
  hangFrom(*w->bottom, *b, *b->gou);
  auto wood = put<HookWood>(600, 1000);
  step(60);
  ASSERT_TRUE(s->hookJoined());
  // The local pointers keep the pieces alive after this, so the bodies and joints must go through
  // the removal itself and not through destructors. The weight leaves first, while it still hangs
  // from the scale.
  for (auto& piece : std::vector<std::shared_ptr<mech::MechanicsBase>>{w, b, wood}) piece->parent()->removeFromParent();
  step(40);  // past the hooks' re-arm delay
  EXPECT_EQ(world().bodies().size(), bodiesS);
  EXPECT_EQ(world().constraints().size(), jointsS);
  EXPECT_FALSE(s->hookJoined());
  s->parent()->removeFromParent();
  step();
  EXPECT_EQ(world().bodies().size(), bodies0);
  EXPECT_EQ(world().constraints().size(), joints0);
}

}  // namespace
