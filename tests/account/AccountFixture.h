#pragma once
// A fresh shell whose account server is a loopback server of the test: it
// keeps every form posted to it and answers each path with the body the test
// set (a plain success by default). The user and request proxies are
// registered; run() polls the HTTP client as the frame loop would.

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "physics/PhysicsFacade.h"
#include "physics/data/UrlPathStr.h"
#include "physics/data/UserData.h"
#include "physics/frame/FrameFixture.h"
#include "physics/model/URLRequestProxy.h"
#include "physics/model/UserDataProxy.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Settings.h"
#include "platform/runtime/HttpClient.h"
#include "support/LoopbackServer.h"

class AccountFixture : public FrameFixture {
 protected:
  using Form = std::map<std::string, std::string>;

  void SetUp() override {
    FrameFixture::SetUp();
    server.routes().Post(R"(/.*)", [this](const httplib::Request& q, httplib::Response& a) {
      std::lock_guard<std::mutex> lock(mutex);
      Form form;
      for (const auto& [k, v] : q.params) form[k] = v;
      posts.emplace_back(q.path, form);
      if (onPost) onPost(q.path);
      std::string body = responder ? responder(q.path, form) : std::string();
      auto it = replies.find(q.path);
      if (body.empty()) body = it == replies.end() ? R"({"ret":0,"errcode":0})" : it->second;
      if (body.empty()) {
        a.set_content("", "application/json");  // a reply set empty stays empty
        return;
      }
      a.set_content(body, "application/json");
    });
    // One request per connection, so stopping the server waits for no idle client.
    server.routes().set_keep_alive_max_count(1);
    ASSERT_TRUE(server.start());
    platform::core::Settings::instance().set("accountServer", server.url(""));
    platform::core::Amf3ClassRegistry::current().registerClassAlias(
        physics::UserData::kClassName, physics::UserData::sealedMembers(), false);
    startProxies();
  }
  void TearDown() override {
    server.stop();
    FrameFixture::TearDown();
  }
  // Registers fresh user and request proxies (a new start of the program).
  void startProxies() {
    auto& bus = physics::PhysicsFacade::getInstance();
    bus.removeProxy(physics::UserDataProxy::NAME);
    bus.removeProxy(physics::URLRequestProxy::NAME);
    users = std::make_shared<physics::UserDataProxy>();
    requests = std::make_shared<physics::URLRequestProxy>();
    requests->clock = [] { return std::int64_t(1700000000); };
    bus.registerProxy(users);
    bus.registerProxy(requests);
  }
  void reply(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex);
    replies[path] = body;
  }
  // Polls until no request is pending (at most 10 s).
  static void run() {
    auto& client = platform::runtime::HttpClient::instance();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.pending() > 0 && std::chrono::steady_clock::now() < end) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::pair<std::string, Form>> posted() {
    std::lock_guard<std::mutex> lock(mutex);
    return posts;
  }
  std::vector<std::string> postedPaths() {
    std::vector<std::string> out;
    for (const auto& [path, form] : posted()) out.push_back(path);
    return out;
  }

  test_support::LoopbackServer server;
  std::mutex mutex;
  std::map<std::string, std::string> replies;
  std::vector<std::pair<std::string, Form>> posts;
  // Both run on the server's thread; a responder's non-empty answer wins over `replies`
  // (whose bodies go as they are, an empty one included).
  std::function<void(const std::string& path)> onPost;
  std::function<std::string(const std::string& path, const Form& form)> responder;
  std::shared_ptr<physics::UserDataProxy> users;
  std::shared_ptr<physics::URLRequestProxy> requests;
};
