/*
 * Checks how the entries of a skin XML become typed skin objects, found by the name of the
 * component they are for. The first test reads the shipped file through the shared SkinConfig, and
 * the second feeds short XML texts to objects of its own. Fields that an entry leaves out keep the
 * defaults of their class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "physics/ShellFixture.h"
#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "physics/utils/SkinConfig.h"
#include "skin/ItemSliderSkin.h"
#include "skin/ItemStRotationSkin.h"
#include "skin/ItemToggleSkin.h"
#include "skin/ToggleMaterialRenderSkin.h"
#include "skin/ToolsMenuSkin.h"
#include "skin/WoodSlopesPlanePopupSkin.h"

using namespace skin;
using physics::SkinConfig;

namespace {
constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::";

class SkinConfigTest : public ShellFixture {
 protected:
  // Gives null when the target has no entry and also when its skin is of another class, so a test
  // asserts the result before using it.
  template <class T>
  std::shared_ptr<T> shipped(const std::string& target) {
    return std::dynamic_pointer_cast<T>(SkinConfig::getInstance().getSkinByName(target));
  }
};
}  // namespace

TEST_F(SkinConfigTest, ShippedFileFillsEveryEntryAndLeavesGroupList4ToDefaults) {
  auto log = std::make_shared<physics::StringWriter>();
  // Set before the first use of the shared SkinConfig, so that complaints made while the file is
  // read land in this log.
  physics::Printer::setLogger(log);
  // An entry added to or removed from the shipped file changes this number.
  EXPECT_EQ(SkinConfig::getInstance().size(), 13u);
  EXPECT_EQ(log->output, "");  // every class and field of the shipped file is known

  // GroupList4 has no entry: the row takes the class defaults.
  EXPECT_EQ(SkinConfig::getInstance().getSkinByName(std::string(kPopup) + "GroupList4"), nullptr);
  WoodSlopesPlanePopupSkin defaults;
  EXPECT_EQ(defaults.list_laygap, 20);
  EXPECT_EQ(defaults.list2_listW, 400);

  auto g2 = shipped<WoodSlopesPlanePopupSkin>(std::string(kPopup) + "GroupList2");
  auto g3 = shipped<WoodSlopesPlanePopupSkin>(std::string(kPopup) + "GroupList3");
  ASSERT_TRUE(g2 && g3);
  // Two entries of one class keep their own values: 90 here, 20 for GroupList3.
  EXPECT_EQ(g2->list_laygap, 90);
  EXPECT_EQ(g3->list_laygap, 20);
  EXPECT_EQ(g2->list2_listW, 400);  // left out of the entry: the default stays

  auto slider = shipped<ItemSliderSkin>(std::string(kPopup) + "ItemSlider");
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->thumbDown, "slider_thumb_up");
  EXPECT_EQ(slider->amPivotY, -8);
  EXPECT_EQ(slider->labelColor, 0xFFFFFF);

  auto rotation = shipped<ItemStRotationSkin>(std::string(kPopup) + "ItemStRotation");
  ASSERT_TRUE(rotation);
  // An optional field without a value stays empty, which can be told apart from any text.
  EXPECT_FALSE(rotation->tog_up.has_value());

  auto menu = shipped<ToolsMenuSkin>("cn.com.mirelo.mech.view::ToolsMenu");
  ASSERT_TRUE(menu);
  // The same white as the slider's 0xFFFFFF, written as a decimal number.
  EXPECT_EQ(menu->labelColor, 16777215.0);
  EXPECT_EQ(menu->labelSize, 24);
  EXPECT_TRUE(SkinConfig::getInstance().getSkinByName("cn.com.mirelo.mech.base::MechanicPopupBase"));

  // The two toggle renderers share a class, not an object.
  auto a = shipped<ToggleMaterialRenderSkin>(std::string(kPopup) + "ToggleMaterialRender");
  auto b = shipped<ToggleMaterialRenderSkin>(std::string(kPopup) + "NoSelectToggleMaterialRender");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->labelAlpha, 1);
  EXPECT_EQ(b->labelAlpha, 1);
  // All instances of one component share its one object.
  EXPECT_EQ(a, shipped<ToggleMaterialRenderSkin>(std::string(kPopup) + "ToggleMaterialRender"));
}

TEST_F(SkinConfigTest, LaterEntriesReplaceAndBadEntriesAreSkipped) {
  SkinConfig config;
  // Three entries: "t::A", one of an unknown class, and "t::A" again with an unknown attribute.
  // The second is dropped whole. The third replaces the first and loses only the unknown
  // attribute, so one skin is left, with laygap 2.
  config.load(R"(<root>
    <skin ui="cn.com.mirelo.skin::ItemToggleSkin" target="t::A"><para attribute="laygap" value="1"/></skin>
    <skin ui="cn.com.mirelo.skin::NoSuchSkin" target="t::B"><para attribute="laygap" value="1"/></skin>
    <skin ui="cn.com.mirelo.skin::ItemToggleSkin" target="t::A">
      <para attribute="unknown" value="5"/><para attribute="laygap" value="2"/>
    </skin>
  </root>)");
  EXPECT_EQ(config.size(), 1u);
  EXPECT_EQ(config.getSkinByName("t::B"), nullptr);
  auto a = std::dynamic_pointer_cast<ItemToggleSkin>(config.getSkinByName("t::A"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->laygap, 2);
  // Named in neither entry, so this is the class default.
  EXPECT_EQ(a->labelSize, 30);

  SkinConfig broken;
  // XML that breaks off yields no entries and does not throw.
  broken.load("<root><skin");
  EXPECT_EQ(broken.size(), 0u);
}
