// The aluminium blocks' own relation: a block named m grams weighs m grams
// with its hook (a zeroed scale reads m·g), is m / 2.7 mL of aluminium, fits
// the measuring cylinder's bore, and sunk in a container raises its reading
// by that volume; the block of chosen mass grows and shrinks with its mass.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/aluminumBlock/FiveLublock.h"
#include "mech/apparatus/aluminumBlock/TenLublock.h"
#include "mech/apparatus/beaker/LiquidFixture.h"

namespace {

using mech::AluminumBlock;

struct BlockCase {
  const char* name;
  int kind;   // 0: the 50 g block, 1: the 5 g block, 2: the block of chosen mass
  int index;  // the chosen mass (kind 2)
  double grams;
  bool cylinder;  // measured in the cylinder (else in a beaker: 37 mL overfill the cylinder)
};

class AluminumBlockTest : public mechtest::LiquidFixture, public testing::WithParamInterface<BlockCase> {
 protected:
  std::shared_ptr<AluminumBlock> block(const BlockCase& c, double x, double y) {
    if (c.kind == 0) return put<mech::FiftyLvblock>(x, y);
    if (c.kind == 1) return put<mech::FiveLublock>(x, y);
    auto b = put<mech::TenLublock>(x, y);
    b->setselectedIndex(c.index);
    return b;
  }
  static double massOf(const mech::MechanicsBase& piece) {
    double m = 0;
    for (auto& b : piece.allBody())
      if (b) m += b->mass();
    return m;
  }
  static double parse(const std::string& mL) { return std::stod(mL); }
};

TEST_P(AluminumBlockTest, WeighsItsNameAndDisplacesMOverRho) {
  const auto c = GetParam();
  auto b = block(c, 1500, 300);
  EXPECT_NEAR(massOf(*b), c.grams, 1e-9) << "block and hook weigh what the block is called";
  const double due = c.grams / 2.7;  // mL
  EXPECT_NEAR(b->volume(), due, 1e-6 * due);
  EXPECT_LE(b->width(), AluminumBlock::kMaxWidth + 1e-9) << "narrower than the cylinder's 125 px bore";

  // Hung from a zeroed scale it reads its weight.
  auto s = zeroedScale(400, 400);
  hangFrom(*s->gou, *b, *b->gou);
  step(600);
  ASSERT_TRUE(b->gou->isUseing);
  EXPECT_NEAR(s->force, newtons(c.grams), 0.011);

  // Sunk to the bottom of a container, it raises the reading by its volume.
  b->gou->unlockJoint0();
  std::shared_ptr<mech::WaterBeaker> cup;
  if (c.cylinder)
    cup = settled<mech::Graduate>(1024);
  else
    cup = settled<mech::WaterBeaker>(1024);
  const double before = parse(cup->volumeText());
  const double top = surfaceY(*cup) - b->height() / 2 - 60;
  const platform::phys::Vec2 d = platform::phys::Vec2{1024, top} - b->body()->position();
  for (auto& body : b->allBody()) {
    body->setPosition(body->position() + d);
    body->setVelocity({0, 0});
  }
  step(900);
  const double after = parse(cup->volumeText());
  RecordProperty("volume", testing::PrintToString(after - before) + " mL against " + testing::PrintToString(due));
  EXPECT_NEAR(after - before, due, 0.1 + 0.01 * due) << cup->volumeText();
  EXPECT_NEAR(b->body()->position().x, 1024, 10) << "it sank inside the bore";
  expectNothingRunsAway();
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, AluminumBlockTest,
                         testing::Values(BlockCase{"large50g", 0, -1, 50, true}, BlockCase{"small5g", 1, -1, 5, true},
                                         BlockCase{"chosen10g", 2, 0, 10, true}, BlockCase{"chosen20g", 2, 1, 20, true},
                                         BlockCase{"chosen50g", 2, 2, 50, true},
                                         BlockCase{"chosen100g", 2, 3, 100, false}),
                         [](const testing::TestParamInfo<BlockCase>& i) { return std::string(i.param.name); });

class ChosenBlockTest : public mechtest::LiquidFixture {};

TEST_F(ChosenBlockTest, ItResizesWithItsMassAndKeepsItsHookOnTop) {
  auto b = put<mech::TenLublock>(1024, 600);
  for (int index : {0, 3, 1, 2}) {
    SCOPED_TRACE(index);
    b->setselectedIndex(index);
    const double grams = mech::MassChoice::grams(index);
    EXPECT_NEAR(b->volume(), grams / 2.7, 1e-6);
    const auto hookAt = b->body()->worldPointToLocal(b->gou->body()->position());
    EXPECT_NEAR(hookAt.y, -b->height() / 2 - 10.5, 1e-6) << "the hook stands on the top";
    step(30);
    const auto held = b->body()->worldPointToLocal(b->gou->body()->position());
    EXPECT_NEAR(held.y, hookAt.y, 0.5) << "and is welded there";
  }
}

}  // namespace
