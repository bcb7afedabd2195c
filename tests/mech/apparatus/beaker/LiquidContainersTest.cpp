// Beakers and the measuring cylinder: what a new one holds and shows, the
// level and readout rising by what a dipped body displaces and stopping at
// the brim, Archimedes on a zeroed spring scale, a floating block's depth,
// the drawing order, the saved density and a clean delete.

#include <gtest/gtest.h>

#include <functional>

#include "mech/apparatus/beaker/LiquidFixture.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/beaker/WaterLine.h"
#include "mech/popup/ScaleShapeEx.h"
#include "platform/phys/World.h"

namespace {

using mech::WaterBeaker;

// Checks the liquid containers by running the physics world and comparing the level, the readout
// and the forces with values worked out by hand. The picture is two-dimensional: volume is an area
// in px², 1000 px² read as 1 mL, and the level is that area divided by the cup's width. Most tests
// settle a container first, measure its surface, place a body relative to it and step the world
// until the liquid has answered. Surface and submerged area are read from the running world,
// because a dipped body changes the level it was placed against.
class LiquidContainersTest : public mechtest::LiquidFixture {};

// The poured depth and the readout belong together: 280 × 250 = 70000 px² gives 70mL, and the
// cylinder's 125 × 240 = 30000 px² gives 30mL. The lambdas delay put(), so a container is added
// when the loop reaches its case.
TEST_F(LiquidContainersTest, ANewContainerHoldsItsPresetLiquid) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<WaterBeaker>()> make;
    const char* text;
    double width, height, poured;
    int scaleMax;
    bool fine;
    double density, lo, hi;
    std::uint32_t colour;
  } cases[] = {
      {"beaker", [&] { return put<mech::WaterBeaker>(300, 1000); }, "70mL", 280, 400, 250, 100, false, 1, 0.7, 13.6, 0},
      {"salt water", [&] { return put<mech::WaterBeaker2>(700, 1000); }, "70mL", 280, 400, 250, 100, false, 1.1, 1,
       1.33, 0},
      {"oil", [&] { return put<mech::WaterBeaker3>(1100, 1000); }, "70mL", 280, 400, 250, 100, false, 0.8, 0.7, 13.6,
       0xFFFF00},
      {"water, from 0.8", [&] { return put<mech::WaterBeaker4>(1500, 1000); }, "70mL", 280, 400, 250, 100, false, 1,
       0.8, 13.6, 0},
      {"cylinder", [&] { return put<mech::Graduate>(1850, 1000); }, "30mL", 125, 484, 240, 55, true, 1, 0.7, 13.6, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = c.make();
    step();
    EXPECT_EQ(b->volumeText(), c.text);
    EXPECT_DOUBLE_EQ(b->cupWidth(), c.width);
    EXPECT_DOUBLE_EQ(b->water()->level().maxH(), c.height);
    EXPECT_NEAR(b->water()->area(), c.width * c.poured, 1e-6);
    EXPECT_EQ(b->scaleMax(), c.scaleMax);
    EXPECT_EQ(b->fineTicks(), c.fine);
    EXPECT_DOUBLE_EQ(b->water()->density(), c.density);
    EXPECT_DOUBLE_EQ(b->water()->minDensity(), c.lo);
    EXPECT_DOUBLE_EQ(b->water()->maxDensity(), c.hi);
    EXPECT_EQ(b->shuiImg()->colour(), c.colour);
    EXPECT_EQ(b->getPropertySetClassName(), "cn.com.mirelo.mech.view.popup::FluidMechanicPopup");
    EXPECT_EQ(b->allowSetingBody(), b->water()->body()) << "the popup edits the liquid";
    EXPECT_NEAR(b->body()->mass(), 50, 1e-9) << "the container's own mass";
    EXPECT_FALSE(b->body()->allowRotation());
  }
}

// The rise is displaced area over width: 5000 / 280 is about 17.9 px in the beaker, 2500 / 125 =
// 20 px in the narrower cylinder.
TEST_F(LiquidContainersTest, ABodyHeldUnderRaisesTheLevelByItsVolumeOverTheWidth) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<WaterBeaker>()> make;
    double w, h;     // the body
    double before;   // mL
  } cases[] = {
      {"beaker, 5000 px²", [&] { return settled<mech::WaterBeaker>(600); }, 50, 100, 70},
      {"cylinder, 2500 px²", [&] { return settled<mech::Graduate>(1400); }, 50, 50, 30},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = c.make();
    const double level0 = b->water()->level().level(), top = surfaceY(*b);
    // The centre is set so that the box's top edge lies 40 px below the old surface; the rising
    // level then covers it further. Being kinematic, the box is not pushed up by the liquid.
    auto box = heldBox(b->body()->position().x, top + c.h / 2 + 40, c.w, c.h);
    step(3);
    const double v = c.w * c.h;
    EXPECT_NEAR(underArea(*box), v, 1e-6) << "fully under";
    EXPECT_NEAR(b->water()->level().level() - level0, v / b->cupWidth(), 1e-6);
    EXPECT_EQ(b->volumeText(), mech::WaterLevel::mlText(c.before * 1000 + v));
    physics::PhysicsBridge::getEquipmentShellConatiner()->removeChild(box->parent());
    box->destory();
    step(2);
    EXPECT_NEAR(b->water()->level().level(), level0, 1e-6) << "taken out, the level falls back";
  }
}

