// The lab as a user first sees it: the splash with its loading bar, and the
// bus reachable through the automation protocol.

#include <gtest/gtest.h>

#include <functional>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
const Json* findNode(const Json& node, const std::function<bool(const Json&)>& match) {
  if (match(node)) return &node;
  if (node.contains("children"))
    for (auto& child : node["children"])
      if (const Json* hit = findNode(child, match)) return hit;
  return nullptr;
}
}  // namespace

TEST(ShellE2eTest, SplashShowsAndNotificationsReachTheBus) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 2}})["ok"].get<bool>());

  Json tree = lab.command({{"cmd", "tree"}});
  ASSERT_TRUE(tree["ok"].get<bool>()) << tree.dump();
  const Json* text =
      findNode(tree["tree"], [](const Json& n) { return n.value("name", "") == "loadingText"; });
  ASSERT_TRUE(text) << tree.dump();
  // Tests reach the program once start-up has finished: the preload is
  // done and the splash is fading.
  EXPECT_EQ((*text)["text"], "loading:100%");

  Json sent =
      lab.command({{"cmd", "notify"}, {"name", "changePhysicsCommand"}, {"body", {{"a", 1}}}, {"type", "x"}});
  EXPECT_TRUE(sent["ok"].get<bool>()) << sent.dump();
  Json bad = lab.command({{"cmd", "notify"}, {"body", 1}});
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_EQ(lab.stop(), 0);
}
