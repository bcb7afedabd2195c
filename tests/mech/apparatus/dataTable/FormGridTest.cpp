// The data table's grid: a new table, the cell menu's commands through
// touches, resizing with the handle, header picking, the cell widgets'
// rules, and the table's record (round trip, optional keys, hostile
// records, and the snapshot taken right at the add).

#include <gtest/gtest.h>

#include <cmath>

#include "mech/apparatus/dataTable/FormFixture.h"
#include "mech/apparatus/dataTable/DragSprite.h"
#include "mech/apparatus/dataTable/FormAddDelBtn.h"
#include "mech/apparatus/dataTable/XYSelector.h"
#include "platform/display/Quad.h"

using mech::Form;
using mech::FormAddDelBtn;
using mech::FormLabel;
using platform::display::TouchPhase;

namespace {

class FormGridTest : public formtest::FormFixture {
 protected:
  // The texts of a column, top to bottom.
  std::vector<std::string> columnTexts(int column) const {
    std::vector<std::string> out;
    for (int r = 0; r < form->rows(); ++r) out.push_back(form->cell(r, column).text());
    return out;
  }
  // Selects a cell by a touch and chooses a menu item.
  void command(int row, int column, const char* item) {
    tapCell(row, column);
    ASSERT_TRUE(form->menu()->visible());
    form->menu()->dispatchEventWith(item);
  }
};

TEST_F(FormGridTest, EveryRowIsFilledWholeWithNoBandLeftOpen) {
  // The header and the last row join a curved and a square shape: each point
  // of every row clear of the 10-unit corners lies on its fill.
  const auto& fills = form->rowFills()->graphics();
  const FormLabel& last = form->cell(form->rows() - 1, form->columns() - 1);
  const double width = last.x() + last.cellWidth();
  for (int r = 0; r < form->rows(); ++r) {
    const FormLabel& c = form->cell(r, 0);
    for (double f : {0.1, 0.3, 0.5, 0.7, 0.9})
      for (double x : {11.0, width / 2, width - 11})
        EXPECT_TRUE(fills.contains({x, c.y() + f * c.cellHeight()})) << "row " << r << " at " << f;
  }
}

TEST_F(FormGridTest, ANewTableHasFiveRowsFourColumnsNumbersAndEmptyHeaders) {
  EXPECT_EQ(form->rows(), 5);
  EXPECT_EQ(form->columns(), 4);
  EXPECT_EQ(columnTexts(0), (std::vector<std::string>{"序号", "1", "2", "3", "4"}));
  for (int c = 1; c < 4; ++c) EXPECT_EQ(form->cell(0, c).text(), "");
  EXPECT_EQ(form->cell(1, 0).cellWidth(), Form::kNumberWidth);
  EXPECT_EQ(form->cell(1, 1).cellWidth(), 200);
  EXPECT_EQ(form->cell(1, 1).x(), 90);
  EXPECT_EQ(form->cell(2, 1).y(), 120);
  EXPECT_FALSE(form->graphShown());
  EXPECT_EQ(form->showButton()->label(), "显示图像");
  EXPECT_EQ(form->xMarker()->column(), 1);
  EXPECT_EQ(form->yMarker()->column(), 2);
  EXPECT_TRUE(form->cannotSystemDrag());
}

TEST_F(FormGridTest, CellMenuInsertsAndDeletesRowsAndColumns) {
  type(2, 1, "7");
  command(2, 0, FormAddDelBtn::ADD);  // a new empty row takes row 2's place
  EXPECT_EQ(form->rows(), 6);
  EXPECT_EQ(columnTexts(0), (std::vector<std::string>{"序号", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(form->cell(2, 1).text(), "");
  EXPECT_EQ(form->cell(3, 1).text(), "7");
  EXPECT_FALSE(form->handle()->visible());

  command(3, 0, FormAddDelBtn::DELETE);
  EXPECT_EQ(form->rows(), 5);
  EXPECT_EQ(form->cell(3, 1).text(), "");

  // A wide column gets a new one on its left: 200 wide, the rows' heights.
  form->cell(0, 2).changeWidth(400);
  form->cell(1, 2).changeWidth(400);
  form->cell(1, 0).ChangeHeight(90);
  for (int c = 1; c < 4; ++c) form->cell(1, c).ChangeHeight(90);
  form->sortLabels();
  command(0, 2, FormAddDelBtn::ADD);
  EXPECT_EQ(form->columns(), 5);
  EXPECT_EQ(form->cell(0, 2).cellWidth(), 200);
  EXPECT_EQ(form->cell(1, 2).cellHeight(), 90);
  EXPECT_EQ(form->cell(2, 2).cellHeight(), 60);
  EXPECT_EQ(form->cell(1, 3).cellWidth(), 400);
  EXPECT_EQ(form->cell(1, 3).x(), 490);

  command(0, 2, FormAddDelBtn::DELETE);
  EXPECT_EQ(form->columns(), 4);
  EXPECT_EQ(form->cell(1, 2).cellWidth(), 400);
}

TEST_F(FormGridTest, DeletingTheLastThreeRowsOrColumnsChangesNothing) {
  command(1, 0, FormAddDelBtn::DELETE);
  command(1, 0, FormAddDelBtn::DELETE);
  ASSERT_EQ(form->rows(), 3);
  command(0, 1, FormAddDelBtn::DELETE);
  ASSERT_EQ(form->columns(), 3);
  struct Case {
    int row, column;
  } cases[] = {{1, 0}, {0, 1}};
  for (auto c : cases) {
    command(c.row, c.column, FormAddDelBtn::DELETE);
    EXPECT_EQ(form->rows(), 3);
    EXPECT_EQ(form->columns(), 3);
    EXPECT_FALSE(form->menu()->visible());
  }
}

TEST_F(FormGridTest, TheHandleKeepsWidthsAndHeightsWithinTheirLimits) {
  struct Case {
    int row, column;
    double dx, dy;  // from the handle, stage units
    double width, height;
  } cases[] = {
      {0, 1, 900, 0, 500, 60},   // far right: 500 wide
      {0, 1, -900, 0, 100, 60},  // far left: 100
      {0, 1, 40, 0, 230, 60},    // in between: the edge follows the finger
      {2, 0, 0, 900, 200, 120},  // a row's height: at most 120
      {2, 0, 0, -900, 200, 30},  // at least 30
  };
  for (const auto& c : cases) {
    form = place(Form::create());
    tapCell(c.row, c.column);
    ASSERT_TRUE(form->handle()->visible());
    const auto& h = *form->handle();
    const double hx = kX + h.x(), hy = kY + h.y();
    drag({{hx, hy}, {hx + c.dx / 2, hy + c.dy / 2}, {hx + c.dx, hy + c.dy}});
    for (int r = 0; r < form->rows(); ++r) EXPECT_EQ(form->cell(r, 1).cellWidth(), c.row == 0 ? c.width : 200);
    for (int col = 0; col < form->columns(); ++col)
      EXPECT_EQ(form->cell(2, col).cellHeight(), c.row == 2 ? c.height : 60);
    EXPECT_EQ(form->cell(0, 0).cellWidth(), Form::kNumberWidth);
    // The text stays centred on the cell whatever its height.
    const auto& cell = form->cell(2, 1);
    EXPECT_EQ(cell.txt->y() + cell.txt->height() / 2, cell.cellHeight() / 2);
    EXPECT_FALSE(form->handle()->visible());
    EXPECT_EQ(form->tableBox()->x(), 0) << "the handle does not move the table";
  }
}

TEST_F(FormGridTest, TouchesSelectFrameFocusOrMoveTheTable) {
  tapCell(0, 2);  // a header: the column menu and the width handle
  EXPECT_EQ(form->selected(), &form->cell(0, 2));
  EXPECT_EQ(form->menu()->type(), 1);
  EXPECT_EQ(form->handle()->currentFrame(), 1);
  EXPECT_TRUE(form->cell(0, 2).txt->hasFocus());

  tapCell(3, 0);  // a number cell: the row menu and the height handle
  EXPECT_EQ(form->menu()->type(), 0);
  EXPECT_EQ(form->handle()->currentFrame(), 0);

  tapCell(2, 2);  // a data cell: a frame only, and the focus
  EXPECT_FALSE(form->menu()->visible());
  EXPECT_FALSE(form->handle()->visible());
  EXPECT_TRUE(form->cell(2, 2).txt->hasFocus());

  // A touch elsewhere on the stage clears the frame.
  drag({{1900, 1400}});
  EXPECT_TRUE(form->frame()->graphics().meshes().empty());

  // A touch that travels 20 or more moves the table and focuses nothing.
  auto [x, y] = middle(3, 3);
  drag({{x, y}, {x + 30, y + 40}});
  EXPECT_EQ(form->tableBox()->x(), 30);
  EXPECT_EQ(form->tableBox()->y(), 40);
  EXPECT_FALSE(form->cell(3, 3).txt->hasFocus());
}

TEST_F(FormGridTest, APickedHeaderReadsNameSymbolAndUnit) {
  struct Case {
    std::string label, unit, etext, text;
  } cases[] = {
      {"长度", "m", "L", "长度L(m)"},
      {"力", "N", "F", "力F(N)"},
      {"折射率", "", "n", "折射率n()"},
      {"", "", "", ""},  // the empty entry clears
  };
  for (const auto& c : cases) {
    command(0, 1, FormAddDelBtn::TITLE);
    EXPECT_TRUE(form->picker()->visible());
    form->pickHeader(c.label, c.unit, c.etext);
    EXPECT_FALSE(form->picker()->visible());
    EXPECT_EQ(form->cell(0, 1).text(), c.text);
    EXPECT_EQ(form->cell(0, 1).unit, c.unit);
    EXPECT_EQ(form->cell(0, 1).etext, c.etext);
    EXPECT_EQ(form->plane()->xTitleText(), c.text.empty() ? "X" : c.text);
  }
}

TEST_F(FormGridTest, CellsKeepOnlyTheFirstFullStopAndReportRealChanges) {
  int reports = 0;
  auto& data = form->cell(1, 1);
  data.addEventListener(FormLabel::FOCUS_OUT, [&](platform::display::Event&) { ++reports; });
  struct Case {
    int row, column;
    std::string typed, kept;
  } cases[] = {
      {1, 1, "1.2.3", "1.23"},
      {0, 1, "v.1.2", "v.12"},   // headers too
      {1, 2, "1a-2 .5", "12 .5"},  // data cells take digits, blanks and the stop
  };
  for (const auto& c : cases) {
    type(c.row, c.column, c.typed);
    EXPECT_EQ(form->cell(c.row, c.column).text(), c.kept);
  }
  EXPECT_GT(reports, 0);

  // Focus in and out with the text unchanged: nothing.
  reports = 0;
  data.setFocus();
  data.txt->clearFocus();
  EXPECT_EQ(reports, 0);
  data.setFocus();
  data.txt->insertText("4");
  data.txt->clearFocus();
  EXPECT_EQ(reports, 2);  // the change, and leaving with another text
}

TEST_F(FormGridTest, MenuMarkerAndContainerWidgets) {
  auto menu = FormAddDelBtn::create(platform::display::Quad::create(300, 62));
  struct Case {
    int type;
    std::vector<double> xs;
  } cases[] = {{0, {75, 225}}, {1, {50, 150, 250}}};
  for (const auto& c : cases) {
    menu->setType(c.type);
    ASSERT_EQ(menu->shownItems().size(), c.xs.size());
    for (std::size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(menu->shownItems()[i]->x(), c.xs[i]);
    EXPECT_EQ(menu->separators()->graphics().bounds().width, c.type == 0 ? 2 : 102);
  }
  EXPECT_EQ(menu->shownItems()[0]->text(), "表头");

  auto box = mech::DragSprite::create();
  box->addChild(platform::display::Quad::create(100, 100));
  box->setX(100);
  box->setY(100);
  stage->addChild(box);
  box->canDrag = false;
  drag({{150, 150}, {250, 300}});
  EXPECT_EQ(box->x(), 100);
  box->canDrag = true;
  drag({{150, 150}, {250, 300}});
  EXPECT_EQ(box->x(), 200);
  EXPECT_EQ(box->y(), 250);

  auto marker = mech::XYSelector::create(platform::display::Quad::create(40, 40));
  marker->setY(500);
  stage->addChild(marker);
  marker->setMaxx(600);
  marker->setMinx(100);
  EXPECT_EQ(marker->x(), 100);
  drag({{100, 490}, {900, 490}});
  EXPECT_EQ(marker->x(), 600);
  marker->setMaxx(400);
  EXPECT_EQ(marker->x(), 400);
}

// The record.

TEST_F(FormGridTest, TheSnapshotAtTheAddHoldsEveryCell) {
  // The bench records the table the moment it is added; an undo back to
  // that snapshot must give the cells back, empty.
  const auto atAdd = form->getData();
  ASSERT_EQ(atAdd["dataarr"].size(), 20u);
  type(1, 1, "3");
  type(0, 2, "x");
  auto undone = place(Form::create());
  undone->setData(atAdd);
  EXPECT_EQ(undone->rows(), 5);
  EXPECT_EQ(undone->columns(), 4);
  EXPECT_EQ(undone->cell(1, 1).text(), "");
  EXPECT_EQ(undone->cell(0, 2).text(), "");
  EXPECT_EQ(undone->getData(), atAdd);
}

TEST_F(FormGridTest, SaveOpenSaveGivesEqualRecordsWithUnitsAndGraphState) {
  command(0, 3, FormAddDelBtn::ADD);
  tapCell(0, 1);
  form->pickHeader("时间", "s", "t");
  form->cell(0, 1).changeWidth(260);
  form->sortLabels();
  type(1, 1, "1");
  type(1, 2, "2.5");
  form->creatTu();
  form->plane()->showLine(0);
  form->tableBox()->setX(35);
  const auto saved = form->getData();
  EXPECT_EQ(saved["row"].toInt(), 5);
  EXPECT_EQ(saved["col"].toInt(), 5);

  auto opened = place(Form::create());
  opened->setData(saved);
  EXPECT_EQ(opened->getData(), saved);
  EXPECT_EQ(opened->cell(0, 1).text(), "时间t(s)");
  EXPECT_EQ(opened->cell(0, 1).unit, "s");
  EXPECT_EQ(opened->cell(0, 1).cellWidth(), 260);
  EXPECT_TRUE(opened->graphShown());
  EXPECT_EQ(opened->plane()->type(), mech::FormPlane::Line);
  EXPECT_EQ(opened->tableBox()->x(), 35);

  // A record without the optional keys opens as a new table's state.
  auto plain = saved;
  for (const char* key : {"xcol", "ycol", "showTu", "fit", "tableX", "tableY", "graphX", "graphY"}) plain.erase(key);
  auto old = place(Form::create());
  old->setData(plain);
  EXPECT_FALSE(old->graphShown());
  EXPECT_EQ(old->xMarker()->column(), 1);
  EXPECT_EQ(old->yMarker()->column(), 2);
  EXPECT_EQ(old->tableBox()->x(), 0);
}

TEST_F(FormGridTest, HostileRecordsAreRefusedOrClamped) {
  const auto good = form->getData();
  auto cells = [](int n) {
    auto list = platform::core::Value::array();
    for (int i = 0; i < n; ++i) {
      auto one = platform::core::Value::object();
      one["width"] = 200;
      one["height"] = 60;
      one["text"] = "1";
      list.push(one);
    }
    return list;
  };
  struct Case {
    const char* what;
    platform::core::Value row, col;
    int count;
  } refused[] = {
      {"too many rows", 201, 3, 603},
      {"too many columns", 3, 51, 153},
      {"too few rows", 2, 4, 8},
      {"cells short of row × col", 5, 4, 19},
      {"cells beyond row × col", 5, 4, 21},
      {"no number", "x", 4, 20},
      {"not whole", 4.5, 4, 18},
  };
  for (const auto& c : refused) {
    auto record = good;
    record["row"] = c.row;
    record["col"] = c.col;
    record["dataarr"] = cells(c.count);
    auto f = place(Form::create());
    f->setData(record);
    EXPECT_EQ(f->rows(), 5) << c.what;
    EXPECT_EQ(f->columns(), 4) << c.what;
    EXPECT_EQ(f->cell(1, 1).text(), "") << c.what;
  }
  auto record = good;
  record["dataarr"][5]["width"] = std::nan("");
  record["dataarr"][6]["width"] = 1e9;
  record["dataarr"][6]["height"] = -5;
  record["dataarr"][7]["text"] = 42;
  record["xcol"] = 99;
  auto f = place(Form::create());
  f->setData(record);
  EXPECT_EQ(f->cell(1, 1).cellWidth(), 200);
  EXPECT_EQ(f->cell(1, 2).cellWidth(), FormLabel::MaxW);
  EXPECT_EQ(f->cell(1, 2).cellHeight(), FormLabel::MinH);
  EXPECT_EQ(f->cell(1, 3).text(), "");
  EXPECT_EQ(f->xMarker()->column(), 1);

  // The largest grid a record may hold opens.
  record = good;
  record["row"] = Form::kMaxRows;
  record["col"] = Form::kMaxColumns;
  record["dataarr"] = cells(Form::kMaxRows * Form::kMaxColumns);
  f = place(Form::create());
  f->setData(record);
  EXPECT_EQ(f->rows(), Form::kMaxRows);
  EXPECT_EQ(f->columns(), Form::kMaxColumns);
}

TEST_F(FormGridTest, LeavingTheStageStopsListeningToIt) {
  EXPECT_TRUE(stage->hasEventListener(platform::display::TouchEvent::TOUCH));
  form->removeFromParent();
  EXPECT_FALSE(stage->hasEventListener(platform::display::TouchEvent::TOUCH));
  drag({{100, 100}});
}

}  // namespace
