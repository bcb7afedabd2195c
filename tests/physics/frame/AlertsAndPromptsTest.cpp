/*
 * Drives the static alert layer through its whole cycle: showing, replacing, timed hiding and the
 * touch lock on the content beneath. Alerts and prompts share one current slot, so showing either
 * takes the place of what stood there, and a single prompt view is reused with its icon swapped. A
 * prompt's timer runs apart from that slot, which is why several tests replace or hide the view
 * first and then advance the clock. The remaining tests check layout, the spinner's turning and
 * the network check.
 */
#include "physics/data/AppStr.h"
#include "physics/frame/FrameFixture.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/display/EnterFrameEvent.h"

using namespace physics;

namespace {
class AlertsAndPromptsTest : public FrameFixture {};
}  // namespace

TEST_F(AlertsAndPromptsTest, OkKeepsTheAlertAndSendsItsNotificationCancelClosesIt) {
  auto ok = record({AppStr::ALERT_TOOL_OK_HANDLE});
  int okCalls = 0;
  AlertViewCommand::show(nullptr, "标题", "正文", [&] { ++okCalls; });
  auto alert = AlertViewCommand::alertViewAbstract();
  ASSERT_TRUE(alert);
  ASSERT_TRUE(alert->titleTextField());
  EXPECT_EQ(alert->bodyTextField()->text(), "正文");
  EXPECT_FALSE(under->touchable());
  // Centred on the stage through the overlay.
  EXPECT_DOUBLE_EQ(AlertViewCommand::nativeOverlay()->x(), 1024);
  // The pivot sits at half the width, so the overlay's x is the middle of the alert, not its left
  // edge.
  EXPECT_DOUBLE_EQ(alert->pivotX(), alert->bgW / 2);

  press(*alert->okButtonView());
  EXPECT_EQ(okCalls, 1);
  ASSERT_EQ(ok->notes.size(), 1u);
  EXPECT_EQ(ok->notes[0].getType(), "AlertViewAbstract");
  // OK runs the callback and sends the notification but leaves the alert up; closing it is up to
  // whoever handles them.
  EXPECT_EQ(AlertViewCommand::alertViewAbstract(), alert);

  press(*alert->cancelButtonView());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  EXPECT_TRUE(under->touchable());
  AlertViewCommand::hide();  // nothing shown: still touchable
  EXPECT_TRUE(under->touchable());

  // OK and Cancel stand as a centred pair, 100 apart, 150 above the bottom.
  const auto& o = alert->okButtonView();
  // The local pointer keeps the closed alert alive, so its buttons can still be measured.
  const auto& c = alert->cancelButtonView();
  EXPECT_DOUBLE_EQ(c->x() - (o->x() + o->width()), 100);
  // The pair is both widths plus the gap of 100. Half of that, added to the left edge of OK, must
  // give the middle of the alert.
  EXPECT_NEAR(o->x() + (o->width() + c->width() + 100) / 2, alert->bgW / 2, 1e-9);
  EXPECT_DOUBLE_EQ(o->y(), alert->bgH - 150);
}

TEST_F(AlertsAndPromptsTest, APromptReplacesAnAlertWhoseCallbacksNeverRun) {
  int calls = 0;
  AlertViewCommand::show(nullptr, "", "问题", [&] { ++calls; });
  auto alert = AlertViewCommand::alertViewAbstract();
  AlertViewCommand::popUpPrompts("好了");
  EXPECT_EQ(AlertViewCommand::alertViewAbstract(), AlertViewCommand::promptsAlertView());
  EXPECT_FALSE(alert->parent());
  // The alert was taken off the overlay, not just covered by the prompt.
  EXPECT_EQ(AlertViewCommand::nativeOverlay()->numChildren(), 1);
  advance(1000);
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(under->touchable());
}

