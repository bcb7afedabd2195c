/*
 * Checks what ConfigProxy hands back, first from its default-constructed configuration and then
 * from small XML strings given to its constructor. The fixture chooses the language before each
 * test body runs, because the expected labels are Chinese text. The first test pins entries by
 * index. The second goes through hidden, empty, repeated, missing and malformed sections, where a
 * section that can't be read gives an empty optional or collection instead of a failure.
 */
#include <gtest/gtest.h>

#include "physics/ShellFixture.h"
#include "physics/model/ConfigProxy.h"
#include "platform/core/Settings.h"

using physics::ConfigProxy;

namespace {
class ConfigProxyTest : public ShellFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so the language set after it is the one in force when a test
    // builds its proxy.
    ShellFixture::SetUp();
    platform::core::Settings::instance().set("lang", "zh_CN");
  }
};
}  // namespace

TEST_F(ConfigProxyTest, ShippedConfiguration) {
  ConfigProxy config;
  EXPECT_EQ(config.getProxyName(), "configProxy");

  auto tabs = config.getEquipmentToolTabBarCollection();
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0]["label"].toString(), "器材");
  EXPECT_EQ(tabs[1]["label"].toString(), "组件");
  EXPECT_EQ(config.getEquipmentToolTabBarExecCommand(),
            "cn.com.mirelo.physics.command.equipment::ElecEquipmentToolTabBarChange");

  auto eye = config.getEyeData();
  ASSERT_TRUE(eye);
  ASSERT_EQ(eye->size(), 4u);
  EXPECT_EQ((*eye)[0].label, "开启图形");
  EXPECT_EQ((*eye)[0].broadCastString, "showDebugDrawCommand");
  EXPECT_EQ((*eye)[2].broadCastString, "enabelForceAnalysis");
  EXPECT_EQ((*eye)[3].broadCastString, "playOrPause");

  auto tools = config.getToolsData();
  ASSERT_TRUE(tools);
  ASSERT_EQ(tools->size(), 9u);
  // A reference into the list held by tools: that list has to live until the last line, which
  // compares this name with one from a second load.
  const auto& drag = *(*tools)[0];
  EXPECT_EQ(drag.upIcon, "drag_up");
  EXPECT_EQ(drag.downIcon, "drag_down");
  EXPECT_EQ(drag.executeCommandStr, "changeMenuIconPopUpTools");
  EXPECT_EQ(drag.type, "select-conf");
  EXPECT_EQ(drag.jsonParam["classType"].toString(), "cn.com.mirelo.mech.view::ToolsMenu");
  // Only the length can be pinned, since the generated text differs from load to load.
  EXPECT_EQ(drag.name.size(), 36u);
  const auto& pause = *(*tools)[4];
  EXPECT_EQ(pause.name, "pause");
  EXPECT_EQ(pause.type, "");
  EXPECT_TRUE(pause.jsonParam.isNull());
  EXPECT_EQ((*tools)[3]->name, "undo");
  EXPECT_EQ((*tools)[3]->type, "UNDO");
  EXPECT_EQ((*tools)[5]->type, "RESTORE");
  EXPECT_EQ((*tools)[6]->jsonParam["classType"].toString(), "cn.com.mirelo.mech.view::ExperimentMenu");
  EXPECT_EQ((*tools)[8]->executeCommandStr, "deleteSceneCommandProxy");

  // Items without iconName get a new identifier on every load.
  EXPECT_NE(config.getToolsData()->at(0)->name, drag.name);
}

TEST_F(ConfigProxyTest, MissingSectionsAndSwitches) {
  struct Case {
    const char* xml;
    bool eye;
    std::size_t eyeItems;
  };
  // A missing visible attribute counts as shown. An eye_button without items still gives a list,
  // of size 0, but two eye_button elements side by side give none.
  const Case cases[] = {
      {R"(<setting><setting><eye_button visible="false"><data label="a"/></eye_button></setting></setting>)",
       false, 0},
      {R"(<setting><setting><eye_button><data label="a" broadCastString="x"/></eye_button></setting></setting>)",
       true, 1},
      {R"(<setting><setting><eye_button visible="true"/></setting></setting>)", true, 0},
      {R"(<setting><setting><eye_button/><eye_button/></setting></setting>)", false, 0},
      {R"(<setting/>)", false, 0},
  };
  for (const Case& c : cases) {
    ConfigProxy config(c.xml);
    auto eye = config.getEyeData();
    EXPECT_EQ(eye.has_value(), c.eye) << c.xml;
    // Reading an empty optional is undefined, so eyeItems matters only in rows where eye is true.
    if (eye) {
      EXPECT_EQ(eye->size(), c.eyeItems) << c.xml;
    }
    EXPECT_TRUE(config.getEquipmentToolTabBarCollection().empty());
    EXPECT_EQ(config.getEquipmentToolTabBarExecCommand(), "");
    EXPECT_FALSE(config.getToolsData());
  }

  // Empty attributes count as absent; bad JSON leaves the default.
  ConfigProxy items(R"(<setting><tool-conf><item upIcon="" iconName="" jsonParam="{oops"/></tool-conf>
    <tool-conf><item/><item/></tool-conf></setting>)");
  auto tools = items.getToolsData();
  ASSERT_TRUE(tools);
  ASSERT_EQ(tools->size(), 1u);  // only the first tool-conf is read
  EXPECT_EQ((*tools)[0]->upIcon, "");
  EXPECT_EQ((*tools)[0]->name.size(), 36u);
  EXPECT_TRUE((*tools)[0]->jsonParam.isNull());

  // An unclosed tag must neither throw from the constructor nor yield tools.
  ConfigProxy broken("<setting");
  EXPECT_FALSE(broken.getToolsData());
}
