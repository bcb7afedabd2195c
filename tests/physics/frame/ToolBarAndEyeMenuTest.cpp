/*
 * Drives the tool bar and the eye menu through the facade, with a small XML text as their only
 * configuration. A test registers a ConfigProxy first, then the mediators, and presses real
 * buttons or flips real switches to see which notifications go out. ViewSpy listens beside the
 * program's own receivers and keeps what a tool item held at the moment of sending. The facade is
 * shared by all parts of a test, so a notification sent by hand reaches the same rows that a
 * control elsewhere would.
 */
#include "physics/data/AppStr.h"
#include "physics/frame/FrameFixture.h"
#include "physics/mediator/EyeAlertMediator.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "physics/model/ConfigProxy.h"
#include "platform/ui/Callout.h"

using namespace physics;

namespace {
// Undo and redo share one command string and differ only in type. The last two items have no
// iconName, which the naming checks rely on, and the order matters because tests pick buttons by
// index: 2 opens the eye menu.
constexpr const char* kConfig = R"(<setting>
  <setting><eye_button visible="true">
    <data label="开启图形" broadCastString="showDebugDrawCommand"/>
    <data label="受力分析" broadCastString="enabelForceAnalysis"/>
  </eye_button></setting>
  <tool-conf>
    <item upIcon="undo_up" downIcon="undo_down" executeCommandStr="UNDO_RESTORE_COMMAND" type="UNDO" iconName="undo"/>
    <item upIcon="redo_up" downIcon="redo_down" executeCommandStr="UNDO_RESTORE_COMMAND" type="RESTORE" iconName="redo"/>
    <item upIcon="eye_up" executeCommandStr="popupEyeAlertViewCommand"/>
    <item upIcon="delete_up" executeCommandStr="deleteSceneCommandProxy"/>
  </tool-conf>
</setting>)";

// Keeps what the item's view was while its notification was sent.
struct ViewSpy : platform::mvc::Mediator {
  ViewSpy() : Mediator("viewSpy") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {AppStr::UNDO_RESTORE_COMMAND};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    item = n.getBody().object<ToolItemVO>();
    type = n.getType();
    // Copied here because item points at the shared object, whose view is empty again once the
    // press is over; reading it later would miss the button.
    viewDuringSend = item ? item->view : nullptr;
  }
  std::shared_ptr<ToolItemVO> item;
  std::string type;
  std::shared_ptr<platform::display::DisplayObject> viewDuringSend;
};

class ToolBarAndEyeMenuTest : public FrameFixture {
 protected:
  // The configuration goes in before the view and mediator exist, so it can be looked up from
  // their first moment.
  std::shared_ptr<ToolsGroupMediator> startBar(const std::string& xml) {
    auto& bus = PhysicsFacade::getInstance();
    bus.registerProxy(std::make_shared<ConfigProxy>(xml));
    auto bar = ToolsGroupView::create();
    under->addChild(bar);
    auto mediator = std::make_shared<ToolsGroupMediator>(bar);
    bus.registerMediator(mediator);
    return mediator;
  }
};
}  // namespace

TEST_F(ToolBarAndEyeMenuTest, APressSendsTheItemWithItsButtonOnlyDuringTheSend) {
  auto mediator = startBar(kConfig);
  auto spy = std::make_shared<ViewSpy>();
  PhysicsFacade::getInstance().registerMediator(spy);
  auto undo = mediator->getButtonViewByName("undo");
  ASSERT_TRUE(undo);
  press(*undo);
  ASSERT_TRUE(spy->item);
  EXPECT_EQ(spy->type, "UNDO");
  EXPECT_EQ(spy->viewDuringSend, undo);
  EXPECT_FALSE(spy->item->view);

  // Items without a configured name get names of their own.
  const auto& buttons = mediator->view()->btnGroup->buttons();
  // Fatal on a mismatch, since the indexes 2 and 3 below would otherwise run past the end.
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_NE(buttons[2]->name(), buttons[3]->name());
  EXPECT_EQ(mediator->getButtonViewByName(buttons[3]->name()), buttons[3]);

  mediator->view()->undoButtonAndRestoreButtonEnabled(false, true);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(mediator->getButtonViewByName("redo")->isEnabled());

  // Centred in the floor band below the floor line (100 above the bottom),
  // again when a button grows.
  auto group = mediator->view()->btnGroup;
  // The position is rounded down to a whole number: a width of 301 gives 873.5, so x is 873.
  EXPECT_DOUBLE_EQ(group->x(), std::floor((2048 - group->width()) / 2));
  EXPECT_GE(group->y(), AppStr::H() - 100);
  EXPECT_LE(group->y() + group->height(), AppStr::H());
  EXPECT_GT(group->height(), 60) << "still large enough to tap";
  buttons[0]->setWidth(400);
  platform::display::Event frame("enterFrame");
  // The new width is checked only after a frame event, sent by hand here because no clock is
  // running the stage.
  mediator->view()->dispatchEvent(frame);
  EXPECT_DOUBLE_EQ(group->x(), std::floor((2048 - group->width()) / 2));
}

