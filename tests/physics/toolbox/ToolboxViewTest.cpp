// The toolbox panel with its mediator: geometry from the frame
// configuration's tabs, the tab command of the configuration, the hide
// button and the swipe that slides the panel in and out.

#include <fstream>

#include "physics/PhysicsFacade.h"
#include "physics/command/equipment/ElecEquipmentToolTabBarChange.h"
#include "physics/data/VersionData.h"
#include "physics/model/ConfigProxy.h"
#include "physics/toolbox/ToolboxFixture.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment_tool/EquipmentToolMediator.h"

using namespace physics;
using namespace toolbox_test;

namespace {

class ToolboxViewTest : public ToolboxFixture {
 protected:
  // The panel where the bench puts it, under its mediator.
  void build() {
    view = EquipmentToolView::create();
    view->setX(AppStr::W - EquipmentToolView::WIDTH);
    view->setY(AppStr::HEADER_VIEW_HEIGHT());
    under->addChild(view);
    mediator = EquipmentToolMediator::registerOver(view, top, under);
    ASSERT_TRUE(mediator);
  }
  void settle() { advanceMs(1000); }
  double shownX() const { return AppStr::W - EquipmentToolView::WIDTH; }
  std::shared_ptr<EquipmentToolView> view;
  std::shared_ptr<EquipmentToolMediator> mediator;
};

}  // namespace

TEST_F(ToolboxViewTest, TwoConfiguredTabsGiveTwoTabsOverTheGrids) {
  build();
  auto& bar = view->tabBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->parent(), view.get());
  ASSERT_EQ(bar->tabs().size(), 2u);
  bar->validate();
  EXPECT_EQ(bar->tabs()[0]->width(), 237);
  EXPECT_EQ(bar->tabs()[1]->width(), 237);
  EXPECT_EQ(bar->tabs()[0]->label(), "器材");
  EXPECT_EQ(bar->tabs()[1]->label(), "组件");
  EXPECT_EQ(bar->selectedIndex(), 0);
  // The grid area was sized with the 120-unit tab height before the tabs existed.
  EXPECT_EQ(view->hh, AppStr::H() - AppStr::HEADER_VIEW_HEIGHT() - 120);
  EXPECT_EQ(view->headHeight, 100);  // the tab picture's height
  EXPECT_EQ(view->gridContainer()->y(), 120);
  ASSERT_TRUE(view->gridContainer()->clipRect());
  EXPECT_EQ(view->gridContainer()->clipRect()->width, 474);
  EXPECT_EQ(view->gridContainer()->clipRect()->height, view->hh);
  // The basic grid is centred; the others wait outside the clip, the assist grid too.
  EXPECT_EQ(view->equipmentToolNavigationBasic()->x(), 474 / 2.0 - 459 / 2.0);
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), 474);
  EXPECT_EQ(view->equipmentToolNavigationAssist()->x(), 474);
  EXPECT_GT(view->equipmentToolNavigationBasic()->equipmentIconVector().size(), 20u);
  EXPECT_GT(view->equipmentToolNavigationSenior()->equipmentIconVector().size(), 10u);
  // Hide button centred on the grid area, sticking out of the left edge; its click area meets its right edge.
  EXPECT_EQ(view->hideButton()->x(), -20);
  EXPECT_EQ(view->hideButton()->y(), view->hh / 2 - 60 + view->headHeight);
  EXPECT_EQ(view->hideButtonClickArea()->x() + 80, -20 + 46);
  EXPECT_EQ(view->hideButtonClickArea()->width(), 80);
}

TEST_F(ToolboxViewTest, NoConfiguredTabGivesNoTabBar) {
  PhysicsFacade::getInstance().registerProxy(std::make_shared<ConfigProxy>(
      "<setting><equipment_tool execute='x'><labels/></equipment_tool></setting>"));
  build();
  EXPECT_EQ(view->tabBar()->parent(), nullptr);
  EXPECT_EQ(view->headHeight, 0);
  EXPECT_EQ(view->hh, AppStr::H());
  EXPECT_EQ(view->gridContainer()->y(), 0);
  EXPECT_EQ(view->equipmentToolNavigationBasic()->height(), AppStr::H() - 120);
}

