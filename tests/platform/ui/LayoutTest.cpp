// Layout groups: where vertical, horizontal and tiled-row layouts put their
// children, with padding, gaps and alignment, and when they lay out again.

#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TiledRowsLayout.h"
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {
namespace {

using display::Quad;

// Builds layout groups from plain quads, lets them lay out and compares the resulting coordinates
// with sums worked out by hand. Most cases read the children through one helper that validates the
// group before it copies their places. Sizes are asked of the group itself. Some cases then change
// a gap, a child or a child's size, to show that an earlier result is not kept.
struct Pos {
  double x, y;
};

// Places come back in child order, so p[i] belongs to the i-th child. Validating first matters
// because x and y are read from the children themselves.
std::vector<Pos> positions(LayoutGroup& g) {
  g.validate();
  std::vector<Pos> out;
  for (const auto& c : g.children()) out.push_back({c->x(), c->y()});
  return out;
}

TEST(LayoutTest, VerticalCentresItemsAcrossTheWidestAndStacksWithGapAndPadding) {
  auto layout = VerticalLayout::create();
  layout->setGap(10);
  layout->setPadding(5);
  layout->setHorizontalAlign(Layout::HorizontalAlign::Center);
  auto g = LayoutGroup::create(layout);
  g->addChild(Quad::create(100, 20));
  g->addChild(Quad::create(60, 30));
  auto p = positions(*g);
  EXPECT_DOUBLE_EQ(p[0].x, 5);
  EXPECT_DOUBLE_EQ(p[0].y, 5);
  // Centred on the widest item: 5 + (100 - 60) / 2 = 25. Below, y is 5 + 20 + 10 = 35.
  EXPECT_DOUBLE_EQ(p[1].x, 25);
  EXPECT_DOUBLE_EQ(p[1].y, 35);
  EXPECT_DOUBLE_EQ(g->width(), 110);
  EXPECT_DOUBLE_EQ(g->height(), 70);
}

TEST(LayoutTest, HorizontalRowCentredInAWiderViewPortAndAGapSetLater) {
  auto layout = HorizontalLayout::create();
  layout->setGap(30);
  layout->setPadding(30);
  layout->setHorizontalAlign(Layout::HorizontalAlign::Center);
  layout->setVerticalAlign(Layout::VerticalAlign::Middle);
  auto g = LayoutGroup::create(layout);
  g->setWidth(400);
  g->addChild(Quad::create(50, 40));
  g->addChild(Quad::create(50, 20));
  auto p = positions(*g);
  // Inner width 340, row 130 wide: starts at 30 + 105.
  EXPECT_DOUBLE_EQ(p[0].x, 135);
  EXPECT_DOUBLE_EQ(p[1].x, 215);
  // The row is as high as its tallest item, 40, so the 20-high one sits at 30 + (40 - 20) / 2.
  EXPECT_DOUBLE_EQ(p[1].y, 40);
  EXPECT_DOUBLE_EQ(g->width(), 400);
  EXPECT_DOUBLE_EQ(g->height(), 100);
  // The row notices a gap changed after it was laid out.
  layout->setGap(100);
  p = positions(*g);
  // The row is now 200 wide: 30 + (340 - 200) / 2 = 100.
  EXPECT_DOUBLE_EQ(p[0].x, 100);
  EXPECT_DOUBLE_EQ(p[1].x, 250);
}

TEST(LayoutTest, ItemsWithPivotsAreLaidOutByTheirBounds) {
  auto g = LayoutGroup::create(VerticalLayout::create());
  auto q = Quad::create(10, 10);
  q->setPivotX(5);
  q->setPivotY(5);
  g->addChild(q);
  g->validate();
  // The pivot shifts the bounds by -5, so x = 5 puts their left edge at 0.
  EXPECT_DOUBLE_EQ(q->x(), 5);
  EXPECT_DOUBLE_EQ(q->y(), 5);
}

TEST(LayoutTest, AGroupLaysOutAgainWhenAChildJoinsOrResizes) {
  auto g = LayoutGroup::create(VerticalLayout::create());
  auto a = Quad::create(10, 10);
  g->addChild(a);
  // No validate() here: asking for the height is enough to get a current layout.
  EXPECT_DOUBLE_EQ(g->height(), 10);
  auto b = Quad::create(10, 10);
  g->addChildAt(b, 0);
  EXPECT_DOUBLE_EQ(g->height(), 20);
  EXPECT_DOUBLE_EQ(a->y(), 10);
  b->readjustSize(10, 25);
  // The next line asks the child, not the group, so the group must be validated first.
  g->validate();
  EXPECT_DOUBLE_EQ(a->y(), 25);
  EXPECT_DOUBLE_EQ(g->height(), 35);
}

TEST(LayoutTest, TiledRowsFillRowsThatFitTheWidthAndCentreTheBlock) {
  auto layout = TiledRowsLayout::create();
  layout->setGap(20);
  layout->setPadding(20);
  layout->setHorizontalAlign(Layout::HorizontalAlign::Center);
  auto g = LayoutGroup::create(layout);
  g->setWidth(400);
  for (int i = 0; i < 4; ++i) g->addChild(Quad::create(100, i == 3 ? 50 : 100));
  auto p = positions(*g);
  // Inner 360: three tiles of 100 with gaps of 20 (340) fit, centred at 30.
  EXPECT_DOUBLE_EQ(p[0].x, 30);
  EXPECT_DOUBLE_EQ(p[1].x, 150);
  EXPECT_DOUBLE_EQ(p[2].x, 270);
  // The last row keeps the block's left edge; centred by itself it would start at 150.
  EXPECT_DOUBLE_EQ(p[3].x, 30);
  // Second row; the short item is centred in its tile.
  EXPECT_DOUBLE_EQ(p[3].y, 20 + 120 + 25);
  EXPECT_DOUBLE_EQ(g->height(), 20 + 220 + 20);
}

TEST(LayoutTest, JustifyStretchesControlsAcrossTheInnerWidth) {
  auto layout = VerticalLayout::create();
  layout->setPadding(10);
  layout->setHorizontalAlign(Layout::HorizontalAlign::Justify);
  auto g = LayoutGroup::create(layout);
  g->setWidth(300);
  auto inner = LayoutGroup::create();
  inner->addChild(Quad::create(50, 50));
  g->addChild(inner);
  g->validate();
  // 300 less 10 on both sides; the content alone is 50 wide.
  EXPECT_DOUBLE_EQ(inner->width(), 280);
  EXPECT_DOUBLE_EQ(inner->x(), 10);
}

}  // namespace
}  // namespace platform::ui
