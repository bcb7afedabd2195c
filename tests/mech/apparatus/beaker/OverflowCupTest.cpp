// The displacement experiment: the overflow cup stays full at its spout,
// what a body displaces flows into the catch pail on the spout (or is lost
// without it), the pail shows and weighs what it caught, and weighed on a
// spring scale it makes up what the dipped block lost.

#include <gtest/gtest.h>

#include "mech/apparatus/beaker/WaterLine.h"

#include <tuple>

#include "mech/apparatus/beaker/LiquidFixture.h"
#include "mech/event/DragEvent.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/beaker/LittlePailHock.h"
#include "mech/apparatus/beaker/OverflowCupHock.h"
#include "mech/hook/SpringTopHock.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace {

using mech::LittlePail;
using mech::OverflowCup;

// Follows displaced liquid from the overflow cup into the pail hung on its spout, and checks it as
// volume, as mass and as force on a spring scale. The cup starts level with its spout, so a body
// dipped in it drives out its own volume at once. cupAndPail() supplies the joined pair, and it
// must be joined before the dip, since what leaves the cup earlier is lost. pour() bypasses the
// cup and builds the value that the pail's waterIn() takes.
class OverflowCupTest : public mechtest::LiquidFixture {
 protected:
  // A settled cup with a pail joined to its spout.
  std::pair<std::shared_ptr<OverflowCup>, std::shared_ptr<LittlePail>> cupAndPail(double x) {
    auto cup = settled<OverflowCup>(x);
    auto pail = put<LittlePail>(x + 300, 300);
    hangOnSpout(*cup, *pail);
    step(60);
    EXPECT_TRUE(cup->spoutHook()->isUseing);
    EXPECT_EQ(cup->pail(), pail);
    return {cup, pail};
  }
  // The amount is an area in px², 1000 to the millilitre.
  static Value pour(double out, double density = 1) {
    Value v = Value::object();
    v["out"] = out;
    v["kk"] = 100;
    v["density"] = density;
    return v;
  }
};

TEST_F(OverflowCupTest, ANewCupIsFullToItsSpoutAndStaysSoWhateverIsDipped) {
  auto cup = settled<OverflowCup>(1024);
  EXPECT_EQ(cup->volumeText(), "85mL");
  // Brim and content coincide: 85000 px² over a width of 280 is a height of about 303.6 px, so
  // there is no room left for a rise.
  EXPECT_NEAR(cup->water()->level().maxH(), 85000.0 / 280, 1e-9);
  EXPECT_EQ(cup->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup");
  // The box's upper edge lies 10 px under the surface, so its full 100 × 100 = 10000 px² has to
  // leave the cup.
  auto box = heldBox(1024, surfaceY(*cup) + 60, 100, 100);
  step(5);
  EXPECT_EQ(cup->volumeText(), "85mL");
  EXPECT_NEAR(cup->water()->outWater(), 10000, 1) << "lost: no pail on the spout";
  expectNothingRunsAway();
}

// The cup is brimful, so a disturbance while it falls or is being joined could spill into the pail
// with nothing dipped; the three ways look for that.
TEST_F(OverflowCupTest, AnEmptyPailOnTheSpoutReadsNothing) {
  // Hung on a settled cup, on one still falling to the floor, and dropped
  // by itself near the spout.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    std::shared_ptr<OverflowCup> cup;
    std::shared_ptr<LittlePail> pail;
    if (way == 0) {
      std::tie(cup, pail) = cupAndPail(600);
    } else {
      cup = put<OverflowCup>(600 + 700 * (way - 1), way == 1 ? 500 : 1100);
      // In way 2 the pail is left to fall where it is put, without being moved to the spout.
      pail = put<LittlePail>(cup->x() + 300, 300);
      if (way == 1) hangOnSpout(*cup, *pail);
    }
    for (int i = 0; i < (way == 0 ? 1200 : 300); ++i) {
      step();
      // The raw area is tested because the text shows tenths of a millilitre: a leak of 40 px²
      // would still read 0mL.
      ASSERT_EQ(pail->receivedArea(), 0) << "frame " << i;
    }
    EXPECT_EQ(pail->volumeText(), "0mL");
    EXPECT_EQ(cup->volumeText(), "85mL");
  }
}