TEST_F(ToolboxViewTest, TheConfiguredTabCommandSwitchesTheGrids) {
  build();
  auto& bar = view->tabBar();
  bar->setSelectedIndex(1);  // through the mediator, the table row and the configured class
  settle();
  EXPECT_EQ(view->equipmentToolNavigationBasic()->x(), -474);
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), 474 / 2.0 - 459 / 2.0);
  EXPECT_EQ(view->equipmentToolNavigationAssist()->x(), 474);

  // The third tab works only in category 6.
  PhysicsFacade::getInstance().sendNotification(AppStr::EQUIPMENT_TOOL_TAB_BAR_CHANGE_COMMAND,
                                                platform::core::Value(2));
  settle();
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), 474 / 2.0 - 459 / 2.0);
  auto path = std::filesystem::path(::testing::TempDir()) / "toolbox_version6.xml";
  std::ofstream(path) << "<root><cateid>6</cateid></root>";
  VersionData::getInstance().readFrom(path.string());
  PhysicsFacade::getInstance().sendNotification(AppStr::EQUIPMENT_TOOL_TAB_BAR_CHANGE_COMMAND,
                                                platform::core::Value(2));
  settle();
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), -474);
  EXPECT_EQ(view->equipmentToolNavigationAssist()->x(), 474 / 2.0 - 459 / 2.0);

  // Back to the first tab while hidden: the grids jump, and the panel comes back.
  bar->setSelectedIndex(0);
  view->toggleHideButton();
  settle();
  ASSERT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
  PhysicsFacade::getInstance().sendNotification(AppStr::EQUIPMENT_TOOL_TAB_BAR_CHANGE_COMMAND,
                                                platform::core::Value(1));
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), 474 / 2.0 - 459 / 2.0);
  EXPECT_TRUE(view->dragDropControl()->toolScrollContainerIsShow);
  settle();
  EXPECT_EQ(view->x(), shownX());
}

TEST_F(ToolboxViewTest, ScrolledToTheEndEveryGridShowsItsLastRowAboveTheStageBottom) {
  // Built for a 1536-high stage; then the window keeps its height, is made
  // shorter or taller, and a frame passes.
  struct KeepStageHeight {
    int h = AppStr::H();
    ~KeepStageHeight() { AppStr::H() = h; }
  } keep;
  for (int stageH : {1536, 1386, 1736}) {
    AppStr::H() = 1536;
    build();
    AppStr::H() = stageH;
    view->dispatchEventWith(platform::display::Event::ENTER_FRAME);
    for (auto* grid : {static_cast<EquipmentToolNavigationAbstract*>(view->equipmentToolNavigationBasic().get()),
                       static_cast<EquipmentToolNavigationAbstract*>(view->equipmentToolNavigationSenior().get())}) {
      grid->setVerticalScrollPosition(1e9);
      const double areaBottom = view->y() + view->gridContainer()->y() + view->gridContainer()->clipRect()->height;
      const auto last = grid->equipmentIconVector().back()->getBounds(root.get());
      EXPECT_DOUBLE_EQ(areaBottom, stageH) << grid->className() << " on a stage " << stageH << " high";
      EXPECT_DOUBLE_EQ(last.bottom(), stageH - EquipmentToolNavigationAbstract::GAP)
          << grid->className() << " on a stage " << stageH << " high";
      EXPECT_DOUBLE_EQ(grid->height(), view->gridContainer()->clipRect()->height) << grid->className();
    }
    under->removeChild(view.get());
    PhysicsFacade::getInstance().removeMediator(EquipmentToolMediator::NAME);
  }
}

