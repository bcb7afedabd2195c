// Draws the graph panel headless with measured points and a fitted line, a
// parabola beside it, the fit bar and the header picker with a unit list
// open, to build/graph_panel.png, and checks the picture for the fit's red
// and the points' orange.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "mech/apparatus/dataTable/FormTestSupport.h"
#include "mech/apparatus/dataTable/FPlaneBtns.h"
#include "mech/apparatus/dataTable/FormPlane.h"
#include "mech/apparatus/dataTable/FormTitles.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/ShellFixture.h"
#include "platform/core/Context.h"
#include "support/HeadlessApp.h"


using GraphPanelPicture = ShellFixture;

TEST_F(GraphPanelPicture, PointsAndFitsDrawHeadless) {
  test_support::HeadlessApp app;
  ASSERT_TRUE(app.open(appDir));
  ASSERT_TRUE(formtest::loadFormAtlas(appDir));
  auto& manager = *platform::core::Context::current().find<physics::IRManager>();

  auto& stage = app.stage();
  stage.setColor(0xEEF3F6);

  // Spring extension against load: nearly a straight line.
  auto line = mech::FormPlane::create();
  line->setX(160);
  line->setY(700);
  stage.addChild(line);
  line->setDate({{1, 2.1}, {2, 3.9}, {3, 6.2}, {4, 7.8}, {5, 10.1}});
  line->setUnit("N", "cm", "力F(N)", "长度L(cm)");
  line->showLine(0);
  EXPECT_EQ(line->formulaText(), "y=0.050+1.990*x");

  auto bar = mech::FPlaneBtns::create(manager.getImage("Form", "long"));
  bar->setX(line->x() - 20);
  bar->setY(line->y() - 340 - 50 - 52 - 30);
  stage.addChild(bar);

  // A falling body's distance against time: a parabola, x magnified by 10.
  auto parabola = mech::FormPlane::create();
  parabola->setX(960);
  parabola->setY(700);
  stage.addChild(parabola);
  parabola->setDate({{0.1, 0.05}, {0.2, 0.2}, {0.3, 0.44}, {0.4, 0.78}, {0.5, 1.23}});
  parabola->setUnit("s", "m", "时间t(s)", "长度L(m)");
  parabola->showLine(1);
  EXPECT_EQ(parabola->kxx(), 1);

  auto inverse = mech::FormPlane::create();
  inverse->setX(160);
  inverse->setY(1300);
  stage.addChild(inverse);
  inverse->setDate({{1, 12}, {2, 6.1}, {3, 3.9}, {4, 3.1}, {6, 2}});
  inverse->showLine(2);

  auto picker = mech::FormTitles::create(manager.getImage("Form", "bbg"), 5);
  picker->setX(1300);
  picker->setY(900);
  stage.addChild(picker);
  picker->entries()[5]->dispatchEventWith(platform::display::Event::TRIGGERED);  // 速度: its units
  EXPECT_TRUE(picker->unitList()->visible());

  app.step(2);
  auto shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save("graph_panel.png"));

  // The fitted line (red) and the points (orange) lie inside the first plot.
  EXPECT_GT(formtest::countColour(shot, 160, 360, 500, 700, 0xFF0000), 30);
  EXPECT_GT(formtest::countColour(shot, 160, 360, 500, 700, 0xFFA800), 30);
  // The board is dark, so the white axes read on the light bench.
  EXPECT_GT(formtest::countColour(shot, 160, 690, 500, 702, 0xFFFFFF), 50);
  platform::core::Context::current().reset();
}
