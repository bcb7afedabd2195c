// A headless frame of the toolbox at the stage's right edge over a plain
// bench, written to build/toolbox.png for looking at, and probed at a few
// points: a 1024 × 768 window shows the 2048 × 1536 stage, so stage point
// (x, y) is pixel (x/2, y/2).

#include <gtest/gtest.h>

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/data/AppStr.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/view/equipment_tool/EquipmentToolMediator.h"
#include "platform/display/Quad.h"
#include "support/HeadlessApp.h"

using namespace physics;
using namespace platform::display;

TEST_F(ShellFixture, ToolboxPictureDrawsHeadless) {
  test_support::HeadlessApp app;
  ASSERT_TRUE(app.open(appDir));
  Stage& stage = app.stage();
  stage.setColor(0x1B2A38);

  auto manager = std::make_shared<RManagerImpl>();
  platform::core::Context::current().put<IRManager>(manager);
  ASSERT_TRUE(manager->addTextureAtlas(TextureStr::TEXTURE_ATLAS1,
                                       Picture::file(appDir + "/assets/texture_atlas1.png"),
                                       *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  manager->addTextureAtlas(TextureStr::COMMON_ATLAS, Picture::file(appDir + "/assets/common_atlas.png"),
                           *assets::EmbeddedAssets::atlasDescriptor("common_atlas"));
  auto& facade = PhysicsFacade::getInstance();
  ASSERT_EQ(&platform::mvc::Facade::current(), &facade) << "the views send through the program's facade";
  AppStr::H() = 1536;

  auto under = Sprite::create();
  auto top = Sprite::create();
  stage.addChild(under);
  stage.addChild(top);
  under->addChild(Quad::create(AppStr::W, AppStr::H(), 0xDDE3EA));
  auto view = EquipmentToolView::create();
  view->setX(AppStr::W - EquipmentToolView::WIDTH);
  view->setY(AppStr::HEADER_VIEW_HEIGHT());
  under->addChild(view);
  ASSERT_TRUE(EquipmentToolMediator::registerOver(view, top, under));
  app.step(2);

  platform::render::Pixels shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save("toolbox.png"));
  // The bench stays as it was left of the panel; the panel covers the right edge.
  auto rgb = [&shot](double x, double y) { return test_support::HeadlessApp::rgb(shot, x, y); };
  EXPECT_EQ(rgb(1000, 800), 0xDDE3EAu);
  EXPECT_NE(rgb(2040, 800), 0xDDE3EAu);
  stage.removeChildren();
}