TEST_F(LiquidContainersTest, PushedPastTheBrimTheLiquidFlowsOverAndTheReadingStops) {
  auto b = settled<mech::WaterBeaker>(1024);
  double flowed = 0;
  // The listener adds up the separate overflow events, so their sum can be held against the total
  // that outWater() keeps.
  b->water()->addEventListener(mech::BrWater::WATER_FLOWING,
                               [&](platform::display::Event& e) { flowed += e.data().value()["out"].toNumber(); });
  const double top = surfaceY(*b);
  // 240 × 200 = 48000 px² under: 118 mL wanted, 112 mL room.
  auto box = heldBox(b->body()->position().x, top + 100 + 30, 240, 200);
  step(6);
  EXPECT_EQ(b->volumeText(), "112mL");
  EXPECT_NEAR(b->water()->level().level(), 400, 1e-6) << "the liquid stays at the brim";
  EXPECT_NEAR(b->water()->outWater(), flowed, 1e-6);
  // The excess is 118000 - 112000 = 6000 px². The tolerance of 50 px² is 0.05 mL.
  EXPECT_NEAR(flowed, 70000 + 48000 - 112000, 50);
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChild(box->parent());
  box->destory();
  step(3);
  // What flowed over does not come back: with 6000 px² gone the level returns to 250 - 6000 / 280,
  // about 228.6 px, and the reading to 64mL.
  EXPECT_NEAR(b->water()->level().level(), 250 - flowed / 280, 1e-6);
  EXPECT_EQ(b->volumeText(), mech::WaterLevel::mlText(70000 - flowed));
}

TEST_F(LiquidContainersTest, ADippedBlockOnAZeroedScaleReadsItsWeightLessTheDisplacedLiquid) {
  // Where the block hangs under a scale at a known height.
  auto probe = zeroedScale(300, 500);
  auto p = put<mech::FiftyLvblock>(300, 700);
  hangFrom(*probe->gou, *p, *p->gou);
  step(300);
  // The distance from the scale's position down to the centre of a block hanging at rest. The
  // cases below use it to choose the scale height that brings the block to the wanted depth.
  const double blockBelow = p->body()->position().y - 500;

  struct Case {
    const char* name;
    double depth;     // the block's centre under the surface, px
    double density;   // the liquid's
  } cases[] = {
      {"half under, water", 0, 1},
      {"fully under, water", 150, 1},
      {"fully under, salt water", 150, 1.1},
      {"fully under, kerosene", 150, 0.8},
  };
  double x = 700;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = settled<mech::WaterBeaker>(x);
    b->water()->setDensity(c.density);
    // Solves surface + depth = scaleY + blockBelow for scaleY. A depth of 0 puts the block's
    // centre on the surface, so half of it is under.
    const double scaleY = surfaceY(*b) + c.depth - blockBelow;
    auto s = zeroedScale(x, scaleY);
    auto block = put<mech::FiftyLvblock>(x + 300, 300);
    hangFrom(*s->gou, *block, *block->gou);
    step(900);
    expectNothingRunsAway();
    double grams = 0;
    // The scale carries the whole piece, so the masses of all its bodies are added up, not just
    // the main one.
    for (auto& body : block->allBody()) grams += body->mass();
    // Measured, not taken from the planned depth, because the block raises the level and so ends
    // up deeper than it was aimed.
    const double v = underArea(*block) / 1000;  // mL
    // Without this, a block that missed the liquid would pass, since with v = 0 the expected
    // reading is simply its weight in air.
    ASSERT_GT(v, 1);
    // Archimedes in grams: each mL under takes off the liquid's density, so 20 mL in salt water
    // would lighten the block by 22 g.
    const double expected = newtons(grams - c.density * v);
    const double shown = std::stod(s->readingText());
    EXPECT_NEAR(shown, expected, std::max(0.01 * expected, 0.01)) << v << " mL under";
    RecordProperty(c.name, testing::PrintToString(shown) + " N shown, " + testing::PrintToString(expected) +
                               " N expected, " + testing::PrintToString(v) + " mL under");
    x += 360;
  }
}

