/*
 * Drives the tool bar and its pop-up menus with taps on the bench stage or with notifications,
 * then reads back the tool in force, the picture on the bar buttons and the open callout. A tap on
 * a section button opens that section's menu under it; a tap in the menu applies an item and
 * closes the callout. The draw, tools and select sections remember their last item, and most
 * checks follow that memory as focus moves between sections. The experiment section only sends
 * notifications and leaves the tool alone. A listening mediator records what is sent and what was
 * on screen at that moment.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PopupFixture.h"
#include "mech/MechEngine.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/mediator/ToolsMenuMediator.h"
#include "mech/bench/ExperimentMenu.h"
#include "mech/bench/ToolsMenu.h"
#include "physics/manager/RManager.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "physics/model/ConfigProxy.h"
#include "platform/ui/Label.h"

namespace {

using mech::ToolsMenuMediator;
using physics::PhysicsFacade;
using physics::ToolItemVO;
using platform::ui::Button;

// Keeps every notification of the names it is given.
class Heard : public platform::mvc::Mediator {
 public:
  // The names must be complete at construction, since they are what the mediator later hands out
  // as its interests.
  explicit Heard(std::vector<std::string> names) : Mediator("toolMenusHeard"), names_(std::move(names)) {}
  std::vector<std::string> listNotificationInterests() const override { return names_; }
  void handleNotification(const platform::mvc::Notification& n) override {
    auto item = n.getBody().object<ToolItemVO>();
    // The item is null when the body holds something else, so its view is read only behind a
    // check. The probe runs here, inside the send, to catch state that exists just while the
    // notification is being delivered.
    notes.push_back({n.getName(), item, item ? item->view : nullptr, probe ? probe() : false});
  }
  // Asked during each send, when set.
  std::function<bool()> probe;
  // One received notification. The view is copied out because the item is shared and its view can
  // be set again after the send; `probed` is false when no probe is set.
  struct Note {
    std::string name;
    std::shared_ptr<ToolItemVO> item;
    std::shared_ptr<platform::display::DisplayObject> viewDuringSend;
    bool probed;
  };
  std::vector<Note> notes;

 private:
  std::vector<std::string> names_;
};

// Adds the bar and the menu mediator to the popup fixture. The helpers work through stage
// positions and textures, so a test sees what a user would see and not just the mediator's own
// records.
class ToolMenusTest : public popup_test::PopupFixture {
 protected:
  // The shipped tool-bar buttons, in configuration order.
  enum { kSelect = 0, kDraw = 1, kTools = 2, kPause = 4, kCreate = 6 };

  // The order matters: menu views are made by class name, so both classes are registered before
  // anything can ask for a menu, and the configuration proxy is on the bus before the bar's
  // mediator. The button group and the menu mediator are asserted last, as the helpers use both
  // without checking.
  void SetUp() override {
    PopupFixture::SetUp();
    mech::ToolsMenu::registerClass();
    mech::ExperimentMenu::registerClass();
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<physics::ConfigProxy>());
    bar = physics::ToolsGroupView::create();
    stage->addChild(bar);
    bus.registerMediator(std::make_shared<physics::ToolsGroupMediator>(bar));
    ASSERT_TRUE(bar->btnGroup);
    menus = bus.retrieveMediator<ToolsMenuMediator>(ToolsMenuMediator::NAME);
    ASSERT_TRUE(menus);
  }

  std::shared_ptr<Button> barButton(int i) { return bar->btnGroup->buttons().at(i); }
  // Gives the status word, which can differ from the picture name: "poly" goes with polygon_down
  // and "rota" with Rotate_down.
  std::string tool() const { return mech::MechTouchManager::getInstance().getCurrentToolStatus(); }
  // The texture name of textureAtlas1 that the button shows at rest ("" for none of the names).
  std::string shows(Button& b) {
    // Validating first applies any pending change, so the icon read next belongs to the button's
    // present state.
    b.validate();
    // A button whose icon is not an image, such as the text faces of the experiment menu, yields
    // "".
    auto icon = std::dynamic_pointer_cast<platform::display::Image>(b.currentIcon());
    if (!icon) return "";
    // The icon carries no name, so its texture is compared with the atlas entry for each tool and
    // state until one matches. A new tool picture has to be added to this list before `shows` can
    // report it.
    for (std::string tool : {"drag", "move", "circle", "rect", "polygon", "gear", "rope", "bearing", "spring",
                             "fix", "force", "slice", "Rotate"})
      for (const char* state : {"_up", "_down"})
        if (icon->texture() == physics::RManager::getInstance().getTexture("textureAtlas1", tool + state))
          return tool + state;
    return "";
  }
  // The buttons of the open menu, placed.
  std::vector<std::shared_ptr<Button>> menuButtons() {
    // Returns an empty list when no callout is open or its content is not a button group, so
    // callers check the size before indexing.
    auto callout = menus->openCallout();
    if (!callout) return {};
    // The layout has to be done before the buttons' positions are compared or tapped.
    callout->validate();
    auto group = std::dynamic_pointer_cast<platform::ui::ButtonGroup>(callout->content());
    return group ? group->buttons() : std::vector<std::shared_ptr<Button>>{};
  }
  void press(int i) { tapOn(*barButton(i)); }
  // Taps an item of the open menu by position, counted from 0. The assertion leaves only this
  // helper: the test goes on after a failure, and its later checks then fail as well.
  void choose(std::size_t i) {
    auto buttons = menuButtons();
    ASSERT_LT(i, buttons.size());
    tapOn(*buttons[i]);
  }

  std::shared_ptr<physics::ToolsGroupView> bar;
  std::shared_ptr<ToolsMenuMediator> menus;
};

}  // namespace

// Follows the choice of one section while others are used: circle by default, polygon by choice,
// away to the select section, and back to polygon.
TEST_F(ToolMenusTest, SectionButtonsActivateTheirToolAndKeepTheChoice) {
  // Nothing has been chosen yet, so the press takes the section's first item, circle, and opens
  // the menu as well.
  press(kDraw);
  EXPECT_EQ(tool(), "circle");
  EXPECT_EQ(shows(*barButton(kDraw)), "circle_down");
  ASSERT_TRUE(menus->openCallout());
  EXPECT_EQ(menus->openCallout()->origin(), barButton(kDraw));
  auto buttons = menuButtons();
  ASSERT_EQ(buttons.size(), 5u);
  const char* order[] = {"circle_up", "rect_up", "polygon_up", "gear_up", "rope_up"};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(shows(*buttons[i]), order[i]);
    EXPECT_EQ(buttons[i]->label(), "");                      // no captions
    if (i) {
      EXPECT_GT(buttons[i]->x(), buttons[i - 1]->x());  // one row
    }
  }

  // Index 2 is the third picture in the order above, polygon. Choosing it changes the bar button's
  // picture and closes the callout.
  choose(2);
  EXPECT_EQ(tool(), "poly");
  EXPECT_EQ(shows(*barButton(kDraw)), "polygon_down");
  EXPECT_FALSE(menus->openCallout());

  press(kSelect);
  EXPECT_EQ(tool(), "drag");
  EXPECT_EQ(shows(*barButton(kSelect)), "drag_down");
  // The button that loses the highlight keeps its chosen polygon and only changes to the up
  // picture; it does not fall back to circle.
  EXPECT_EQ(shows(*barButton(kDraw)), "polygon_up");
  EXPECT_EQ(menus->openCallout()->origin(), barButton(kSelect));

  // The draw menu is the one made at the first press; its last choice comes back.
  auto drawMenu = menus->menuView(barButton(kDraw)->name());
  press(kDraw);
  EXPECT_EQ(tool(), "poly");
  EXPECT_EQ(shows(*barButton(kDraw)), "polygon_down");
  EXPECT_EQ(shows(*barButton(kSelect)), "drag_up");
  EXPECT_EQ(menus->menuView(barButton(kDraw)->name()), drawMenu);
  // Compares pointers, so a menu rebuilt with equal-looking buttons would fail here.
  EXPECT_EQ(menuButtons(), buttons);

  // The tools section starts at the bearing and follows a choice from its menu.
  press(kTools);
  EXPECT_EQ(tool(), "bearing");
  ASSERT_EQ(menuButtons().size(), 6u);
  choose(5);
  EXPECT_EQ(tool(), "rota");
  EXPECT_EQ(shows(*barButton(kTools)), "Rotate_down");
  EXPECT_EQ(shows(*barButton(kDraw)), "polygon_up");
}

// The experiment items are actions, not tools, so opening the menu and choosing from it must leave
// both the rect tool and the draw button's highlight as they were.
TEST_F(ToolMenusTest, ExperimentMenuSendsItsItemsAndLeavesTheTool) {
  press(kDraw);
  choose(1);  // rect
  ASSERT_EQ(tool(), "rect");
  // Registered after the draw choice, so the counts below start from the first experiment item.
  auto heard = std::make_shared<Heard>(std::vector<std::string>{"createNewProjectProxy", "NOTES_BUTTON"});
  PhysicsFacade::getInstance().registerMediator(heard);

  press(kCreate);
  EXPECT_EQ(tool(), "rect");
  EXPECT_EQ(shows(*barButton(kDraw)), "rect_down");
  auto menu = std::dynamic_pointer_cast<mech::ExperimentMenu>(menus->menuView(barButton(kCreate)->name()));
  ASSERT_TRUE(menu);
  auto buttons = menuButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_GT(buttons[1]->y(), buttons[0]->y());  // stacked
  EXPECT_EQ(buttons[0]->x(), buttons[1]->x());
  auto face = std::dynamic_pointer_cast<platform::ui::Label>(buttons[0]->currentIcon());
  ASSERT_TRUE(face);
  EXPECT_EQ(face->text(), "新 建");

  // The menu dispatches the pressed button's item on itself.
  std::shared_ptr<ToolItemVO> dispatched;
  // The listener writes to a local of this test and stays attached, so the second choice below
  // overwrites `dispatched`; the comparison with the first note has to come before that.
  menu->addEventListener("triggered",
                         [&](platform::display::Event& e) { dispatched = e.data().object<ToolItemVO>(); });
  // Asks during the send whether the menu is still open. A check after the tap could not tell
  // closing before the send from closing after it.
  heard->probe = [this] { return menus->openCallout() && menus->openCallout()->isOpen(); };
  choose(1);
  ASSERT_EQ(heard->notes.size(), 1u);
  EXPECT_EQ(heard->notes[0].name, "NOTES_BUTTON");
  EXPECT_FALSE(heard->notes[0].probed) << "the save form's picture must not show the menu";
  EXPECT_EQ(heard->notes[0].item, dispatched);
  // The item carries the bar button that opened the menu, not the menu button that was tapped.
  EXPECT_EQ(heard->notes[0].viewDuringSend, barButton(kCreate));
  EXPECT_FALSE(menus->openCallout());
  EXPECT_EQ(tool(), "rect");

  press(kCreate);
  choose(0);
  ASSERT_EQ(heard->notes.size(), 2u);
  EXPECT_EQ(heard->notes[1].name, "createNewProjectProxy") << "New asks first when there is work to lose";
  EXPECT_EQ(shows(*barButton(kDraw)), "rect_down");
}

// Pausing turns drag into move and playing turns move into drag. A tool already right for the
// state, or one from another section, stays in force.
TEST_F(ToolMenusTest, PlayAndPauseSwitchOnlyBetweenDragAndMove) {
  struct Case {
    const char* before;
    bool play;
    const char* after;
    int button;  // the bar button that shows the tool in force
  } cases[] = {
      {"drag", false, "move", kSelect},    {"move", true, "drag", kSelect},  {"move", false, "move", kSelect},
      {"drag", true, "drag", kSelect},     {"circle", false, "circle", kDraw}, {"slice", true, "slice", kTools},
  };
  press(kDraw);
  for (const auto& c : cases) {
    // The keyboard's way (a bare tool name), then the switch.
    PhysicsFacade::getInstance().sendNotification("changeToolStatus", std::string(c.before));
    PhysicsFacade::getInstance().sendNotification("playOrPause", c.play);
    EXPECT_EQ(tool(), c.after) << c.before << (c.play ? " play" : " pause");
    // The bar shows the tool in force, and only on its own section's button.
    for (int b : {kSelect, kDraw, kTools}) {
      // Only the ending matters for the other buttons: "circle_up" gives "_up", while
      // "circle_down" would give "own" and fail.
      const std::string shown = shows(*barButton(b));
      if (b == c.button)
        EXPECT_EQ(shown, std::string(c.after) + "_down") << c.before;
      else
        EXPECT_EQ(shown.substr(shown.size() - 3), "_up") << c.before << " on button " << b;
    }
  }
  // A section button brings back the tool the keys chose last in it.
  PhysicsFacade::getInstance().sendNotification("changeToolStatus", std::string("rect"));
  EXPECT_EQ(shows(*barButton(kDraw)), "rect_down");
  press(kSelect);
  menus->openCallout()->close();
  press(kDraw);
  // Rect was set by notification and not through the menu, yet the section remembers it like a
  // tapped choice.
  EXPECT_EQ(tool(), "rect");
  menus->openCallout()->close();
  PhysicsFacade::getInstance().sendNotification("changeToolStatus", std::string("circle"));
  // A tool-bar item of the switch's own type highlights its button first.
  auto item = std::make_shared<ToolItemVO>();
  // Built by hand with the move pictures and the select button as its view, so the command has a
  // button to highlight.
  item->downIcon = "move_down";
  item->upIcon = "move_up";
  item->view = barButton(kSelect);
  // With the engine stopped the command ends in move, although circle was in force. This differs
  // from playOrPause, which leaves circle alone.
  mech::MechEngine::getInstance().setPlay(false);
  PhysicsFacade::getInstance().sendNotification("switchDragToolCommand", item, "dragOrMove");
  EXPECT_EQ(tool(), "move");
  EXPECT_EQ(shows(*barButton(kSelect)), "move_down");
  EXPECT_EQ(shows(*barButton(kDraw)), "circle_up");
  // Another type does nothing.
  PhysicsFacade::getInstance().sendNotification("changeToolStatus", std::string("rect"));
  PhysicsFacade::getInstance().sendNotification("switchDragToolCommand", item, "other");
  EXPECT_EQ(tool(), "rect");
}

// A menu is stored under its key at the first successful build, and later data for that key is
// ignored.
TEST_F(ToolMenusTest, MenusAreBuiltOnceAndUnknownClassesBuildNothing) {
  auto list = std::vector<std::shared_ptr<ToolItemVO>>{std::make_shared<ToolItemVO>()};
  menus->setData("a", list, "cn.com.mirelo.mech.view::NoSuchMenu");
  EXPECT_FALSE(menus->menuView("a"));
  // No menu was stored for this key, so the popup request opens nothing.
  menus->popup("a", barButton(kDraw));
  EXPECT_FALSE(menus->openCallout());

  menus->setData("b", list, mech::ToolsMenu::kClassName);
  auto menu = std::dynamic_pointer_cast<mech::ToolsMenu>(menus->menuView("b"));
  ASSERT_TRUE(menu);
  // Differs in both the list and the class, so an unchanged menu with its single button shows that
  // neither was used.
  menus->setData("b", {}, mech::ExperimentMenu::kClassName);
  EXPECT_EQ(menus->menuView("b"), menu);
  EXPECT_EQ(menu->btnGroup->buttons().size(), 1u);
  EXPECT_EQ(menu->btnGroup->buttons()[0]->name(), list[0]->name);
  EXPECT_EQ(menu->skin()->padding, 20);
  EXPECT_EQ(menu->skin()->btnGap, 15);

  // One callout at a time: a second one closes the first.
  menus->popup("b", barButton(kDraw));
  // Holding the pointer keeps the first callout alive, so its state can still be asked after the
  // second one replaces it.
  auto first = menus->openCallout();
  ASSERT_TRUE(first);
  menus->popup("b", barButton(kTools));
  EXPECT_FALSE(first->isOpen());
  ASSERT_TRUE(menus->openCallout());
  EXPECT_EQ(menus->openCallout()->origin(), barButton(kTools));
}

// With a `downBg` set, the item becomes the current choice and is announced, but no bar button
// changes its picture.
TEST_F(ToolMenusTest, ItemsWithADownBackgroundLeaveTheHighlightToTheSkin) {
  press(kDraw);
  // Joins after the press, so the single note counted below comes from the direct call alone.
  auto heard = std::make_shared<Heard>(std::vector<std::string>{"business_mech_change_Tool"});
  PhysicsFacade::getInstance().registerMediator(heard);
  auto item = std::make_shared<ToolItemVO>();
  item->downIcon = "rope_down";
  item->downBg = "some_bg";
  menus->setCurrentSelectButton(barButton(kTools), item);
  EXPECT_EQ(heard->notes.size(), 1u);
  EXPECT_EQ(menus->currentButton(), barButton(kTools));
  EXPECT_EQ(menus->lastItem(), item);
  // Circle still looks pressed and bearing still looks up, although the tools button is now the
  // current one.
  EXPECT_EQ(shows(*barButton(kDraw)), "circle_down");
  EXPECT_EQ(shows(*barButton(kTools)), "bearing_up");
  menus->setCurrentSelectButton(nullptr, item);  // no button: nothing
  EXPECT_EQ(menus->currentButton(), barButton(kTools));
}

// The count is of characters, not bytes: "新建" is two characters but six bytes in UTF-8. One
// character, an empty text and anything longer than two come back unchanged.
TEST(ExperimentMenuFace, TwoCharactersSpacedOutAnyOtherWhole) {
  struct Case {
    const char* text;
    const char* face;
  } cases[] = {{"新建", "新 建"},
               {"保存", "保 存"},
               {"保存实验", "保存实验"},
               {"create experiment", "create experiment"},
               {"Save", "Save"},
               {"新", "新"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(mech::ExperimentMenu::faceText(c.text), c.face) << c.text;
}