// In the last case the mass follows the displayed tenths, not the raw area: 12.3 × 1.1 = 13.53 g,
// where 12.345 × 1.1 would give about 13.58. The second case displaces 30 mL and stops at the
// pail's 20.
TEST_F(OverflowCupTest, ThePailCatchesTheOverflowUpToTwentyMillilitres) {
  struct Case {
    const char* name;
    double w, h, density;
    const char* text;
    double grams;  // gained
  } cases[] = {
      {"20000 px² of water", 200, 100, 1, "20mL", 20},
      {"a larger body", 200, 150, 1, "20mL", 20},
      {"12345 px² of salt water", 123.45, 100, 1.1, "12.3mL", 12.3 * 1.1},
  };
  double x = 400;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [cup, pail] = cupAndPail(x);
    cup->water()->setDensity(c.density);
    // Taken once the pail hangs and before the dip, so the difference later is the catch alone.
    const double own = pail->body()->mass();
    auto box = heldBox(x, surfaceY(*cup) + c.h / 2 + 20, c.w, c.h);
    step(5);
    EXPECT_EQ(pail->volumeText(), c.text);
    EXPECT_NEAR(pail->body()->mass() - own, c.grams, 1e-6);
    EXPECT_EQ(cup->volumeText(), "85mL");
    // What it caught shows as clear water does in the beaker.
    EXPECT_DOUBLE_EQ(pail->waterPicture()->alpha(), mech::WaterLine::kClearAlpha);
    x += 600;
  }
}

TEST_F(OverflowCupTest, WithoutThePailTheOverflowIsLostAndAHungPailCatchesOnlyWhatFollows) {
  auto cup = settled<OverflowCup>(1024);
  auto first = heldBox(1024 - 60, surfaceY(*cup) + 60, 60, 100);  // 6 mL, lost
  step(5);
  auto pail = put<LittlePail>(1500, 300);
  hangOnSpout(*cup, *pail);
  step(60);
  ASSERT_TRUE(cup->spoutHook()->isUseing);
  EXPECT_EQ(pail->volumeText(), "0mL");
  // The first box stays in the cup, which is full to the spout again, so the second drives out its
  // whole 4000 px². At 1064 to 1104 it stands clear of the first, which spans 934 to 994.
  auto second = heldBox(1024 + 60, surfaceY(*cup) + 60, 40, 100);  // 4 mL, caught
  step(5);
  EXPECT_EQ(pail->volumeText(), "4mL");
}

TEST_F(OverflowCupTest, DraggingTheCupOrThePailLetsThePailGoAndDroppedBackItJoinsAgain) {
  for (bool onCup : {true, false}) {
    SCOPED_TRACE(onCup ? "cup" : "pail");
    auto [cup, pail] = cupAndPail(onCup ? 600 : 1300);
    // The cast gives both branches a common base type, so the same drag events can be sent to
    // either piece.
    mech::MechanicsBase& held = onCup ? static_cast<mech::MechanicsBase&>(*cup) : *pail;
    // Kept from before the drag, so the old joint can still be asked for its world after the pair
    // has parted.
    auto joint = cup->spoutHook()->getJoint();
    ASSERT_TRUE(joint);
    mech::DragEvent begin(mech::DragEvent::BEGIN);
    held.dispatchEvent(begin);
    EXPECT_FALSE(joint->world()) << "held, the pair is out of the world";
    held.dispatchEvent(begin);  // once more: harmless
    mech::DragEvent end(mech::DragEvent::END);
    held.dispatchEvent(end);
    EXPECT_EQ(cup->pail(), nullptr) << "let go";
    EXPECT_FALSE(joint->world());
    hangOnSpout(*cup, *pail);
    // Three frames are too few for the pause after a parting, although the hooks already lie on
    // each other; the 60 that follow are enough.
    step(3);
    EXPECT_EQ(cup->pail(), nullptr) << "not before the parting's delay";
    step(60);
    EXPECT_EQ(cup->pail(), pail) << "joined again after it";
    // The joint is fetched from the hook again, because the one held in joint belongs to the
    // earlier connection.
    ASSERT_TRUE(cup->spoutHook()->getJoint());
    EXPECT_TRUE(cup->spoutHook()->getJoint()->world());
    expectNothingRunsAway();
  }
}

