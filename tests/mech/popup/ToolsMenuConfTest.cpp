/*
 * Checks what the view configuration proxy reads from its XML: the menu items of each section and
 * the material presets, first from the built-in document and then from one given as text. Lists
 * are read afresh on each call, while the current choice per section is state kept in the proxy.
 * Most tests need just a proxy of their own; the last one starts the whole module to see that the
 * proxy is registered there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "mech/util/MaterialUtil.h"
#include "mech/popup/ViewConfigProxy.h"
#include "mech/world/WorldFixture.h"
#include "physics/PhysicsFacade.h"

using mech::ViewConfigProxy;

namespace {

// Resets the shared context on both sides of a test, so nothing registered elsewhere leaks in and
// nothing stays behind for the next test.
class ToolsMenuConfTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::core::Context::current().reset(); }
  void TearDown() override { platform::core::Context::current().reset(); }
};

// Uses the world fixture in place of a bare context, because its test looks for what the module
// start itself puts on the bus.
class ToolsMenuConfStartTest : public mechtest::WorldFixture {};

}  // namespace

// Compares the built-in sections with the table in both directions: each row must match the item
// at its place, and no section may hold more items than it has rows.
TEST_F(ToolsMenuConfTest, BuiltInMenus) {
  struct Row {
    const char* section;
    const char* down;
    const char* up;
    const char* command;
    const char* tool;  // nullptr: no jsonParam
  } rows[] = {
      {"draw-conf", "circle_down", "circle_up", "changeToolStatusProxy", "circle"},
      {"draw-conf", "rect_down", "rect_up", "changeToolStatusProxy", "rect"},
      {"draw-conf", "polygon_down", "polygon_up", "changeToolStatusProxy", "poly"},
      {"draw-conf", "gear_down", "gear_up", "changeToolStatusProxy", "gear"},
      {"draw-conf", "rope_down", "rope_up", "changeToolStatusProxy", "rope"},
      {"tool-conf", "bearing_down", "bearing_up", "changeToolStatusProxy", "bearing"},
      {"tool-conf", "spring_down", "spring_up", "changeToolStatusProxy", "spring"},
      {"tool-conf", "fix_down", "fix_up", "changeToolStatusProxy", "fixed"},
      {"tool-conf", "force_down", "force_up", "changeToolStatusProxy", "thruster"},
      {"tool-conf", "slice_down", "slice_up", "changeToolStatusProxy", "slice"},
      {"tool-conf", "Rotate_down", "Rotate_up", "changeToolStatusProxy", "rota"},
      {"select-conf", "drag_down", "drag_up", "changeToolStatusProxy", "drag"},
      {"select-conf", "move_down", "move_up", "changeToolStatusProxy", "move"},
      {"experiment-conf", "new", "new", "createNewProjectProxy", nullptr},
      {"experiment-conf", "save", "save", "NOTES_BUTTON", nullptr},
  };
  ViewConfigProxy proxy;
  std::map<std::string, std::vector<ViewConfigProxy::ItemPtr>> lists;
  for (const char* section : {"draw-conf", "tool-conf", "select-conf", "experiment-conf"}) {
    auto list = proxy.getXMLListData(section);
    // A missing section gives an empty result, not an empty list, so this must hold before the
    // result is dereferenced.
    ASSERT_TRUE(list) << section;
    lists[section] = *list;
  }
  std::map<std::string, size_t> next;
  for (const auto& row : rows) {
    auto& list = lists[row.section];
    // Each section has its own counter, which starts at 0 on first use. After the five draw rows
    // the first tool row reads index 0 of its own list, so rows of a section must stay in document
    // order.
    size_t i = next[row.section]++;
    ASSERT_LT(i, list.size()) << row.section;
    const auto& item = *list[i];
    SCOPED_TRACE(std::string(row.section) + " " + row.down);
    EXPECT_EQ(item.downIcon, row.down);
    EXPECT_EQ(item.upIcon, row.up);
    EXPECT_EQ(item.executeCommandStr, row.command);
    if (row.tool) {
      ASSERT_TRUE(item.jsonParam.isString());
      EXPECT_EQ(item.jsonParam.asString(), row.tool);
    } else {
      // The experiment items carry their meaning in the command alone, so their parameter must be
      // null and not an empty string.
      EXPECT_TRUE(item.jsonParam.isNull());
    }
    EXPECT_TRUE(item.hoverIcon.empty() && item.hoverBg.empty() && item.upBg.empty() && item.downBg.empty());
    EXPECT_TRUE(item.label.empty() && item.type.empty());
    EXPECT_EQ(item.name.size(), 36u);
  }
  // The counters now hold the rows per section, 5, 6, 2 and 2; a longer list means an item the
  // table does not know.
  for (auto& [section, list] : lists) EXPECT_EQ(list.size(), next[section]) << section;
  EXPECT_FALSE(proxy.getXMLListData("nope-conf"));
}

// Callers may alter the items they get, such as the view or the icons, so two calls must not share
// records.
TEST_F(ToolsMenuConfTest, EveryCallMakesNewRecords) {
  ViewConfigProxy proxy;
  auto a = *proxy.getXMLListData("select-conf"), b = *proxy.getXMLListData("select-conf");
  ASSERT_EQ(a.size(), 2u);
  std::set<std::string> names;
  for (auto* list : {&a, &b})
    for (const auto& item : *list) names.insert(item->name);
  // Two calls of two items each give four names only if every record gets a name of its own.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_NE(a[0], b[0]);
  a[0]->downIcon = "changed";
  // A third read still gives the document's value, so the change above touched just the caller's
  // copy.
  EXPECT_EQ((*proxy.getXMLListData("select-conf"))[0]->downIcon, "drag_down");
}

// Order counts here, since presets and rows are matched by index.
TEST_F(ToolsMenuConfTest, MaterialPresetsInOrderAndKnownToTheMaterialTable) {
  struct Row {
    const char *down, *up, *name;
    double density, friction, elasticity;
    const char* material;
  } rows[] = {
      {"s1ico_down", "s1ico_up", "木头", 0.7, 0.2, 0.4, "woodMaterial"},
      {"s2ico_down", "s2ico_up", "石块", 2.79, 0.5, 0.2, "sandMaterial"},
      {"s3ico_down", "s3ico_up", "玻璃", 2.6, 0.4, 0.4, "glassMaterial"},
      {"s4ico_down", "s4ico_up", "冰", 0.9, 0.03, 0.3, "iceMaterial"},
  };
  auto presets = ViewConfigProxy().getSetMeaterialListData();
  // Stops the test on a different length, as the loop indexes the table with the presets'
  // positions.
  ASSERT_EQ(presets.size(), std::size(rows));
  for (size_t i = 0; i < presets.size(); ++i) {
    const auto& p = presets[i];
    const auto& r = rows[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(p.downIcon, r.down);
    EXPECT_EQ(p.upIcon, r.up);
    EXPECT_EQ(p.name, r.name);
    EXPECT_DOUBLE_EQ(p.density, r.density);
    EXPECT_DOUBLE_EQ(p.dynamicFriction, r.friction);
    EXPECT_DOUBLE_EQ(p.elasticity, r.elasticity);
    EXPECT_EQ(p.materialStr, r.material);
    // The body is redrawn with this material's surface picture.
    EXPECT_FALSE(mech::MaterialUtil::picturePath(p.materialStr).empty());
  }
}

// Feeds in a document with empty, malformed, missing and repeated parts to fix how each one is
// read.
TEST_F(ToolsMenuConfTest, AttributesOfAnotherDocument) {
  ViewConfigProxy proxy(R"(<conf>
    <select-conf>
      <item downIcon="" upIcon="u" jsonParam='{"classType":"a::B"}' hoverIcon="h" hoverBg="hb" upBg="ub" downBg="db" label="k"/>
      <item jsonParam="not json"/>
    </select-conf>
    <select-conf><item downIcon="second"/></select-conf>
    <material-conf>
      <item density=" 1.5 " friction="abc" materialStr="woodMaterial"/>
    </material-conf>
  </conf>)");
  auto list = proxy.getXMLListData("select-conf");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u) << "only the first section of a name counts";
  const auto& first = *(*list)[0];
  EXPECT_TRUE(first.downIcon.empty()) << "an empty attribute counts as absent";
  EXPECT_EQ(first.upIcon, "u");
  ASSERT_TRUE(first.jsonParam.isObject());
  EXPECT_EQ(first.jsonParam["classType"].asString(), "a::B");
  // The five values are joined in reading order, h, hb, ub, db and k, so a swap between two
  // attributes changes the string.
  EXPECT_EQ(first.hoverIcon + first.hoverBg + first.upBg + first.downBg + first.label, "hhbubdbk");
  EXPECT_TRUE((*list)[1]->jsonParam.isNull()) << "a jsonParam that is no JSON is left out";
  EXPECT_TRUE((*list)[1]->executeCommandStr.empty());

  auto presets = proxy.getSetMeaterialListData();
  ASSERT_EQ(presets.size(), 1u);
  // The blanks around the number in " 1.5 " do not spoil it.
  EXPECT_DOUBLE_EQ(presets[0].density, 1.5);
  // Malformed and absent numbers both become NaN, not 0. NaN is unequal even to itself, so `isnan`
  // is the only usable check.
  EXPECT_TRUE(std::isnan(presets[0].dynamicFriction)) << "malformed";
  EXPECT_TRUE(std::isnan(presets[0].elasticity)) << "absent";
  EXPECT_EQ(presets[0].name, "");
  EXPECT_EQ(presets[0].materialStr, "woodMaterial");

  // The tags are never closed, so the text does not parse; both getters then come back empty and
  // do not throw.
  ViewConfigProxy broken("<conf><draw-conf>");
  EXPECT_FALSE(broken.getXMLListData("draw-conf"));
  EXPECT_TRUE(broken.getSetMeaterialListData().empty());
}

// A choice given without a section goes to the section named last. Before any section has been
// named it is dropped.
TEST_F(ToolsMenuConfTest, CurrentChoicePerSection) {
  ViewConfigProxy proxy;
  auto draw = *proxy.getXMLListData("draw-conf");
  auto select = *proxy.getXMLListData("select-conf");
  EXPECT_FALSE(proxy.getCurrentSelectVO("draw-conf"));
  proxy.setCurrentSelectVO(std::nullopt, draw[3]);  // no section named yet
  EXPECT_FALSE(proxy.getCurrentSelectVO("draw-conf"));

  proxy.setCurrentSelectVO("draw-conf", draw[0]);
  proxy.setCurrentSelectVO(std::nullopt, draw[3]);  // a choice from the menu named last
  EXPECT_EQ(proxy.getCurrentSelectVO("draw-conf"), draw[3]);
  proxy.setCurrentSelectVO("select-conf", select[1]);
  // The last named section is now select-conf, so this replaces select[1] there and leaves draw[3]
  // in place for draw-conf.
  proxy.setCurrentSelectVO(std::nullopt, select[0]);
  EXPECT_EQ(proxy.getCurrentSelectVO("select-conf"), select[0]);
  EXPECT_EQ(proxy.getCurrentSelectVO("draw-conf"), draw[3]);
  EXPECT_FALSE(proxy.getCurrentSelectVO("tool-conf"));
}

// Nothing is registered by the test itself, so finding the proxy under its name shows that the
// start did it.
TEST_F(ToolsMenuConfStartTest, TheModuleStartRegistersIt) {
  auto proxy = physics::PhysicsFacade::getInstance().retrieveProxy<ViewConfigProxy>(ViewConfigProxy::NAME);
  ASSERT_TRUE(proxy);
  EXPECT_EQ((*proxy->getXMLListData("select-conf"))[1]->jsonParam.asString(), "move");
}
