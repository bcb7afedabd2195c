// Lists: selection from code is heard unless asked not to be, taps select
// (and flip with multiple selection), a drag that scrolls selects nothing,
// renderers come from the caller's factory and hear their data and state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiBench.h"
#include "platform/ui/DefaultListItemRenderer.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/List.h"

namespace platform::ui {
namespace {

// A fixed 100 × 80 renderer that records what it was told.
class BoxRenderer : public ListItemRenderer {
 public:
  static std::shared_ptr<BoxRenderer> create() { return std::shared_ptr<BoxRenderer>(new BoxRenderer()); }
  void setSelected(bool on) override {
    if (on != isSelected()) log.push_back(on ? "on" : "off");
    ListItemRenderer::setSelected(on);
  }
  std::vector<std::string> log;

 protected:
  BoxRenderer() { addChild(display::Quad::create(100, 80, 0x336699)); }
  void draw() override { setActualSize(100, 80); }
};

class ListTest : public UiBench {
 protected:
  // Four entries side by side, 20 apart: item i spans x 100 + 120 i to +100.
  std::shared_ptr<List> makeList(bool multiple = false) {
    auto list = List::create();
    auto layout = HorizontalLayout::create();
    layout->setGap(20);
    list->setLayout(layout);
    list->setAllowMultipleSelection(multiple);
    list->setItemRendererFactory([] { return BoxRenderer::create(); });
    list->setDataProvider({core::Value("无"), core::Value("玻璃"), core::Value("棉布"), core::Value("毛巾")});
    list->setSize(1000, 80);
    list->setX(100);
    list->setY(100);
    list->addEventListener(display::Event::CHANGE, [this](display::Event&) { ++changes; });
    stage->addChild(list);
    return list;
  }
  static double centreOf(int i) { return 100 + 120 * i + 50; }
  int changes = 0;
};

TEST_F(ListTest, SelectionFromCodeIsSilentWhenAskedAndHeardOtherwise) {
  auto list = makeList();
  list->setSelectedIndex(2, false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(list->selectedIndex(), 2);
  EXPECT_TRUE(list->itemRenderer(2)->isSelected());
  EXPECT_EQ(list->selectedItem().value(), core::Value("棉布"));
  list->setSelectedIndex(1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(list->itemRenderer(2)->isSelected());
  // The same selection again is no change.
  list->setSelectedIndex(1);
  EXPECT_EQ(changes, 1);
  // Clearing is a change too (a row that clears after each tap hears it).
  list->clearSelection();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(list->selectedIndex(), -1);
  // Out of range selects nothing; a new data provider clears quietly when asked.
  list->setSelectedIndex(9);
  EXPECT_EQ(list->selectedIndex(), -1);
  list->setSelectedIndex(3, false);
  list->setDataProvider({core::Value("a"), core::Value("b")}, false);
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(changes, 2);
}

TEST_F(ListTest, ATapSelectsAndIsReported) {
  auto list = makeList();
  std::vector<int> seen;
  list->addEventListener(display::Event::CHANGE,
                         [&](display::Event&) { seen.push_back(list->selectedIndex()); });
  tap(centreOf(2), 140);
  tap(centreOf(2), 140);  // already selected: no change
  tap(centreOf(0), 140);
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  auto r2 = std::static_pointer_cast<BoxRenderer>(list->itemRenderer(2));
  EXPECT_EQ(r2->log, (std::vector<std::string>{"on", "off"}));
  // A tap in the gap between items, or one that ends off its item, selects nothing.
  tap(100 + 110, 140);
  touch(display::TouchPhase::Began, centreOf(1), 140);
  touch(display::TouchPhase::Ended, centreOf(1), 400);
  EXPECT_EQ(list->selectedIndex(), 0);
  // Not selectable: taps do nothing.
  list->setSelectable(false);
  tap(centreOf(3), 140);
  EXPECT_EQ(list->selectedIndex(), 0);
}

TEST_F(ListTest, MultipleSelectionFlipsEachTappedItem) {
  auto list = makeList(true);
  list->setSelectedIndices({0, 2}, false);
  EXPECT_EQ(changes, 0);
  tap(centreOf(1), 140);
  EXPECT_EQ(list->selectedIndices(), (std::vector<int>{0, 2, 1}));
  tap(centreOf(0), 140);
  EXPECT_EQ(list->selectedIndices(), (std::vector<int>{2, 1}));
  tap(centreOf(2), 140);
  tap(centreOf(1), 140);
  EXPECT_TRUE(list->selectedIndices().empty());
  EXPECT_EQ(changes, 4);
}

TEST_F(ListTest, ADragThatScrollsSelectsNothing) {
  auto list = makeList();
  list->setSize(300, 80);  // shows two and a half items: the row scrolls
  ASSERT_GT(list->maxHorizontalScrollPosition(), 0);
  drag(centreOf(1), 140, centreOf(1) - 150, 140);
  EXPECT_GT(list->horizontalScrollPosition(), 0);
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ListTest, TheDefaultRendererShowsTheItemText) {
  auto list = List::create();
  core::Value named = core::Value::object();
  named["name"] = core::Value("Stone");
  list->setDataProvider({core::Value("Wood"), named});
  auto r = std::dynamic_pointer_cast<DefaultListItemRenderer>(list->itemRenderer(1));
  ASSERT_TRUE(r);
  r->validate();
  EXPECT_EQ(r->label()->text(), "Stone");
  // Vertical by default: the second item stands below the first.
  list->validate();
  EXPECT_GT(list->itemRenderer(1)->y(), list->itemRenderer(0)->y());
}

}  // namespace
}  // namespace platform::ui