TEST_F(OverflowCupTest, TheSpillEqualsTheSubmergedVolumeAndWeighsWhatTheScaleLost) {
  // Where a block hangs under a scale, and what it weighs in air.
  auto probe = zeroedScale(300, 450);
  auto p = put<mech::FiftyLvblock>(300, 700);
  hangFrom(*probe->gou, *p, *p->gou);
  step(300);
  const double blockBelow = p->body()->position().y - 450;
  const double inAir = std::stod(probe->readingText());

  auto [cup, pail] = cupAndPail(900);
  const double own = pail->body()->mass();
  // Aims the block's centre 140 px under the surface. The cup's level stays at the spout, so
  // unlike in a beaker the block does not raise it.
  auto s = zeroedScale(900, surfaceY(*cup) + 140 - blockBelow);
  auto block = put<mech::FiftyLvblock>(1700, 300);
  hangFrom(*s->gou, *block, *block->gou);
  step(900);
  expectNothingRunsAway();
  const double under = underArea(*block);
  // Requires more than 10 mL under, so the comparison below cannot pass on a block that barely
  // touched the liquid.
  ASSERT_GT(under, 10000);
  EXPECT_NEAR(pail->receivedArea(), under, 1000) << "the spill within 1 mL of the submerged volume";
  const double loss = inAir - std::stod(s->readingText());
  const double gain = newtons(pail->body()->mass() - own);
  // By Archimedes the lost pull equals the weight of the displaced liquid, which now sits in the
  // pail. This can hold only while the spill fits the pail's 20 mL.
  EXPECT_NEAR(gain, loss, 0.02);
  RecordProperty("spill", testing::PrintToString(pail->receivedArea()) + " px² caught, " +
                              testing::PrintToString(under) + " px² under; gain " + testing::PrintToString(gain) +
                              " N, loss " + testing::PrintToString(loss) + " N");

  // Off the spout and hung by its ring from a zeroed scale, the pail weighs own mass + catch.
  auto weigh = zeroedScale(1600, 400);
  mech::DragEvent end(mech::DragEvent::END);
  // Sent before the pail is moved, so that the spout lets go of it first.
  pail->dispatchEvent(end);
  hangFrom(*weigh->gou, *pail, *pail->ring());
  step(600);
  // The scale bears the ring and the side hook as well as the pail, and they are separate bodies
  // with masses of their own.
  EXPECT_NEAR(std::stod(weigh->readingText()), newtons(pail->body()->mass() + pail->ring()->body()->mass() +
                                                       pail->sideHook()->body()->mass()),
              0.02);
}

TEST_F(OverflowCupTest, ThePailReadsTenthsAndIgnoresBadPours) {
  auto pail = put<LittlePail>(1024, 1200);
  const double own = pail->body()->mass();
  pail->waterIn(pour(12345));
  EXPECT_EQ(pail->volumeText(), "12.3mL");
  EXPECT_NEAR(pail->body()->mass(), own + 12.3, 1e-9);
  // One NaN or infinity added to the total would spoil all later readings, so such pours have to
  // leave text and mass as they were.
  for (double bad : {std::nan(""), -5.0, double(INFINITY)}) pail->waterIn(pour(bad));
  EXPECT_EQ(pail->volumeText(), "12.3mL");
  pail->waterIn(pour(1e9, 13.6));
  EXPECT_EQ(pail->volumeText(), "20mL");
  // The latest density applies to the whole content: 20 × 13.6 = 272 g, not 12.3 × 1 + 7.7 × 13.6,
  // about 117 g.
  EXPECT_NEAR(pail->body()->mass(), own + 20 * 13.6, 1e-9);
}

TEST_F(OverflowCupTest, SavedAndRebuiltTheyComeBackFullAndEmptyAndDeletedLeaveNothing) {
  const auto bodies = world().bodies().size();
  const auto joints = world().constraints().size();
  {
    // The enclosing braces release the local pointers to cup, pail and box before the world is
    // counted at the end.
    auto [cup, pail] = cupAndPail(1024);
    auto box = heldBox(1024, surfaceY(*cup) + 60, 50, 100);
    step(5);
    ASSERT_EQ(pail->volumeText(), "5mL");
    // The box is taken away before saving, so that the records hold just the cup and the pail.
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChild(box->parent());
    box->destory();
    auto first = records();
    ASSERT_EQ(first.size(), 2u);
    auto again = rebuildLiquids(first);
    step();
    auto second = records();
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(classOf(first[i]), classOf(second[i]));
      EXPECT_EQ(first[i]["dens"], second[i]["dens"]);
    }
    auto cup2 = std::dynamic_pointer_cast<OverflowCup>(again[0]);
    auto pail2 = std::dynamic_pointer_cast<LittlePail>(again[1]);
    ASSERT_TRUE(cup2 && pail2);
    EXPECT_EQ(cup2->volumeText(), "85mL");
    // The 5 mL caught before saving is not restored: the pair returns in its starting state, ready
    // for a new dip.
    EXPECT_EQ(pail2->volumeText(), "0mL");
    for (auto& item : again) item->destory();
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  }
  step(2);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
}

}  // namespace
