// The lab once it has started up: the tests reach it only after start-up,
// the splash fades away over the background tiles and the empty bench, and
// `state` tells the world's clock.

#include <gtest/gtest.h>

#include <functional>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
void collect(const Json& node, const std::function<bool(const Json&)>& match, std::vector<const Json*>& out) {
  if (match(node)) out.push_back(&node);
  if (node.contains("children"))
    for (auto& child : node["children"]) collect(child, match, out);
}
std::vector<const Json*> named(const Json& tree, const std::string& name) {
  std::vector<const Json*> out;
  collect(
      tree, [&](const Json& n) { return n.value("name", "") == name; }, out);
  return out;
}
}  // namespace

TEST(StartUpE2eTest, AfterStartUpTheSplashFadesOverTheTilesAndTheEmptyBench) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;

  Json state = lab.command({{"cmd", "state"}});
  ASSERT_TRUE(state["ok"].get<bool>()) << state.dump();
  EXPECT_EQ(state["H"], 1536);
  EXPECT_EQ(state["paused"], false);  // the world exists: start-up has returned
  ASSERT_TRUE(state["time"].is_number()) << state.dump();
  EXPECT_EQ(state["undo"], 0);  // nothing recorded yet
  EXPECT_EQ(state["redo"], 0);
  EXPECT_EQ(state["popups"], Json::array());  // nothing open over the bench
  const double time = state["time"].get<double>();

  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 60}})["ok"].get<bool>());
  EXPECT_EQ(lab.command({{"cmd", "state"}})["time"].get<double>(), time + 60 * 20);  // 20 ms a step

  Json tree = lab.command({{"cmd", "tree"}});
  ASSERT_TRUE(tree["ok"].get<bool>()) << tree.dump();
  const Json& root = tree["tree"];
  EXPECT_TRUE(named(root, "loadingText").empty()) << "the splash is still there";
  EXPECT_EQ(named(root, "main_bg").size(), 48u);
  for (const char* layer : {"underLevelContainer", "topLevelContainer", "contentContainer", "screenNavigator",
                            "bodyView", "equipmentContainer"})
    EXPECT_EQ(named(root, layer).size(), 1u) << layer;
  EXPECT_EQ(lab.stop(), 0);
}
