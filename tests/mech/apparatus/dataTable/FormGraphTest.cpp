// The data table's X and Y columns and its graph: the markers and tints,
// the points the graph gets, fits of typed exact data against their
// coefficients, the fit bar, and where the graph first shows.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mech/apparatus/dataTable/FormFixture.h"
#include "mech/apparatus/dataTable/FormAddDelBtn.h"
#include "physics/data/AppStr.h"

using mech::Form;
using mech::FormPlane;
using platform::display::Point;

namespace {

class FormGraphTest : public formtest::FormFixture {
 protected:
  // Data rows for n points (the table starts with four).
  void dataRows(int n) {
    while (form->rows() - 1 < n) {
      tapCell(1, 0);
      form->menu()->dispatchEventWith(mech::FormAddDelBtn::ADD);
    }
  }
  static std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
  }
  void dragMarker(mech::XYSelector& marker, double toX) {
    const double x = kX + marker.x(), y = kY + marker.y() - 10;
    drag({{x, y}, {kX + toX, y}});
  }
};

TEST_F(FormGraphTest, ShowingTheGraphShowsTheMarkersOverColumnsOneAndTwo) {
  form->creatTu();
  EXPECT_TRUE(form->graphShown());
  EXPECT_EQ(form->showButton()->label(), "隐藏图像");
  const auto& h1 = form->cell(0, 1);
  const auto& h2 = form->cell(0, 2);
  EXPECT_TRUE(form->xMarker()->visible());
  EXPECT_EQ(form->xMarker()->letter(), "X");
  EXPECT_EQ(form->xMarker()->x(), h1.x() + h1.cellWidth() / 2);
  EXPECT_EQ(form->yMarker()->x(), h2.x() + h2.cellWidth() / 2);
  EXPECT_EQ(form->graphBox()->parent(), form.get());
  EXPECT_EQ(form->graphBox()->y(), -Form::kGraphAbove);

  // While the graph shows, cells neither select nor open menus.
  tapCell(0, 1);
  EXPECT_EQ(form->selected(), nullptr);
  EXPECT_FALSE(form->menu()->visible());

  // A tap on the plot shows the fit bar; its choice fits and hides it.
  const Point plot = form->plane()->localToGlobal({150, -150});
  drag({{plot.x, plot.y}});
  EXPECT_TRUE(form->fitBar()->visible());
  form->fitBar()->dispatchEventWith(mech::FPlaneBtns::SHOW_LINE, false,
                                    [] {
                                      auto v = platform::core::Value::object();
                                      v["index"] = 2;
                                      return v;
                                    }());
  EXPECT_EQ(form->plane()->type(), FormPlane::Inverse);
  EXPECT_FALSE(form->fitBar()->visible());

  form->creatTu();
  EXPECT_FALSE(form->graphShown());
  EXPECT_FALSE(form->xMarker()->visible());
  EXPECT_EQ(form->showButton()->label(), "显示图像");
}

TEST_F(FormGraphTest, AGraphNearTheStageEdgeShowsBesideOrBelowTheTable) {
  struct Case {
    double x, y;
    bool beside, below;
  } cases[] = {{300, 700, false, false}, {50, 700, true, false}, {300, 500, false, true}, {50, 400, true, true}};
  for (const auto& c : cases) {
    auto f = Form::create();
    f->setX(c.x);
    f->setY(c.y);
    stage->addChild(f);
    f->creatTu();
    EXPECT_EQ(f->graphBox()->x(), c.beside ? f->tableBox()->width() + 20 : 0) << c.x << "," << c.y;
    EXPECT_EQ(f->graphBox()->y(),
              c.below ? f->tableBox()->height() + f->plane()->getHeight() + 30 : -Form::kGraphAbove);
  }
}

