// Blocks and hooked weights on a spring scale: each piece weighs what it
// says, a chain of them reads the sum of its masses × g on every range of a
// zeroed scale, and the heaviest chain the pieces allow stays finite.

#include <gtest/gtest.h>

#include <functional>

#include "mech/support/HangingFixture.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/hook/HockGouBottom.h"
#include "mech/apparatus/hookedWeight/HockGouTop.h"
#include "mech/popup/BodyRowRecords.h"
#include "platform/phys/Shape.h"

namespace {

using mech::FiftyLvblock;
using mech::FiveLublock;
using mech::Hockcode;
using mech::MechanicsBase;
using mech::TenLublock;

class HangingChainTest : public mechtest::HangingFixture {
 protected:
  static double massOf(const MechanicsBase& piece) {
    double m = 0;
    for (auto& b : piece.allBody())
      if (b) m += b->mass();
    return m;
  }
  // A weight of the chosen index hung under `host`.
  std::shared_ptr<Hockcode> weightUnder(const mech::HockBase& host, int index) {
    auto w = put<Hockcode>(1400, 300);
    w->setselectedIndex(index);
    hangFrom(host, *w, *w->top);
    step(3);
    return w;
  }
};

TEST_F(HangingChainTest, EachPieceWeighsWhatItSays) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<MechanicsBase>()> make;
    int index;             // the mass chosen, -1: none
    double grams;          // the whole piece, hooks included; 0: see block
    double block;          // the block's body alone; 0: not checked
    const char* label;     // the face's text; null: none
  } cases[] = {
      {"large block", [&] { return put<FiftyLvblock>(500, 300); }, -1, 50, 0, nullptr},
      {"small block", [&] { return put<FiveLublock>(700, 300); }, -1, 5, 0, nullptr},
      {"chosen block, new", [&] { return put<TenLublock>(900, 300); }, -1, 50, 0, "50g"},
      {"chosen block, 10 g", [&] { return put<TenLublock>(900, 300); }, 0, 10, 0, "10g"},
      {"chosen block, 100 g", [&] { return put<TenLublock>(900, 300); }, 3, 100, 0, "100g"},
      {"hooked weight, new", [&] { return put<Hockcode>(1100, 300); }, -1, 50, 42, "50g"},
      {"hooked weight, 10 g", [&] { return put<Hockcode>(1100, 300); }, 0, 10, 2, "10g"},
      {"hooked weight, 20 g", [&] { return put<Hockcode>(1100, 300); }, 1, 20, 12, "20g"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto piece = c.make();
    auto* choice = dynamic_cast<mech::MassChoice*>(piece.get());
    if (c.index >= 0) choice->setselectedIndex(c.index);
    if (c.grams > 0) EXPECT_NEAR(massOf(*piece), c.grams, 1e-9);
    if (c.block > 0) EXPECT_NEAR(piece->body()->mass(), c.block, 0.05);
    if (c.label) EXPECT_EQ(choice->massLabel()->text(), c.label);
    if (choice) {
      choice->setselectedIndex(-1);
      choice->setselectedIndex(4);
      EXPECT_EQ(choice->mode(), c.index >= 0 ? c.index : 2) << "an index outside 0..3 changes nothing";
    }
    EXPECT_FALSE(piece->body()->allowRotation());
    EXPECT_FALSE(piece->allowSlice());
  }
}

TEST_F(HangingChainTest, AChainReadsTheSumOfItsMassesOnEveryRange) {
  // From the top: hooked weights of the chosen indices, then a block.
  struct Case {
    int range;
    std::vector<int> weights;
    std::function<std::shared_ptr<MechanicsBase>(mech::HockBase&)> last;
  } cases[] = {
      {0, {3, 2}, [&](mech::HockBase& host) {
         auto b = put<TenLublock>(1500, 300);
         b->setselectedIndex(1);
         hangFrom(host, *b, *b->gou);
         return b;
       }},
      {1, {3, 3, 1}, [&](mech::HockBase& host) {
         auto b = put<FiftyLvblock>(1500, 300);
         hangFrom(host, *b, *b->gou);
         return b;
       }},
      {2, {3, 3, 3, 3, 3, 3}, [&](mech::HockBase& host) {
         auto b = put<FiveLublock>(1500, 300);
         hangFrom(host, *b, *b->gou);
         return b;
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range);
    auto s = zeroedScale(1024, 300, c.range);
    double grams = 0;
    mech::HockBase* host = s->gou.get();
    std::vector<std::shared_ptr<MechanicsBase>> chain;
    for (int index : c.weights) {
      auto w = weightUnder(*host, index);
      grams += massOf(*w);
      host = w->bottom.get();
      chain.push_back(w);
    }
    auto block = c.last(*host);
    grams += massOf(*block);
    chain.push_back(block);
    step(900);
    for (auto& piece : chain) ASSERT_TRUE(piece->body()->position().y < 1400) << "the chain holds together";
    const double w = newtons(grams);
    EXPECT_NEAR(s->force, w, 0.02 + 0.003 * w) << grams << " g";
    EXPECT_NEAR(std::stod(s->readingText()), w, 0.02 + 0.003 * w);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

TEST_F(HangingChainTest, HeavyBlocksDroppedOnTheTwentyNewtonScaleStayFinite) {
  // The large block's popup takes masses up to 10 kg. Dropped from rest, a
  // load swings to twice its stretch: from 1.5 kg on, the pointer meets its
  // end stop, the guides cannot stop the load and the scale lets it go,
  // whole and where it was held.
  for (double grams : {1500.0, 10000.0}) {
    SCOPED_TRACE(testing::Message() << grams << " g");
    auto s = zeroedScale(1024, 300, 2);
    auto b = put<FiftyLvblock>(1500, 300);
    mech::BodyRowRecords::shareMass(b->allBody(), grams);
    hangFrom(*s->gou, *b, *b->gou, 40);  // 30 px above the point where it joins
    for (int i = 0; i < 600; ++i) {
      step();
      expectNothingRunsAway();
    }
    EXPECT_TRUE(std::isfinite(s->force));
    EXPECT_LT(std::abs(s->travel()), 210);
    EXPECT_NEAR(s->body()->position().y, 300, 2) << "the scale stays where it is held";
    EXPECT_NEAR(s->body()->position().x, 1024, 2);
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
    step();
  }
}

}  // namespace
