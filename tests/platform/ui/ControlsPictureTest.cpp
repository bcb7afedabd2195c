// A headless frame of every control of this library, written to
// build/ui_controls.png (for looking at) and probed at a few
// points: a 1024 × 768 window shows the 2048 × 1536 stage, so stage point
// (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Callout.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TiledRowsLayout.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToggleSwitch.h"
#include "platform/ui/VerticalLayout.h"
#include "support/HeadlessApp.h"

namespace platform::ui {
namespace {

using display::Quad;

// A 40 × 40 frame picture: a 6-unit coral border around a light centre.
std::shared_ptr<Scale9Textures> framePicture() {
  // The picture is painted pixel by pixel, four bytes each in red, green, blue, alpha order. Pixel
  // (1, 2) starts at byte (2 * 40 + 1) * 4 = 324.
  render::Pixels px(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool border = x < 6 || y < 6 || x >= 34 || y >= 34;
      std::uint8_t* p = &px.rgba[(y * 40 + x) * 4];
      p[0] = border ? 0xE3 : 0xF4;
      p[1] = border ? 0x6A : 0xF7;
      p[2] = border ? 0x5D : 0xFA;
      p[3] = 255;
    }
  // The stretchable middle is the 2 × 2 patch at (19, 19), which leaves 19 units fixed on every
  // side. The 6-unit border lies wholly inside those fixed margins, so stretching the picture
  // never thickens it.
  return Scale9Textures::create(display::Texture::fromPixels(px), {19, 19, 2, 2});
}

using test_support::HeadlessApp;

TEST(ControlsPictureTest, EveryControlDrawsHeadless) {
  HeadlessApp app;
  ASSERT_TRUE(app.open());
  display::Stage& stage = app.stage();
  stage.setColor(0x1B2A38);
  // Installed before any input exists, because the typing step further down relies on focus.
  FocusManager::instance().install(app->stagePtr(), app->nativeStage());

  // The lambda is called on the spot, so the group receives a layout whose gap and padding are
  // already set.
  auto column = LayoutGroup::create([] {
    auto l = VerticalLayout::create();
    l->setGap(40);
    l->setPadding(60);
    return l;
  }());
  stage.addChild(column);

  LabelParams title;
  title.size = 48;
  auto heading = Label::create(title);
  heading->setText("Controls 控件");
  column->addChild(heading);

  auto row = LayoutGroup::create([] {
    auto l = HorizontalLayout::create();
    l->setGap(30);
    l->setVerticalAlign(Layout::VerticalAlign::Middle);
    return l;
  }());
  column->addChild(row);
  ButtonParams bp;
  bp.defaultIcon = Skins::quad(36, 36, 0xF2B441);
  auto button = Button::create(bp);
  button->setLabel("Button");
  row->addChild(button);
  ButtonParams tp;
  tp.defaultSelectedSkin = Skins::quad(160, 60, 0x3FA7A3);
  tp.iconPosition = ButtonParams::IconPosition::Top;
  auto toggle = ToggleButton::create(tp);
  toggle->setLabel("Toggle");
  toggle->setSelected(true);
  row->addChild(toggle);
  auto sw = ToggleSwitch::create();
  row->addChild(sw);
  auto swOn = ToggleSwitch::create();
  swOn->setSelected(true);
  row->addChild(swOn);

  TextInputParams ip;
  ip.prompt = "Please enter the title";
  ip.maxChars = 20;
  // This field never gets text, so the picture shows its prompt; the next one, built from the same
  // parameters, shows typed text instead.
  auto title1 = TextInput::create(ip);
  title1->setWidth(600);
  column->addChild(title1);
  auto typed = TextInput::create(ip);
  typed->setWidth(600);
  column->addChild(typed);
  TextInputParams mp;
  mp.multiline = true;
  mp.size = 25;
  mp.backgroundSkin = Skins::scale9(framePicture());
  auto notes = TextInput::create(mp);
  notes->setSize(800, 200);
  notes->setText("A description of several lines wraps at the box's width, 中文也一样换行。");
  column->addChild(notes);

  auto nine = Scale9Image::create(framePicture());
  nine->setWidth(300);
  nine->setHeight(120);
  column->addChild(nine);

  auto tiles = LayoutGroup::create([] {
    auto l = TiledRowsLayout::create();
    l->setGap(20);
    l->setPadding(20);
    l->setHorizontalAlign(Layout::HorizontalAlign::Center);
    return l;
  }());
  // Padding leaves 660 of the 700 units. Four tiles need 4 * 120 + 3 * 20 = 540 and five would
  // need 680, so the seven tiles break into rows of four and three.
  tiles->setWidth(700);
  tiles->setX(1200);
  tiles->setY(700);
  for (int i = 0; i < 7; ++i) tiles->addChild(Quad::create(120, 90, i % 2 ? 0x3FA7A3 : 0xE36A5D));
  stage.addChild(tiles);

  // One frame runs with the controls on the stage before the field is focused and typed into.
  app.step();
  typed->setFocus();
  // Injected text carries no target and goes to the focused input, so setFocus() has to come
  // first. The eight characters fit within the limit of 20.
  app->injectText("Typed 文字");
  // Stands in for an input method that is still composing. The check at the end expects text()
  // without "pin", since a composition is not yet part of the text.
  display::TextInputEvent composing(display::TextInputEvent::TEXT_COMPOSITION, "pin");
  typed->dispatchEvent(composing);

  auto origin = Quad::create(80, 80, 0xF2B441);
  origin->setX(1400);
  origin->setY(200);
  // The origin must be on the stage before show(), which otherwise returns null. Its bottom edge
  // at 280 leaves plenty of room below, so the callout hangs under it and the top arrow is the
  // only one given a skin.
  stage.addChild(origin);
  CalloutParams cp;
  cp.backgroundSkin = Skins::scale9(framePicture());
  cp.topArrowSkin = Skins::quad(30, 16, 0xE36A5D);
  auto calloutLabel = Label::create();
  calloutLabel->textFormat()->setColor(0x2E4A62);
  calloutLabel->setText("Delete 删除");
  // The parameters are captured by copy, so the factory does not depend on this function's local
  // variable.
  Callout::setCalloutFactory([cp] { return Callout::create(cp); });
  auto callout = Callout::show(calloutLabel, origin);
  ASSERT_TRUE(callout);
  // The callout was added after the last frame and needs another one to appear in the capture.
  app.step();

  render::Pixels shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save("ui_controls.png"));
  // The plain button's slate skin beside its icon, the toggle's selected teal.
  display::Rectangle b = button->getBounds(nullptr);
  // Four units in from the corner lies on the skin, clear of the centred icon and label.
  EXPECT_EQ(HeadlessApp::rgb(shot, b.x + 4, b.y + 4), 0x3E5C76u);
  display::Rectangle t = toggle->getBounds(nullptr);
  EXPECT_EQ(HeadlessApp::rgb(shot, t.x + 4, t.y + 4), 0x3FA7A3u);
  // The nine-slice border keeps its width when stretched.
  display::Rectangle n = nine->getBounds(nullptr);
  // At 2 units from the left edge the probe is within the 6-unit border; at 150 of 300 it falls in
  // the stretched centre.
  EXPECT_EQ(HeadlessApp::rgb(shot, n.x + 2, n.y + 60), 0xE36A5Du);
  EXPECT_EQ(HeadlessApp::rgb(shot, n.x + 150, n.y + 60), 0xF4F7FAu);
  EXPECT_EQ(typed->text(), "Typed 文字");

  // The callout is closed while its origin is still on the stage; the stage is then emptied before
  // the context is reset.
  callout->close();
  stage.removeChildren();
  core::Context::current().reset();
}

}  // namespace
}  // namespace platform::ui