TEST_F(FormGraphTest, MarkersSwapColumnsStayOnTheHeaderRowAndSurviveDeletedColumns) {
  form->creatTu();
  auto& x = *form->xMarker();
  auto& y = *form->yMarker();
  dragMarker(x, y.x());  // X onto Y's column: the two swap
  EXPECT_EQ(x.column(), 2);
  EXPECT_EQ(y.column(), 1);
  const auto& h1 = form->cell(0, 1);
  EXPECT_EQ(y.x(), h1.x() + h1.cellWidth() / 2);

  const auto& last = form->cell(0, 3);
  dragMarker(y, 5000);  // past the last column
  EXPECT_EQ(y.column(), 3);
  EXPECT_EQ(form->cell(0, 3).x() + last.cellWidth() / 2, y.x()) << "snapped at the end of the touch";

  // Y stands on the last column; deleting it moves Y to the nearest column
  // left, and X, which stood there, to another that exists.
  form->creatTu();
  form->selectCell(form->cell(0, 3));
  form->menuCommand(mech::FormAddDelBtn::DELETE);
  ASSERT_EQ(form->columns(), 3);
  EXPECT_EQ(y.column(), 2);
  EXPECT_EQ(x.column(), 1);
}

TEST_F(FormGraphTest, RowsGivePointsAndTheOriginFlag) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;  // X and Y texts of rows 1..4
    std::vector<Point> points;
    bool origin;
  } cases[] = {
      {"an empty Y counts as 0", {{"2", ""}, {"", ""}, {"", ""}, {"", ""}}, {{2, 0}}, false},
      {"empty rows give no point", {{"1", "3"}, {"", ""}, {"2", "5"}, {"", ""}}, {{1, 3}, {2, 5}}, false},
      {"a zero and an empty cell are the origin", {{"0", ""}, {"1", "2"}, {"", ""}, {"", ""}}, {{0, 0}, {1, 2}}, true},
      {"blanks and stops", {{" 12. ", ".5"}, {"", ""}, {"", ""}, {"", ""}}, {{12, 0.5}}, false},
  };
  for (const auto& c : cases) {
    form = place(Form::create());
    for (int r = 0; r < 4; ++r) {
      type(r + 1, 1, c.rows[std::size_t(r)].first);
      type(r + 1, 2, c.rows[std::size_t(r)].second);
    }
    ASSERT_EQ(form->points().size(), c.points.size()) << c.what;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(form->points()[i].x, c.points[i].x) << c.what;
      EXPECT_EQ(form->points()[i].y, c.points[i].y) << c.what;
    }
    EXPECT_EQ(form->originPoint(), c.origin) << c.what;
  }

  // Texts that are no number give NaN, and the graph neither stops nor stalls.
  for (const char* text : {".", "1 2", "  "})
    EXPECT_EQ(std::isnan(Form::numericValue(text)), std::string(text) != "  ") << text;
  type(1, 1, ".");
  form->plane()->showLine(0);
  EXPECT_EQ(form->plane()->formulaText(), FormPlane::noFitText());

  // A keystroke clears a shown fit; emptying the columns leaves the graph as it was.
  form = place(Form::create());
  type(1, 1, "1");
  type(1, 2, "3");
  type(2, 1, "2");
  type(2, 2, "5");
  form->plane()->showLine(0);
  type(0, 1, "t");
  EXPECT_EQ(form->plane()->type(), FormPlane::None);
  for (int r = 1; r <= 2; ++r) {
    type(r, 1, "");
    type(r, 2, "");
  }
  // The last keystroke that left a point gave (0, 5); the graph keeps it.
  ASSERT_EQ(form->plane()->points().size(), 1u);
  EXPECT_EQ(form->plane()->points()[0].y, 5);
}

