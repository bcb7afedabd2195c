// The login popup's platform buttons as a user sees them: on a phone (the
// platform id forced) the buttons of its language, on the Linux desktop
// none; a platform that cannot be reached ends in the failure prompt.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
void collect(const Json& node, const std::set<std::string>& names, std::vector<const Json*>& out) {
  if (names.count(node.value("name", ""))) out.push_back(&node);
  if (node.contains("children"))
    for (auto& child : node["children"]) collect(child, names, out);
}
const std::set<std::string> kButtons = {"QQ", "微信", "新浪微博", "twitter"};
}  // namespace

TEST(SocialLoginE2eTest, ThePhonesButtonsFollowTheLanguageAndTheDesktopHasNone) {
  struct Case {
    std::string os, lang;
    std::vector<std::string> buttons;
  };
  for (const Case& c : {Case{"android", "zh_CN", {"QQ", "微信", "新浪微博"}}, Case{"android", "en_US", {"twitter"}},
                        Case{"linux", "zh_CN", {}}}) {
    LabbenchProcess lab;
    std::string error;
    ASSERT_TRUE(lab.start({"--set", "os=" + c.os, "--set", "lang=" + c.lang}, &error)) << error;
    lab.command({{"cmd", "frames"}, {"n", 30}});
    lab.command({{"cmd", "notify"}, {"name", "showLoginPanel"}});
    lab.command({{"cmd", "frames"}, {"n", 60}});
    Json tree = lab.command({{"cmd", "tree"}});
    std::vector<const Json*> found;
    collect(tree["tree"], kButtons, found);
    std::vector<std::string> names;
    for (const Json* b : found) names.push_back((*b)["name"]);
    EXPECT_EQ(names, c.buttons) << c.os << " " << c.lang;

    if (!found.empty()) {
      // This machine has no platform client: the authorisation fails and says so.
      const Json& bounds = (*found[0])["bounds"];
      lab.command({{"cmd", "tap"},
                   {"x", bounds[0].get<double>() + bounds[2].get<double>() / 2},
                   {"y", bounds[1].get<double>() + bounds[3].get<double>() / 2}});
      lab.command({{"cmd", "frames"}, {"n", 5}});
      Json state = lab.command({{"cmd", "state"}});
      EXPECT_EQ(state["popups"], Json::array({"PromptsAlertView"})) << "the login popup closed";
    }
    EXPECT_EQ(lab.stop(), 0);
  }
}