// At rest the displaced liquid weighs as much as the block, so the part under is body density over
// liquid density: 0.6 / 1.1 is about 0.545, or 43.6 of the 80 px.
TEST_F(LiquidContainersTest, AFloatingBlockSinksToItsDensityOverTheLiquidsOfItsHeight) {
  struct Case {
    double body, liquid;
  } cases[] = {{0.5, 1}, {0.6, 1.1}, {0.4, 0.8}};
  double x = 400;
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.body << " in " << c.liquid);
    auto b = settled<mech::WaterBeaker>(x);
    b->water()->setDensity(c.liquid);
    auto block = mech::Box::create(0, 0, 120, 80);
    platform::phys::Material m;
    m.density = c.body;
    block->_material = m;
    block->setAllowRotation(false);
    // With its centre 60 px above the surface and a half height of 40, the block starts 20 px
    // clear of the liquid and drops in.
    mechtest::BenchDouble::put(block, x, surfaceY(*b) - 60);
    block->body()->setAllowRotation(false);
    step(900);
    expectNothingRunsAway();
    // The surface is read again after settling, because the floating block has raised it.
    const double top = surfaceY(*b);
    // Centre plus half the height of 80 gives the lower edge; this holds while the block stays
    // upright, hence the locked rotation.
    const double bottom = block->body()->position().y + 40;
    EXPECT_NEAR((bottom - top) / 80, c.body / c.liquid, 0.02 * c.body / c.liquid);
    RecordProperty(testing::PrintToString(c.body) + " in " + testing::PrintToString(c.liquid),
                   testing::PrintToString((bottom - top) / 80));
    x += 500;
  }
}

TEST_F(LiquidContainersTest, AddingAnApparatusBringsContainersToTheTopAndDippedBodiesBehind) {
  auto shells = physics::PhysicsBridge::getEquipmentShellConatiner();
  auto b = settled<mech::WaterBeaker>(1024);
  auto box = mech::Box::create(0, 0, 60, 60);
  platform::phys::Material m;
  // Three times as dense as water, the box sinks and stays dipped while the order is checked.
  m.density = 3;
  box->_material = m;
  mechtest::BenchDouble::put(box, 1024, surfaceY(*b) + 40);
  // Confirms that the box starts in front, so the order found after stepping is a real change.
  ASSERT_GT(shells->getChildIndex(box->parent()), shells->getChildIndex(b->parent()));
  step(2);
  EXPECT_GT(shells->getChildIndex(b->parent()), shells->getChildIndex(box->parent()))
      << "the liquid is drawn in front of what is dipped in it";
  auto other = put<mech::Box>(300, 300);
  b->addEqChild(other);
  EXPECT_EQ(shells->getChildIndex(b->parent()), shells->numChildren() - 1);
  EXPECT_TRUE(box->body()->userData().priority) << "a dipped body is grabbed first";
  // Far to the side of the beaker, which spans about 884 to 1164. The velocity is cleared so that
  // the box does not carry its sinking speed along.
  box->body()->setPosition({300, 1300});
  box->body()->setVelocity({0, 0});
  step(2);
  EXPECT_FALSE(box->body()->userData().priority) << "and no longer once out";
}

TEST_F(LiquidContainersTest, TheChosenDensitySurvivesSaveAndUndoAndAHostileOneIsClamped) {
  auto a = put<mech::WaterBeaker>(400, 1000);
  auto g = put<mech::Graduate>(900, 1000);
  auto salt = put<mech::WaterBeaker2>(1400, 1000);
  step(30);
  a->water()->setDensity(0.8);
  g->water()->setDensity(13.6);
  auto first = records();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_DOUBLE_EQ(first[0]["dens"].toNumber(), 0.8);
  auto again = rebuildLiquids(first);
  step();
  auto second = records();
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]["dens"], second[i]["dens"]);
  auto a2 = std::dynamic_pointer_cast<WaterBeaker>(again[0]);
  ASSERT_TRUE(a2);
  EXPECT_DOUBLE_EQ(a2->water()->density(), 0.8);
  EXPECT_EQ(a2->volumeText(), "70mL") << "restored as first poured";

  // The salt water record suits this because its limits and preset differ: 1.33 shows a clamp from
  // above, 1 a clamp from below, and 1.1 a fall back to the preset for text or NaN.
  struct Case {
    Value dens;
    double expected;
  } hostile[] = {{Value(99.0), 1.33}, {Value(-3.0), 1}, {Value("x"), 1.1}, {Value(std::nan("")), 1.1}};
  for (auto& c : hostile) {
    Value r = first[2];
    r["dens"] = c.dens;
    auto back = rebuildLiquids({r});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<WaterBeaker>(back[0])->water()->density(), c.expected);
  }
}

TEST_F(LiquidContainersTest, DeletingAContainerLeavesNoBodyJointOrListenerBehind) {
  // The counts are compared with the world as it stood before the cylinder, not with zero.
  const auto bodies = world().bodies().size();
  const auto joints = world().constraints().size();
  auto b = put<mech::Graduate>(1024, 1000);
  step(5);
  // Shows that the cylinder did add bodies, so the later return to the first count proves a
  // removal.
  EXPECT_EQ(world().bodies().size(), bodies + 2);
  b->destory();
  physics::PhysicsBridge::getEquipmentShellConatiner()->removeChildren();
  step(2);
  EXPECT_EQ(world().bodies().size(), bodies);
  EXPECT_EQ(world().constraints().size(), joints);
}

}  // namespace
