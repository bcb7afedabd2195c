// Buttons: "triggered" only for a touch that began and ended on them, the
// shown state and skin through a touch, the label's live format and the
// placing of icon and label.

#include "UiFixture.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "platform/ui/ToggleButton.h"

namespace platform::ui {
namespace {

using display::Quad;
using display::TouchPhase;
using State = Button::State;

class ButtonTest : public UiFixture {};

// Up and down have skins of the same size but different colours, so a test can tell from the
// colour which one is shown. Hover has none unless a test adds it.
ButtonParams plain() {
  ButtonParams p;
  p.defaultSkin = Skins::quad(200, 80, 0x111111);
  p.downSkin = Skins::quad(200, 80, 0x222222);
  p.hoverSkin = {};
  return p;
}

TEST_F(ButtonTest, TriggeredOnlyWhenTheTouchEndsOverTheButton) {
  auto b = Button::create(plain());
  b->setX(100);
  b->setY(100);
  stage->addChild(b);
  int triggered = 0;
  b->addEventListener(display::Event::TRIGGERED, [&](display::Event&) { ++triggered; });

  // The button covers x 100 to 300 and y 100 to 180 on the stage, so 150, 120 lies on it and 600,
  // 120 does not.
  touch(TouchPhase::Began, 150, 120);
  EXPECT_EQ(b->currentState(), State::Down);
  // The state changes with the touch itself, but the skin is exchanged only in validate(), so
  // reading the colour earlier could show the old one.
  b->validate();
  EXPECT_EQ(std::static_pointer_cast<Quad>(b->currentSkin())->color(), 0x222222u);
  touch(TouchPhase::Moved, 600, 120);
  EXPECT_EQ(b->currentState(), State::Up);
  touch(TouchPhase::Moved, 160, 120);
  // Leaving the button does not give up the touch: coming back presses it again, and letting go
  // there still triggers.
  EXPECT_EQ(b->currentState(), State::Down);
  touch(TouchPhase::Ended, 160, 120);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(b->currentState(), State::Up);
  b->validate();
  EXPECT_EQ(std::static_pointer_cast<Quad>(b->currentSkin())->color(), 0x111111u);

  // Dragged off and let go outside: nothing.
  drag(150, 120, 700, 700);
  EXPECT_EQ(triggered, 1);
  // Began elsewhere and ended on the button: nothing either.
  drag(700, 700, 150, 120);
  EXPECT_EQ(triggered, 1);
  // Disabled: no touch reaches it.
  b->setEnabled(false);
  tap(150, 120);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(b->currentState(), State::Disabled);
}

TEST_F(ButtonTest, TakenOffTheStageWhilePressedItComesBackUp) {
  auto b = Button::create(plain());
  stage->addChild(b);
  int triggered = 0;
  b->addEventListener(display::Event::TRIGGERED, [&](display::Event&) { ++triggered; });
  touch(TouchPhase::Began, 10, 10);
  // The button is gone when the touch ends and never sees that end. It therefore has to drop the
  // pressed state on removal, or it would come back looking pressed.
  b->removeFromParent();
  touch(TouchPhase::Ended, 10, 10);
  stage->addChild(b);
  EXPECT_EQ(b->currentState(), State::Up);
  EXPECT_EQ(triggered, 0);
  // The interrupted touch must not block the next one either.
  tap(10, 10);
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, HoverShowsTheHoverSkinAndLeavingShowsUp) {
  ButtonParams p = plain();
  p.hoverSkin = Skins::quad(200, 80, 0x333333);
  auto b = Button::create(p);
  stage->addChild(b);
  touch(TouchPhase::Hover, 50, 40, 0);
  EXPECT_EQ(b->currentState(), State::Hover);
  touch(TouchPhase::Hover, 900, 900, 0);
  EXPECT_EQ(b->currentState(), State::Up);
}

TEST_F(ButtonTest, ALabelFormatChangedBeforeTheFirstDrawingIsUsed) {
  auto b = Button::create(plain());
  b->setLabel("OK");
  // textFormat() hands out the live object, so its setters act on the button directly and no
  // format has to be set back.
  b->textFormat()->setSize(28);
  b->textFormat()->setColor(0xA3A3A3);
  b->validate();
  auto field = std::static_pointer_cast<TextFieldTextRenderer>(b->labelRenderer())->textField();
  EXPECT_EQ(field->fontSize(), 28);
  EXPECT_EQ(field->color(), 0xA3A3A3u);
  // Later changes too, and the label is centred again.
  b->textFormat()->setSize(60);
  b->validate();
  // The same field pointer is read again, so the change has to reach the existing text field and
  // not a replacement.
  EXPECT_EQ(field->fontSize(), 60);
  auto r = b->labelRenderer();
  // 100 and 40 are the middle of the 200 by 80 skin. The tolerance of 1 allows for measured text
  // sizes.
  EXPECT_NEAR(r->x() + r->width() / 2, 100, 1);
  EXPECT_NEAR(r->y() + r->height() / 2, 40, 1);
}

TEST_F(ButtonTest, IconAboveTheLabelAndOffsets) {
  ButtonParams p = plain();
  p.defaultIcon = Skins::quad(40, 30, 0xFF0000);
  p.iconPosition = ButtonParams::IconPosition::Top;
  p.gap = 5;
  // The offset is applied after the layout. It moves only the label and changes neither the icon's
  // place nor the height used for centring.
  p.labelOffsetY = 70;
  auto b = Button::create(p);
  b->setLabel("Icon");
  b->validate();
  auto icon = b->currentIcon();
  auto label = b->labelRenderer();
  // Icon, gap and label are centred as one block. The icon starts at the top of that block, and
  // the label 30 + 5 = 35 below it, plus the offset of 70. Across, the icon sits at (200 - 40) / 2
  // = 80.
  double contentH = 30 + 5 + label->height();
  EXPECT_NEAR(icon->x(), 80, 1e-9);
  EXPECT_NEAR(icon->y(), (80 - contentH) / 2, 1e-9);
  EXPECT_NEAR(label->y(), (80 - contentH) / 2 + 35 + 70, 1e-9);
  // A button grows to hold content larger than its skin.
  b->setLabel("A much longer caption than the skin is wide");
  b->validate();
  EXPECT_GT(b->width(), 200);
  // The skin is stretched along with the button, so no part of the wider button is left without a
  // background.
  EXPECT_DOUBLE_EQ(b->currentSkin()->width(), b->width());
}

TEST_F(ButtonTest, OneObjectMayBeTheIconOfSeveralStates) {
  auto b = Button::create(plain());
  // Both states share one object. When the state changes, taking off the old icon must not remove
  // the new one, which is the same object, so its parent is checked after each change.
  auto icon = Quad::create(10, 10);
  b->setDefaultIcon(icon);
  b->setDownIcon(icon);
  stage->addChild(b);
  touch(TouchPhase::Began, 5, 5);
  b->validate();
  EXPECT_EQ(icon->parent(), b.get());
  touch(TouchPhase::Ended, 5, 5);
  b->validate();
  EXPECT_EQ(icon->parent(), b.get());
}

TEST_F(ButtonTest, ToggleButtonFlipsAfterTriggeredAndReportsEveryChange) {
  ButtonParams p = plain();
  p.defaultSelectedSkin = Skins::quad(200, 80, 0x00FF00);
  auto t = ToggleButton::create(p);
  stage->addChild(t);
  std::vector<std::string> events;
  t->addEventListener(display::Event::TRIGGERED, [&](display::Event&) { events.push_back("triggered"); });
  t->addEventListener(display::Event::CHANGE, [&](display::Event&) { events.push_back("change"); });
  tap(10, 10);
  EXPECT_TRUE(t->isSelected());
  t->validate();
  EXPECT_EQ(std::static_pointer_cast<Quad>(t->currentSkin())->color(), 0x00FF00u);
  t->setSelected(true);  // unchanged: silent
  t->setSelected(false);
  // The tap gives "triggered" and then "change", so a TRIGGERED listener runs before the flip is
  // reported. Setting true again adds nothing, and setting false adds the second "change".
  EXPECT_EQ(events, (std::vector<std::string>{"triggered", "change", "change"}));
  // With toggling off, a tap no longer flips the selection, so it stays false.
  t->setToggle(false);
  tap(10, 10);
  EXPECT_FALSE(t->isSelected());
}

}  // namespace
}  // namespace platform::ui
