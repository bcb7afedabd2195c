// The personal centre as a logged-in user meets it in the window: the lab
// starts against a loopback account server that knows the device's account,
// the header shows the user's nickname, a tap on it opens the personal centre
// with the account's profile, and closing it after picking the other gender
// sends the server that one change and nothing else.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/LoopbackServer.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

using Form = std::map<std::string, std::string>;

// The account server's side: the device registers a guest, whose profile is
// that of the account "ann@x.org" (a device of a known user).
struct AccountServer {
  test_support::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::pair<std::string, Form>> posts;

  bool start() {
    server.routes().Post(R"(/.*)", [this](const httplib::Request& q, httplib::Response& a) {
      Form form;
      for (const auto& [k, v] : q.params) form[k] = v;
      {
        std::lock_guard<std::mutex> lock(mutex);
        posts.emplace_back(q.path, form);
      }
      const Json user = {{"userid", 900},      {"username", "ann@x.org"}, {"email", "ann@x.org"},
                         {"nickname", "Ann"}, {"userkey", "ak"},         {"gender", 1},
                         {"schoolname", "North School"}};
      Json reply = {{"ret", 0}, {"errcode", 0}};
      if (q.path == "/userapp/userv1/register" || q.path == "/userapp/userv1/getinfo" ||
          q.path == "/userapp/userv1/login" || q.path == "/userapp/userv1/autologin")
        reply["data"] = user;
      a.set_content(reply.dump(), "application/json");
    });
    server.routes().set_keep_alive_max_count(1);
    return server.start();
  }
  std::vector<Form> edits() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<Form> out;
    for (const auto& [path, form] : posts)
      if (path == "/userapp/userv1/edituser") out.push_back(form);
    return out;
  }
};

void walk(const Json& node, const std::function<void(const Json&)>& f) {
  f(node);
  if (node.contains("children"))
    for (auto& c : node["children"]) walk(c, f);
}

struct Centre {
  double x, y;
};

// The centre of the first visible node of `cls` whose shown text is `text`.
bool find(LabbenchProcess& lab, const std::string& cls, const std::string& text, Centre* at) {
  bool found = false;
  walk(lab.command({{"cmd", "tree"}})["tree"], [&](const Json& n) {
    if (found || n.value("class", "") != cls || n.value("text", "") != text || !n.value("visible", false)) return;
    const Json& b = n["bounds"];
    *at = {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
    found = true;
  });
  return found;
}

void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LABBENCH_ACCOUNT_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}

}  // namespace

TEST(PersonalCentreE2eTest, TheProfileIsShownAndOnlyTheChangedGenderIsSaved) {
  struct Case {
    const char* lang;
    const char* lady;
    const char* close;
  };
  for (const Case c : {Case{"zh_CN", "女", "关闭"}, Case{"en_US", "Lady", "Close"}}) {
    SCOPED_TRACE(c.lang);
    AccountServer account;
    ASSERT_TRUE(account.start());
    LabbenchProcess lab;
    std::string error;
    ASSERT_TRUE(lab.start({"--set", std::string("lang=") + c.lang, "--set", "accountServer=" + account.server.url("")},
                          &error))
        << error;
    // The device's account logs in at start; its nickname comes to the header.
    Centre header{};
    for (int i = 0; i < 50 && !find(lab, "BaseButton", "Ann", &header); ++i) {
      lab.command({{"cmd", "frames"}, {"n", 6}});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(find(lab, "BaseButton", "Ann", &header)) << "the header shows the logged-in user";

    lab.command({{"cmd", "tap"}, {"x", header.x}, {"y", header.y}});
    lab.command({{"cmd", "frames"}, {"n", 40}});
    EXPECT_TRUE(labbench::e2e::shows(lab, "ann@x.org")) << "the account is shown";
    EXPECT_TRUE(labbench::e2e::shows(lab, "North School"));
    shot(lab, std::string("personal_centre_") + c.lang);

    Centre lady{}, close{};
    ASSERT_TRUE(find(lab, "Radio", c.lady, &lady));
    lab.command({{"cmd", "tap"}, {"x", lady.x}, {"y", lady.y}});
    ASSERT_TRUE(find(lab, "BaseButton", c.close, &close));
    lab.command({{"cmd", "tap"}, {"x", close.x}, {"y", close.y}});
    std::vector<Form> edits;
    for (int i = 0; i < 50 && edits.empty(); ++i) {
      lab.command({{"cmd", "frames"}, {"n", 3}});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      edits = account.edits();
    }
    ASSERT_EQ(edits.size(), 1u) << "closing saves once";
    EXPECT_EQ(edits[0]["gender"], "2");
    for (const char* untouched : {"nickname", "schoolname", "zhiwei"}) EXPECT_EQ(edits[0].count(untouched), 0u) << untouched;
    EXPECT_EQ(lab.stop(), 0);
  }
}
