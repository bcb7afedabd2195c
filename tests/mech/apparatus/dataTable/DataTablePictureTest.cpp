// Draws a data table headless with typed columns, its graph and a fitted
// line to build/data_table.png, and checks the picture for the grid's
// lines between the columns and the fit's red.

#include <gtest/gtest.h>

#include "mech/apparatus/dataTable/FormTestSupport.h"
#include "mech/apparatus/dataTable/Form.h"
#include "physics/ShellFixture.h"
#include "platform/core/Context.h"
#include "support/HeadlessApp.h"

using DataTablePicture = ShellFixture;

TEST_F(DataTablePicture, GridGraphAndFitDrawHeadless) {
  test_support::HeadlessApp app;
  ASSERT_TRUE(app.open(appDir));
  ASSERT_TRUE(formtest::loadFormAtlas(appDir));
  app.stage().setColor(0xEEF3F6);

  auto form = mech::Form::create();
  form->setX(300);
  form->setY(700);
  app.stage().addChild(form);
  const char* t[] = {"0.5", "1", "1.5", "2"};
  const char* s[] = {"1.2", "2.1", "3.2", "3.9"};
  for (int r = 1; r <= 4; ++r) {
    form->cell(r, 1).txt->insertText(t[r - 1]);
    form->cell(r, 2).txt->insertText(s[r - 1]);
  }
  form->selectCell(form->cell(0, 1));
  form->pickHeader("时间", "s", "t");
  form->selectCell(form->cell(0, 2));
  form->pickHeader("长度", "m", "L");
  form->creatTu();
  form->plane()->showLine(0);
  form->selectCell(form->cell(0, 3));

  app.step(2);
  auto shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save("data_table.png"));

  // The grid line between the number column and column 1, in a data row.
  const double lineX = 300 + mech::Form::kNumberWidth, rowY = 700 + 60;
  EXPECT_GT(formtest::countColour(shot, lineX - 4, rowY + 10, lineX + 4, rowY + 50, mech::Form::kLine, 24), 3);
  // The fitted line above the table.
  EXPECT_GT(formtest::countColour(shot, 300, 250, 640, 600, 0xFF0000), 30);
}