TEST_F(ToolBarAndEyeMenuTest, WithoutToolItemsThereIsNoGroupAndEnablingDoesNothing) {
  auto mediator = startBar("<setting/>");
  EXPECT_FALSE(mediator->view()->btnGroup);
  // With no group there are no buttons to enable; the call must simply return, and the lookup
  // below gives null.
  mediator->view()->undoButtonAndRestoreButtonEnabled(false, false);
  EXPECT_FALSE(mediator->getButtonViewByName("undo"));
}

TEST_F(ToolBarAndEyeMenuTest, EyeRowsSendTheirNewStateAndFollowSwitchesMadeElsewhere) {
  startBar(kConfig);
  auto eye = std::make_shared<EyeAlertMediator>();
  // The interests come from the two configured data entries, so they must be complete before the
  // mediator is registered.
  EXPECT_EQ(eye->listNotificationInterests().size(), 2u) << "before registration";
  PhysicsFacade::getInstance().registerMediator(eye);
  const auto& rows = eye->view()->rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[1]->y(), 130);
  EXPECT_DOUBLE_EQ(rows[1]->x(), 60);

  ASSERT_EQ(eye->listNotificationInterests(),
            (std::vector<std::string>{"showDebugDrawCommand", "enabelForceAnalysis"}));
  ASSERT_EQ(PhysicsFacade::getInstance().retrieveMediator(EyeAlertMediator::NAME), eye);
  auto sent = record({"enabelForceAnalysis"});
  rows[1]->toggleSwitch()->setSelected(false);
  ASSERT_EQ(sent->notes.size(), 1u);
  EXPECT_FALSE(sent->notes[0].getBody().value().toBool());

  // Another control switches it on: the row shows it without sending again.
  PhysicsFacade::getInstance().sendNotification("enabelForceAnalysis", true);
  EXPECT_TRUE(rows[1]->isSelect());
  // The two notes are the row's own false and the true sent above; a row that echoed the change
  // would make three.
  EXPECT_EQ(sent->notes.size(), 2u);
  PhysicsFacade::getInstance().sendNotification("enabelForceAnalysis");  // no body: a toggle
  // The toggle starts from the true set just before, so the row ends switched off.
  EXPECT_FALSE(rows[1]->isSelect());

  // A configured tool-bar item opens the menu at its button.
  auto button = PhysicsFacade::getInstance()
                    .retrieveMediator<ToolsGroupMediator>(ToolsGroupMediator::NAME)
                    ->view()
                    ->btnGroup->buttons()[2];
  press(*button);
  EXPECT_TRUE(eye->view()->stage());
}

TEST_F(ToolBarAndEyeMenuTest, AnInvisibleEyeButtonLeavesTheMenuEmpty) {
  // One data entry is present on purpose: the empty menu then follows from visible="false" and not
  // from a lack of rows.
  PhysicsFacade::getInstance().registerProxy(std::make_shared<ConfigProxy>(
      R"(<setting><setting><eye_button visible="false"><data label="a" broadCastString="b"/></eye_button></setting></setting>)"));
  auto eye = std::make_shared<EyeAlertMediator>();
  PhysicsFacade::getInstance().registerMediator(eye);
  EXPECT_TRUE(eye->view()->rows().empty());
}
