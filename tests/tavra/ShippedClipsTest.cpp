// The demonstrations' libraries as their apparatus get them: a clip from
// the body utilities' request, children found by instance name, playing on
// a headless stage at the records' rate. The picture goes to
// build/tavra_clips.png for a person to look at.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mech/util/BodyUtil.h"
#include "mech/util/ZClipLoader.h"
#include "platform/core/Context.h"
#include "platform/display/RenderTexture.h"
#include "platform/runtime/AppFolders.h"
#include "support/TempDir.h"
#include "support/HeadlessApp.h"
#include "tavra/movie/ZClip.h"
#include "tavra/movie/ZImage.h"

namespace {

using test_support::HeadlessApp;
using tavra::ZClip;

std::shared_ptr<platform::display::DisplayObject> find(const std::shared_ptr<ZClip>& root,
                                                       const std::vector<std::string>& path) {
  std::shared_ptr<platform::display::DisplayObject> at = root;
  for (const auto& name : path) {
    auto* container = dynamic_cast<platform::display::DisplayObjectContainer*>(at.get());
    at = container ? container->getChildByName(name) : nullptr;
    if (!at) return nullptr;
  }
  return at;
}

TEST(ShippedClipsTest, TheDemonstrationsClipsPlayOnAStage) {
  HeadlessApp app;
  ASSERT_TRUE(app.open());
  test_support::TempDir storage;
  ASSERT_TRUE(platform::runtime::AppFolders::instance().init(test_support::appDir(), storage.string()));
  mech::BodyUtil::setAnimationLoader(std::make_shared<mech::ZClipLoader>());
  std::map<std::string, std::shared_ptr<ZClip>> clips;
  for (const char* name : {"centripetalForce1", "RollingPendulum", "bang"})
    mech::BodyUtil::ZAssetManagerLoad(std::string(name) + ".zmc", [&clips, name](mech::BodyUtil::ViewPtr v) {
      clips[name] = std::dynamic_pointer_cast<ZClip>(v);
    });
  for (const char* name : {"centripetalForce1", "RollingPendulum", "bang"}) ASSERT_TRUE(clips[name]) << name;

  struct Case {
    const char* library;
    std::vector<std::string> path;
    bool isClip;
  };
  const Case cases[] = {
      {"centripetalForce1", {"gen"}, true},         {"centripetalForce1", {"startBtn"}, false},
      {"centripetalForce1", {"yaoba"}, true},       {"centripetalForce1", {"b1"}, true},
      {"centripetalForce1", {"b2"}, true},          {"centripetalForce1", {"b3"}, true},
      {"centripetalForce1", {"gen", "lz"}, true},   {"centripetalForce1", {"gen", "rz"}, true},
      {"centripetalForce1", {"gen", "ltuo"}, true}, {"centripetalForce1", {"gen", "rtuo"}, true},
      {"centripetalForce1", {"gen", "lb"}, false},  {"centripetalForce1", {"gen", "rb"}, false},
      {"RollingPendulum", {"gen"}, true},           {"bang", {"gen"}, true},
      {"bang", {"gen", "left"}, true},              {"bang", {"gen", "right"}, true},
      {"bang", {"gen", "feng"}, true},
  };
  for (const auto& c : cases) {
    auto child = find(clips[c.library], c.path);
    ASSERT_TRUE(child) << c.library << " " << c.path.back();
    EXPECT_EQ(bool(std::dynamic_pointer_cast<ZClip>(child)), c.isClip) << c.library << " " << c.path.back();
  }

  // Side by side, each drawing's corner at its own place on the stage.
  const std::map<std::string, platform::display::Point> corners = {
      {"centripetalForce1", {60, 200}}, {"RollingPendulum", {1000, 200}}, {"bang", {1600, 200}}};
  for (const auto& [name, corner] : corners) {
    auto& clip = clips[name];
    app.stage().addChild(clip);
    auto bounds = clip->getBounds(nullptr);
    clip->setX(corner.x - bounds.x);
    clip->setY(corner.y - bounds.y);
    clip->play();
  }
  auto wheel = std::dynamic_pointer_cast<ZClip>(find(clips["RollingPendulum"], {"gen"}));
  // 40 ms frames on 16.667 ms display frames: the first clock call steps at
  // once, then one step each 40 ms: 1 + floor((30 − 1) × 16.667 / 40) = 13.
  app.step(30);
  EXPECT_EQ(wheel->currentFrame(), 13);
  EXPECT_TRUE(app.save("tavra_clips.png"));

  // A snapshot of several layers is drawn anew at the clip's size; one of a
  // lone picture is that picture's own texture.
  auto gen = std::dynamic_pointer_cast<ZClip>(find(clips["bang"], {"gen"}));
  auto shot = gen->getCurrTexture();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->isNew);
  auto bounds = gen->getBounds(gen.get());
  EXPECT_EQ(shot->t->width(), int(bounds.width));
  EXPECT_EQ(shot->x, bounds.x);
  auto pixels = std::dynamic_pointer_cast<platform::display::RenderTexture>(shot->t)->readPixels();
  ASSERT_FALSE(pixels.empty());
  int opaque = 0;
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) opaque += pixels.rgba[i] == 255;
  EXPECT_GT(opaque, 0);
  auto feng = std::dynamic_pointer_cast<ZClip>(find(clips["bang"], {"gen", "feng"}));
  auto lone = feng->getCurrTexture();
  ASSERT_TRUE(lone);
  EXPECT_FALSE(lone->isNew);
  EXPECT_EQ(lone->t, lone->img->texture());

  app.stage().removeChildren();
  platform::core::Context::current().reset();
}

}  // namespace