TEST_F(AlertsAndPromptsTest, TimersHideOnlyThePromptTheyBelongTo) {
  // A waiting prompt 500 ms after a timed one outlives the first one's second.
  AlertViewCommand::popUpPrompts("一", 1000);
  advance(500);
  // A duration of -1 starts no timer. The first prompt was due at 1000 ms; at 1500 ms this one
  // still stands.
  AlertViewCommand::popUpPrompts("等待", -1, AlertIconAssets::loading());
  advance(1000);
  EXPECT_EQ(AlertViewCommand::alertViewAbstract(), AlertViewCommand::promptsAlertView());
  EXPECT_FALSE(AlertViewCommand::hideTimerPending());

  // hide() leaves a pending timer; when it fires it does not close a later alert,
  // and the prompt's follow-up is not shown over it.
  bool completed = false;
  auto next = AlertViewAbstract::make<AlertViewAbstract>("下一个");
  // The last two arguments are a callback for when the time is up and an alert to show next. The
  // callback runs in either case, but the alert comes just when nothing else is standing.
  AlertViewCommand::popUpPrompts(
      "二", 1000, nullptr, [&] { completed = true; }, next);
  // Takes the slot while the prompt's timer keeps running.
  AlertViewCommand::show(nullptr, "后来", "问题");
  auto later = AlertViewCommand::alertViewAbstract();
  advance(1000);
  EXPECT_TRUE(completed);
  EXPECT_EQ(AlertViewCommand::alertViewAbstract(), later);
  EXPECT_FALSE(under->touchable());

  // With nothing shown when it fires, the follow-up alert comes.
  completed = false;
  AlertViewCommand::popUpPrompts(
      "三", 1000, nullptr, [&] { completed = true; }, next);
  AlertViewCommand::hide();
  advance(1000);
  EXPECT_TRUE(completed);
  EXPECT_EQ(AlertViewCommand::alertViewAbstract(), next);

  // The timed hide of a prompt still standing.
  AlertViewCommand::popUpPrompts("四", 300);
  // Checks the edge: still there at 299 ms, gone at 300.
  advance(299);
  EXPECT_TRUE(AlertViewCommand::alertViewAbstract());
  advance(1);
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  EXPECT_TRUE(under->touchable());
}

TEST_F(AlertsAndPromptsTest, AFaceStandsAboveTheTextThePairCentredAndAPlainPromptDropsTheSpinner) {
  AlertViewCommand::popUpPrompts("第一行\n第二行", 1000, AlertIconAssets::failureFace());
  auto prompt = AlertViewCommand::promptsAlertView();
  EXPECT_DOUBLE_EQ(prompt->bgW, 350);
  EXPECT_DOUBLE_EQ(prompt->bgH, 350);
  EXPECT_FALSE(prompt->okButtonView());
  // Icon assets are shared objects, so the face in the prompt is the very one that failureFace()
  // returns.
  auto face = AlertViewCommand::promptsAlertView()->bodyDisplayObject();
  ASSERT_EQ(face, AlertIconAssets::failureFace());
  auto text = prompt->bodyTextField();
  EXPECT_EQ(face->parent(), prompt.get());
  EXPECT_DOUBLE_EQ(text->y(), face->y() + face->height() + 25);
  // Face, gap and text are centred as one block in the 350 high prompt. A face of 100 and a text
  // of 50 would make 175, starting at 175 − 87.5 = 87.5.
  const double total = face->height() + 25 + text->height();
  EXPECT_NEAR(face->y(), 350 / 2.0 - total / 2, 1e-9);
  EXPECT_NEAR(face->x() + face->width() / 2, 175, 1e-9);
  EXPECT_EQ(text->hAlign(), "left");
  // The lines are left aligned inside their field, so the centre is measured on the drawn text,
  // not on the field, with 1 allowed for rounding.
  EXPECT_NEAR(text->x() + text->textBounds().x + text->textBounds().width / 2, 175, 1);

  AlertViewCommand::popUpPrompts("等待", -1, AlertIconAssets::loading());
  // The earlier pointer still matches, since the second prompt reuses the same view.
  EXPECT_EQ(AlertIconAssets::loading()->parent(), prompt.get());
  AlertViewCommand::popUpPrompts("完成");
  EXPECT_FALSE(AlertIconAssets::loading()->parent());
  EXPECT_FALSE(AlertIconAssets::failureFace()->parent());
}

TEST_F(AlertsAndPromptsTest, TheSpinnerTurnsOnlyWhileOnTheStageAndStopsAtZero) {
  auto spinner = AlertIconAssets::loading();
  AlertViewCommand::popUpPrompts("等待", -1, spinner);
  ASSERT_TRUE(spinner->stage());
  EXPECT_TRUE(spinner->turning());
  platform::display::EnterFrameEvent frame(16.7);
  spinner->dispatchEvent(frame);
  spinner->dispatchEvent(frame);
  // Two frames add up to 0.2, so each one turns the image by 0.1.
  EXPECT_NEAR(spinner->image()->rotation(), 0.2, 1e-9);
  AlertViewCommand::hide();
  EXPECT_FALSE(spinner->turning());
  // Leaving the stage also resets the angle, so the next prompt starts the shared spinner from
  // zero.
  EXPECT_DOUBLE_EQ(spinner->image()->rotation(), 0);
  AlertViewCommand::popUpPrompts("又等", -1, spinner);
  EXPECT_TRUE(spinner->turning());
}

TEST_F(AlertsAndPromptsTest, TheNetworkCheckOnADesktopPassesWithoutAPrompt) {
  EXPECT_TRUE(AlertViewCommand::checklinkNetAndAlert());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
}
