// Radios in a group, button groups and tab bars: what a tap and what code
// selects, which changes are reported, and where the buttons stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiBench.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TabBar.h"

namespace platform::ui {
namespace {

class ChoiceControlsTest : public UiBench {};

TEST_F(ChoiceControlsTest, RadiosKeepOneSelectedAndReportEachChange) {
  auto group = ToggleGroup::create();
  std::vector<int> seen;
  group->addEventListener(display::Event::CHANGE,
                          [&](display::Event&) { seen.push_back(group->selectedIndex()); });
  std::vector<std::shared_ptr<Radio>> radios;
  for (int i = 0; i < 3; ++i) {
    auto r = Radio::create();
    r->setLabel("choice " + std::to_string(i));
    r->setY(100 * i);
    r->setToggleGroup(group);
    stage->addChild(r);
    radios.push_back(r);
  }
  // The first member is selected as it joins.
  EXPECT_EQ(seen, (std::vector<int>{0}));
  EXPECT_TRUE(radios[0]->isSelected());
  tap(20, 218);  // the third radio's box
  EXPECT_EQ(group->selectedIndex(), 2);
  EXPECT_FALSE(radios[0]->isSelected());
  // A tap on the selected radio keeps it.
  tap(20, 218);
  EXPECT_TRUE(radios[2]->isSelected());
  // From code: reported; the same index again is not.
  group->setSelectedIndex(1);
  group->setSelectedIndex(1);
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1}));
  EXPECT_TRUE(radios[1]->isSelected());
  // Selecting a member directly moves the group's selection.
  radios[0]->setSelected(true);
  EXPECT_EQ(group->selectedIndex(), 0);
  EXPECT_FALSE(radios[1]->isSelected());
  // Emptying the group clears it.
  group->removeAllItems();
  EXPECT_EQ(group->selectedIndex(), -1);
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 0, -1}));
}

TEST_F(ChoiceControlsTest, AGroupWithoutRequiredSelectionCanBeEmpty) {
  auto group = ToggleGroup::create();
  group->setIsSelectionRequired(false);
  auto a = ToggleButton::create(), b = ToggleButton::create();
  group->addItem(a);
  group->addItem(b);
  EXPECT_EQ(group->selectedIndex(), -1);
  b->setSelected(true);
  EXPECT_EQ(group->selectedIndex(), 1);
  b->setSelected(false);
  EXPECT_EQ(group->selectedIndex(), -1);
  group->setSelectedIndex(0);
  group->removeItem(a.get());
  EXPECT_EQ(group->selectedIndex(), -1);
}

TEST_F(ChoiceControlsTest, ButtonGroupSendsTheItemOfThePressedButton) {
  auto g = ButtonGroup::create();
  g->setDirection(ButtonGroup::Direction::Horizontal);
  g->setGap(15);
  g->setPadding(20);
  core::Value circle = core::Value::object(), rect = core::Value::object();
  circle["label"] = core::Value("circle");
  circle["name"] = core::Value("drawCircle");
  rect["label"] = core::Value("rect");
  g->setButtonInitializer([](Button& b, const core::Body& item) {
    b.setLabel(ButtonGroup::labelOf(item));
    b.setName(item.value()["name"].toString());
  });
  g->setDataProvider({circle, rect, core::Value("text")});
  stage->addChild(g);
  g->validate();
  ASSERT_EQ(g->buttons().size(), 3u);
  auto& bs = g->buttons();
  EXPECT_DOUBLE_EQ(bs[0]->x(), 20);
  EXPECT_DOUBLE_EQ(bs[0]->y(), 20);
  EXPECT_DOUBLE_EQ(bs[1]->x(), 20 + bs[0]->width() + 15);
  EXPECT_EQ(bs[0]->name(), "drawCircle");
  EXPECT_EQ(bs[2]->label(), "text");
  EXPECT_DOUBLE_EQ(g->width(), 20 + bs[0]->width() + bs[1]->width() + bs[2]->width() + 30 + 20);
  std::vector<core::Value> got;
  g->addEventListener(display::Event::TRIGGERED, [&](display::Event& e) { got.push_back(e.data().value()); });
  tap(bs[1]->x() + 10, 30);
  EXPECT_EQ(got, (std::vector<core::Value>{rect}));
  // Vertical, with a set height: the buttons share it.
  g->setDirection(ButtonGroup::Direction::Vertical);
  g->setPadding(15);
  g->setGap(8);
  g->setHeight(15 + 3 * 100 + 2 * 8 + 15);
  g->validate();
  EXPECT_DOUBLE_EQ(bs[2]->y(), 15 + 2 * (100 + 8));
  EXPECT_DOUBLE_EQ(bs[2]->height(), 100);
}

TEST_F(ChoiceControlsTest, TabBarSharesItsWidthAndReportsSelection) {
  auto bar = TabBar::create();
  int firsts = 0, others = 0;
  bar->setFirstTabFactory([&] {
    ++firsts;
    return ToggleButton::create();
  });
  bar->setTabFactory([&] {
    ++others;
    return ToggleButton::create();
  });
  std::vector<int> seen;
  bar->addEventListener(display::Event::CHANGE,
                        [&](display::Event&) { seen.push_back(bar->selectedIndex()); });
  bar->setWidth(474);
  bar->setDataProvider({core::Value("器材"), core::Value("组件")});
  stage->addChild(bar);
  bar->validate();
  EXPECT_EQ(seen, (std::vector<int>{0}));
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(others, 1);
  ASSERT_EQ(bar->tabs().size(), 2u);
  EXPECT_DOUBLE_EQ(bar->tabs()[0]->width(), 237);
  EXPECT_DOUBLE_EQ(bar->tabs()[1]->x(), 237);
  EXPECT_EQ(bar->tabs()[1]->label(), "组件");
  EXPECT_EQ(bar->selectedItem().value(), core::Value("器材"));
  tap(300, 30);
  tap(300, 30);  // the selected tab stays selected
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_TRUE(bar->tabs()[1]->isSelected());
  bar->setSelectedIndex(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
  // New data keeps an index that still exists, silently.
  bar->setSelectedIndex(1);
  bar->setDataProvider({core::Value("a"), core::Value("b"), core::Value("c")});
  EXPECT_EQ(bar->selectedIndex(), 1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
  bar->validate();
  EXPECT_DOUBLE_EQ(bar->tabs()[2]->width(), 158);
  // No data: no tabs, nothing selected.
  bar->setDataProvider({});
  EXPECT_EQ(bar->selectedIndex(), -1);
  EXPECT_DOUBLE_EQ(bar->height(), 0);
}

}  // namespace
}  // namespace platform::ui
