// Pixel probes of vector drawing: concave fills, holes, crossing outlines,
// thick lines with their joins, curves and texture fills; hit tests.

#include <cmath>

#include "StageFixture.h"
#include "platform/display/Canvas.h"
#include "platform/display/Triangulator.h"

namespace platform::display {
namespace {

class VectorGraphicsTest : public StageFixture {
 protected:
  std::shared_ptr<Canvas> canvas() {
    auto c = Canvas::create();
    stage().addChild(c);
    return c;
  }
};

TEST_F(VectorGraphicsTest, ConcavePolygonFillsOnlyItsInside) {
  auto c = canvas();
  auto& g = c->graphics();
  // An arrow pointing right, with a notch at the back: concave twice.
  g.beginFill(0xFF0000);
  g.moveTo(100, 100);
  g.lineTo(500, 100);
  g.lineTo(700, 300);
  g.lineTo(500, 500);
  g.lineTo(100, 500);
  g.lineTo(300, 300);
  g.endFill();
  auto p = frame();
  EXPECT_EQ(rgb(p, 400, 300), 0xFF0000u);  // middle
  EXPECT_EQ(rgb(p, 650, 300), 0xFF0000u);  // the tip
  EXPECT_EQ(rgb(p, 150, 300), 0u);         // in the notch
  EXPECT_EQ(rgb(p, 650, 150), 0u);         // beside the tip
  EXPECT_EQ(rgb(p, 140, 110), 0xFF0000u);  // back corner
}

TEST_F(VectorGraphicsTest, InnerOutlinesCutHolesAndIslandsFillAgain) {
  auto c = canvas();
  auto& g = c->graphics();
  g.beginFill(0x00FF00);
  g.drawRect(100, 100, 800, 800);
  g.drawCircle(500, 500, 300);     // a hole
  g.drawRect(450, 450, 100, 100);  // an island inside the hole
  g.endFill();
  auto p = frame();
  EXPECT_EQ(rgb(p, 150, 150), 0x00FF00u);
  EXPECT_EQ(rgb(p, 500, 300), 0u);  // in the hole
  EXPECT_EQ(rgb(p, 700, 500), 0u);
  EXPECT_EQ(rgb(p, 500, 500), 0x00FF00u);  // on the island
  EXPECT_EQ(c->hitTest({150, 150}), c.get());
  EXPECT_EQ(c->hitTest({500, 300}), nullptr);  // holes take no touches
}

TEST_F(VectorGraphicsTest, CrossingOutlineFillsEvenOdd) {
  auto c = canvas();
  auto& g = c->graphics();
  // A five-pointed star drawn in one stroke: the pentagon in its middle is crossed twice.
  g.beginFill(0x0000FF);
  const double cx = 1000, cy = 800, r = 400;
  for (int i = 0; i <= 5; ++i) {
    double a = -M_PI / 2 + i * 4 * M_PI / 5;
    if (i == 0)
      g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
    else
      g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  g.endFill();
  auto p = frame();
  EXPECT_EQ(rgb(p, cx, cy), 0u);                     // the middle
  EXPECT_EQ(rgb(p, cx, cy - 300), 0x0000FFu);        // the top point
  EXPECT_EQ(rgb(p, cx - 300, cy - 100), 0x0000FFu);  // the left point
}

TEST_F(VectorGraphicsTest, ThickLinesJoinWithMitersAndBevels) {
  auto c = canvas();
  auto& g = c->graphics();
  g.lineStyle(40, 0xFFFFFF);
  // A right angle: the miter fills the outer corner square.
  g.moveTo(200, 200);
  g.lineTo(600, 200);
  g.lineTo(600, 600);
  // A hairpin far sharper than the miter limit: bevelled, no spike.
  g.moveTo(1000, 200);
  g.lineTo(1400, 240);
  g.lineTo(1000, 280);
  auto p = frame();
  EXPECT_EQ(rgb(p, 400, 200), 0xFFFFFFu);  // on the first piece
  EXPECT_EQ(rgb(p, 400, 225), 0u);         // beyond its half width
  EXPECT_EQ(rgb(p, 614, 186), 0xFFFFFFu);  // the outer corner, made by the miter
  EXPECT_EQ(rgb(p, 600, 590), 0xFFFFFFu);
  EXPECT_EQ(rgb(p, 600, 630), 0u);  // flat end
  EXPECT_EQ(rgb(p, 1200, 220), 0xFFFFFFu);
  EXPECT_EQ(rgb(p, 1480, 240), 0u);  // where a miter would have reached
  EXPECT_EQ(rgb(p, 180, 200), 0u);   // flat start
}

TEST_F(VectorGraphicsTest, FillSitsUnderItsLinesAndCurvesBend) {
  auto c = canvas();
  auto& g = c->graphics();
  g.lineStyle(20, 0xFFFFFF);
  g.beginFill(0xFF0000);
  g.drawRoundRect(100, 100, 600, 400, 200);
  g.endFill();
  g.lineStyle(10, 0x00FF00);
  g.moveTo(1000, 600);
  g.curveTo(1200, 200, 1400, 600);  // peaks at y 400 in the middle
  auto p = frame();
  EXPECT_EQ(rgb(p, 400, 300), 0xFF0000u);
  EXPECT_EQ(rgb(p, 400, 102), 0xFFFFFFu);  // the outline over the fill's edge
  EXPECT_EQ(rgb(p, 104, 104), 0u);         // the rounded corner is cut off
  EXPECT_EQ(rgb(p, 1200, 400), 0x00FF00u);
  EXPECT_EQ(rgb(p, 1200, 380), 0u);
  EXPECT_EQ(rgb(p, 1200, 600), 0u);  // a line, not a fill
}

TEST_F(VectorGraphicsTest, ArcsStrokeAndCloseIntoPieSlices) {
  auto c = canvas();
  auto& g = c->graphics();
  g.lineStyle(20, 0xFFFFFF);
  g.arc(1000, 400, 200, 0, M_PI / 2);  // clockwise on screen: from the right to the bottom
  g.lineStyle();
  g.beginFill(0xFF0000);
  g.moveTo(400, 1000);
  g.arc(400, 1000, 200, M_PI, M_PI / 2, true);  // anticlockwise from the left down to the bottom
  g.endFill();
  auto p = frame();
  EXPECT_EQ(rgb(p, 1000 + 141, 400 + 141), 0xFFFFFFu);
  EXPECT_EQ(rgb(p, 1000 - 141, 400 + 141), 0u);
  EXPECT_EQ(rgb(p, 1000, 400), 0u);         // a line, no line to the centre
  EXPECT_EQ(rgb(p, 330, 1070), 0xFF0000u);  // the lower left quarter
  EXPECT_EQ(rgb(p, 470, 1070), 0u);
  EXPECT_EQ(rgb(p, 330, 930), 0u);
}

TEST_F(VectorGraphicsTest, TextureFillFollowsItsMatrixAndRepeats) {
  // 2 × 2 texels: red, green / blue, white.
  render::Pixels px(2, 2);
  px.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = Texture::fromPixels(px);
  tex->setSmoothing(false);
  auto c = canvas();
  auto& g = c->graphics();
  Matrix m;
  m.scale(100, 100);  // a texel is 100 units
  m.translate(200, 200);
  g.beginTextureFill(tex, m);
  g.drawRect(200, 200, 800, 400);
  g.endFill();
  auto p = frame();
  EXPECT_EQ(rgb(p, 250, 250), 0xFF0000u);
  EXPECT_EQ(rgb(p, 350, 250), 0x00FF00u);
  EXPECT_EQ(rgb(p, 250, 350), 0x0000FFu);
  EXPECT_EQ(rgb(p, 350, 350), 0xFFFFFFu);
  EXPECT_EQ(rgb(p, 450, 450), 0xFF0000u);  // the next tile
  EXPECT_EQ(rgb(p, 150, 250), 0u);
}

TEST_F(VectorGraphicsTest, ClearRemovesTheDrawingAndBoundsFollowIt) {
  auto c = canvas();
  auto& g = c->graphics();
  g.beginFill(0xFFFFFF);
  g.drawCircle(300, 300, 100);
  g.endFill();
  Rectangle b = c->getBounds(nullptr);
  EXPECT_NEAR(b.x, 200, 0.5);
  EXPECT_NEAR(b.width, 200, 0.5);
  g.clear();
  EXPECT_TRUE(g.meshes().empty());
  EXPECT_EQ(rgb(frame(), 300, 300), 0u);
}

TEST(TriangulatorTest, TrianglesCoverTheAreaOfTheFill) {
  struct Case {
    const char* name;
    std::vector<std::vector<Point>> outlines;
    double area;
  };
  const std::vector<Case> cases = {
      {"square", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
      {"L shape", {{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}}, 64},
      {"square with a square hole",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}},
       84},
      {"hole wound the same way",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}},
       84},
      {"two holes side by side",
       {{{0, 0}, {20, 0}, {20, 10}, {0, 10}},
        {{2, 2}, {8, 2}, {8, 8}, {2, 8}},
        {{12, 2}, {18, 2}, {18, 8}, {12, 8}}},
       128},
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 50},
      {"line", {{{0, 0}, {5, 5}, {10, 10}}}, 0},
  };
  for (const auto& c : cases) {
    std::vector<Point> pts;
    std::vector<std::uint32_t> tris;
    Triangulator::fill(c.outlines, pts, tris);
    double area = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      const Point &a = pts[tris[i]], &b = pts[tris[i + 1]], &d = pts[tris[i + 2]];
      area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, c.area, 1e-3) << c.name;
  }
}

}  // namespace
}  // namespace platform::display
