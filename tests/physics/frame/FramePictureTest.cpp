// Draws the shell's frame headless (header, tool bar, an alert) in both
// languages to build/frame_<lang>.png, and a prompt to build/prompt_<lang>.png.

#include <gtest/gtest.h>

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsFacade.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/ToolsGroupMediator.h"
#include "physics/model/ConfigProxy.h"
#include "physics/model/Locale.h"
#include "physics/view/HeaderView.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "physics/ShellFixture.h"
#include "platform/core/Context.h"
#include "support/HeadlessApp.h"

using namespace physics;

// The language to draw in is the parameter.
class FramePictureTest : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

// Runs once for each language on a real headless window instead of the manual clock and timers of
// FrameFixture, so it sets up the manager, facade and layers itself. The saved pictures are for
// the eye; the checks cover only the capture, the blocked lower layer and one header pixel.
TEST_P(FramePictureTest, TheFrameDrawsHeadless) {
  // The language is chosen before the views and the alert's words are made, because those words
  // are looked up in the current locale.
  Locale::setTYPE(GetParam());
  test_support::HeadlessApp app;
  ASSERT_TRUE(app.open(appDir));
  auto manager = std::make_shared<RManagerImpl>();
  platform::core::Context::current().put<IRManager>(manager);
  ASSERT_TRUE(manager->addTextureAtlas(TextureStr::TEXTURE_ATLAS1,
                                       Picture::file(appDir + "/assets/texture_atlas1.png"),
                                       *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  auto& bus = PhysicsFacade::getInstance();
  auto& stage = app.stage();
  // A known background tone: the pixel check below compares with it after shifting off the low
  // alpha byte, so an undrawn header would show up as exactly this value.
  stage.setColor(0xEAF1F5);
  auto under = platform::display::Sprite::create();
  auto top = platform::display::Sprite::create();
  stage.addChild(under);
  stage.addChild(top);
  // The layers must be set before the alert is shown, since showing it blocks touches on the lower
  // one.
  ModalLayers::setLayers(top, under);

  auto header = HeaderView::create();
  under->addChild(header);
  bus.registerProxy(std::make_shared<ConfigProxy>());
  auto bar = ToolsGroupView::create();
  under->addChild(bar);
  bus.registerMediator(std::make_shared<ToolsGroupMediator>(bar));
  // One button of the pair is off and the other on, so the picture holds both states.
  bar->undoButtonAndRestoreButtonEnabled(false, true);
  AlertViewCommand::show(nullptr, Locale::getInstance().getProperty("exit"),
                         Locale::getInstance().getProperty("login_first"));
  app.step(2);

  auto shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save(std::string("frame_") + GetParam() + ".png"));
  // The open alert is what makes the lower layer, with the header and tool bar in it, untouchable.
  EXPECT_FALSE(under->touchable());
  // The header's strip is drawn across the top, not the stage's colour.
  EXPECT_NE(shot.at(300, 20) >> 8, 0xEAF1F5u);
  // A timed prompt with the failure face replaces the alert.
  AlertViewCommand::popUpPrompts(Locale::getInstance().getProperty("login_first"), 1000,
                                 AlertIconAssets::failureFace());
  app.step();
  EXPECT_TRUE(app.save(std::string("prompt_") + GetParam() + ".png"));
  // The prompt is taken down before the reset, while the services put in the context are still
  // there.
  AlertViewCommand::hide();
  platform::core::Context::current().reset();
}

// The value also goes into the file names, so one language's pictures do not overwrite the
// other's.
INSTANTIATE_TEST_SUITE_P(Languages, FramePictureTest, ::testing::Values("zh_CN", "en_US"));
