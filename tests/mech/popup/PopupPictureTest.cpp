// A headless frame of a property popup in a callout over a plain bench,
// written to build/mech_popup.png for looking at, and probed at a few
// points: a 1024 × 768 window shows the 2048 × 1536 stage, so stage point
// (x, y) is pixel (x/2, y/2).
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "physics/ShellFixture.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "platform/ui/Callout.h"
#include "support/HeadlessApp.h"

namespace popup_test {
namespace {

// One row of every choice kind.
class ChoicesPopup : public mech::MechanicPopupBase {
 protected:
  friend class mech::MechanicPopupBase;
  ChoicesPopup() = default;
  void init() override {
    auto row = [](const char* type, const char* label) {
      Value r = Value::object();
      r["itemType"] = std::string("cn.com.mirelo.mech.view.popup::") + type;
      r["textLeft"] = label;
      r["selectedIndex"] = 1;
      return r;
    };
    Value liquid = row("GroupList3", "液体");
    liquid["group"] = Value::array({"水", "盐水", "酒精"});
    liquid["canChange"] = true;
    Value layers = row("HitLayerGroupList", "碰撞组");
    layers["selectedArr"] = Value::array({1, 3});
    Value ruler = row("QxButtonGroup", "类型");
    ruler["itemTypeParam"] = Value::array({"直尺", "三角板"});
    dp = {row("GroupList2", "表面"), liquid, layers, ruler};
    MechanicPopupBase::init();
  }
};

using PopupPictureTest = ShellFixture;

TEST_F(PopupPictureTest, APopupOfEveryRowKindDrawsHeadless) {
  test_support::HeadlessApp application;
  ASSERT_TRUE(application.open(appDir));
  auto& stage = application.stage();
  stage.setColor(0x1B2A38);
  auto manager = std::make_shared<physics::RManagerImpl>();
  platform::core::Context::current().put<physics::IRManager>(manager);
  ASSERT_TRUE(manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                                       physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                                       *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  mech::PopupRowClasses::registerAll();
  TestPopup::withCopy = true;
  TestPopup::deleteOnly = false;

  auto bench = platform::display::Quad::create(2048, 1536, 0xDDE3EA);
  stage.addChild(bench);
  auto item = platform::display::Quad::create(160, 100, 0x5C7A94);
  item->setX(300);
  item->setY(200);
  stage.addChild(item);
  auto popup = mech::MechanicPopupBase::make<TestPopup>();
  popup->dp[0]["slider"]["value"] = 12;
  popup->dp[1]["def"] = true;
  popup->dp[2]["slider"]["springRotation"] = 1;
  popup->update();
  auto callout = platform::ui::Callout::show(popup, item);
  ASSERT_TRUE(callout);
  application.step(2);

  auto shot = application.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(application.save("mech_popup.png"));
  auto rgb = [&shot](double x, double y) { return test_support::HeadlessApp::rgb(shot, x, y); };
  // The bench shows beside the callout; the slider's fill shows teal left of its thumb.
  EXPECT_EQ(rgb(1900, 1400), 0xDDE3EAu);
  auto* slider = static_cast<mech::ItemSlider*>(popup->rows()[0].get())->slider().get();
  auto track = slider->bottom()->getBounds(nullptr);
  auto thumb = slider->thumb()->getBounds(nullptr);
  ASSERT_GT(thumb.x, track.x + 8);
  EXPECT_EQ(rgb(track.x + 6, track.y + track.height / 2), 0x3FA7A3u);
  EXPECT_EQ(rgb(thumb.right() + 8, track.y + track.height / 2), 0x5C7A94u);
  callout->close();

  // The choice rows, in a second picture.
  auto choices = mech::MechanicPopupBase::make<ChoicesPopup>();
  auto second = platform::ui::Callout::show(choices, item);
  ASSERT_TRUE(second);
  application.step(2);
  EXPECT_TRUE(application.save("mech_popup_choices.png"));
  stage.removeChildren();
}

}  // namespace
}  // namespace popup_test