TEST_F(FormGraphTest, TypedExactDataFitsBackToItsCoefficients) {
  using Model = std::function<double(double)>;
  struct Case {
    const char* what;
    int bar;  // fit bar index
    std::vector<double> xs;
    Model model;
    std::vector<double> coefficients;
  } cases[] = {
      {"line", 0, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}, [](double x) { return 2.5 + 1.5 * x; }, {2.5, 1.5}},
      {"line from few rows", 0, {1.5, 4, 10}, [](double x) { return 0.75 + 0.5 * x; }, {0.75, 0.5}},
      {"parabola", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, [](double x) { return 1 + 2 * x + 3 * x * x; }, {1, 2, 3}},
      {"parabola, downwards", 1, {0.5, 2, 3.5, 6, 10}, [](double x) { return 40 + 12 * x - x * x; },
       {40, 12, -1}},
      {"inverse proportion", 2, {1, 2, 3, 4, 5, 6, 8, 10}, [](double x) { return 2 + 6 / x; }, {2, 6}},
      {"inverse, no offset", 2, {0.5, 2.5, 5, 10}, [](double x) { return 12.5 / x; }, {0, 12.5}},
  };
  for (const auto& c : cases) {
    form = place(Form::create());
    dataRows(int(c.xs.size()));
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      type(int(i) + 1, 1, number(c.xs[i]));
      type(int(i) + 1, 2, number(c.model(c.xs[i])));
    }
    form->plane()->showLine(c.bar);
    const auto& got = form->plane()->coefficients();
    ASSERT_EQ(got.size(), c.coefficients.size()) << c.what;
    for (std::size_t k = 0; k < got.size(); ++k) {
      const double want = c.coefficients[k];
      EXPECT_LE(std::abs(got[k] - want), 1e-9 * std::max(1.0, std::abs(want))) << c.what << " coefficient " << k;
    }
  }
}

TEST_F(FormGraphTest, WithTheOriginAmongThePointsTheDrawnLinePassesThroughIt) {
  const std::pair<const char*, const char*> rows[] = {{"0", "0"}, {"1", "2.2"}, {"2", "3.9"}, {"3", "6.1"}};
  for (int r = 0; r < 4; ++r) {
    type(r + 1, 1, rows[r].first);
    type(r + 1, 2, rows[r].second);
  }
  ASSERT_TRUE(form->originPoint());
  form->plane()->showLine(0);
  ASSERT_FALSE(form->plane()->drawnCurve().empty());
  const Point start = form->plane()->drawnCurve().front().front();
  EXPECT_NEAR(start.x, 0, 1e-9);
  EXPECT_NEAR(start.y, 0, 1e-9);
}

// On a wide window (2048 × 1152 units, 1920 × 1080 pixels) a graph opened
// from a table anywhere lies wholly on the visible bench, fit bar and
// formula included, and comes back onto it when dragged past an edge.
TEST_F(FormGraphTest, TheGraphOpensAndStaysWhollyOnTheVisibleBench) {
  physics::AppStr::H() = 1152;
  auto inside = [](const platform::display::Rectangle& b) {
    return b.x >= -1e-6 && b.x + b.width <= 2048 + 1e-6 && b.y >= physics::AppStr::HEADER_VIEW_HEIGHT() - 1e-6 &&
           b.y + b.height <= 1152 + 1e-6;
  };
  for (const Point at : {Point{1700, 1000}, Point{1900, 150}, Point{20, 1100}, Point{900, 120}}) {
    auto f = Form::create();
    f->setX(at.x);
    f->setY(at.y);
    stage->addChild(f);
    f->creatTu();
    const auto b = f->graphBox()->getBounds(stage.get());
    EXPECT_TRUE(inside(b)) << at.x << "," << at.y << ": " << b.x << "," << b.y << " " << b.width << "×" << b.height;
    f->removeFromParent();
  }
  form->creatTu();
  const auto before = form->graphBox()->getBounds(stage.get());
  const Point grab = form->plane()->localToGlobal({150, -150});
  drag({{grab.x, grab.y}, {grab.x + 1200, grab.y + 300}, {grab.x + 2400, grab.y + 600}});
  const auto after = form->graphBox()->getBounds(stage.get());
  EXPECT_TRUE(inside(after)) << after.x << "," << after.y;
  EXPECT_GT(after.x, before.x) << "it moved, as far as the edge lets it";
}

}  // namespace