TEST_F(ToolboxViewTest, AnUnknownTabCommandRunsNothing) {
  PhysicsFacade::getInstance().registerProxy(std::make_shared<ConfigProxy>(
      "<setting><equipment_tool execute='cn.com.mirelo.nowhere::Nothing'><labels><label>a</label>"
      "<label>b</label></labels></equipment_tool></setting>"));
  build();
  view->tabBar()->setSelectedIndex(1);
  settle();
  EXPECT_EQ(view->equipmentToolNavigationSenior()->x(), 474);
  // The shipped class is still made by its name.
  ElecEquipmentToolTabBarChange::registerClass();
  EXPECT_TRUE(ClassRegister::getInstance().create<platform::mvc::Command>(
      ClassRole::Command, ElecEquipmentToolTabBarChange::kClassName));
}

TEST_F(ToolboxViewTest, HideButtonTogglesAndSlidesInPointFourSeconds) {
  build();
  auto area = view->hideButtonClickArea();
  auto centre = area->localToGlobal({40, area->height() / 2});
  down(centre.x, centre.y);
  up();
  EXPECT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
  advanceMs(200);
  EXPECT_GT(view->x(), shownX());
  EXPECT_LT(view->x(), AppStr::W);
  EXPECT_EQ(view->hideButtonForm(), 1);  // the hidden form only once the slide ends
  advanceMs(250);
  EXPECT_EQ(view->x(), AppStr::W);
  EXPECT_EQ(view->hideButtonForm(), 2);
  EXPECT_EQ(view->hideButton()->x(), -37);
  // A second hide does nothing; a show turns the button at once.
  view->dragDropControl()->hideToolScrollContainer();
  view->toggleHideButton();
  EXPECT_EQ(view->hideButtonForm(), 1);
  settle();
  EXPECT_EQ(view->x(), shownX());
}

TEST_F(ToolboxViewTest, SwipesFromEmptyBenchSlideThePanelOnce) {
  build();
  const double y = 700;
  const double column = AppStr::W - view->width();
  // Right, starting on the bench: steps left of the column do nothing, the first inside hides.
  down(column - 200, y);
  move(column - 100, y);
  EXPECT_TRUE(view->dragDropControl()->toolScrollContainerIsShow);
  move(column + 20, y);
  EXPECT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
  settle();
  EXPECT_EQ(view->x(), AppStr::W);
  move(column + 200, y);
  move(column + 10, y);  // the same touch slides once only
  EXPECT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
  up();
  // Left, in the column: shows it.
  down(column + 300, y);
  move(column + 250, y);
  EXPECT_TRUE(view->dragDropControl()->toolScrollContainerIsShow);
  up();
  settle();
  EXPECT_EQ(view->x(), shownX());
}

TEST_F(ToolboxViewTest, SwipeStepsSteeperThanFifteenDegreesSlideNothing) {
  build();
  const double column = AppStr::W - view->width();
  const double r = 20 * 3.14159265358979323846 / 180;
  double x = column + 50, y = 700;
  down(x, y);
  for (double sign : {1.0, -1.0}) {  // 20° below, then 20° above the horizontal
    x += 50 * std::cos(r);
    y += sign * 50 * std::sin(r);
    move(x, y);
    EXPECT_TRUE(view->dragDropControl()->toolScrollContainerIsShow);
  }
  move(x + 50, y + 5);  // a later, flatter step of the same touch
  EXPECT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
  up();
}

TEST_F(ToolboxViewTest, SwipesOnATileOrOnTheBackgroundDiffer) {
  build();
  settle();
  // A tile of the basic grid: never slides the panel, even heading right.
  auto tile = view->equipmentToolNavigationBasic()->equipmentIconVector()[0];
  auto p = tile->localToGlobal({100, 100});
  down(p.x, p.y);
  move(p.x + 30, p.y);
  move(p.x + 60, p.y);
  up();
  EXPECT_TRUE(view->dragDropControl()->toolScrollContainerIsShow);
  // The panel's background (the strip between the tab bar and the grids).
  auto bgPoint = view->localToGlobal({300, 110});
  down(bgPoint.x, bgPoint.y);
  move(bgPoint.x + 30, bgPoint.y);
  up();
  EXPECT_FALSE(view->dragDropControl()->toolScrollContainerIsShow);
}
