/*
 * Outgoing requests go into one shared log in call order, while answers come back by two separate
 * routes. isAuthorized(), joinQQGroup() and sharePicture() reply at once; complete(), error() and
 * cancel() call straight into the registered listener, inside the test's own call and not from
 * update(). Nothing links the two routes, so authorize() by itself leads to no callback.
 */
#pragma once
// RecordingShareKit: the test stand-in for ShareKit. Each call is recorded
// as a line ("authorize 24", "toast 再按一次退出实验" ...); the test sets what
// isAuthorized() and joinQQGroup() answer and fires the listener's
// callbacks itself.

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/ShareKit.h"

namespace platform::runtime {

class RecordingShareKit final : public ShareKit {
 public:
  void open(const std::string& appKey) override { calls.push_back("open " + appKey); }
  void setPlatformConfig(int platform, const core::Value& config) override {
    calls.push_back("setPlatformConfig " + std::to_string(platform) + " " + config.debugString());
  }
  bool isAuthorized(int platform) override {
    calls.push_back("isAuthorized " + std::to_string(platform));
    // operator[] inserts false for a platform the test has not set, so that platform reads as not
    // authorised.
    return authorized[platform];
  }
  void authorize(int platform) override { calls.push_back("authorize " + std::to_string(platform)); }
  void getUserInfo(int platform) override { calls.push_back("getUserInfo " + std::to_string(platform)); }
  void cancelAuthorie(int platform) override {
    // Only logged: `authorized` keeps its value, so a test that expects the login to be gone must
    // clear the entry itself.
    calls.push_back("cancelAuthorie " + std::to_string(platform));
  }
  void getAnyInstalled(int platform) override {
    calls.push_back("getAnyInstalled " + std::to_string(platform));
  }
  void toast(const std::string& text) override { calls.push_back("toast " + text); }
  std::string joinQQGroup(const std::string& link) override {
    calls.push_back("joinQQGroup " + link);
    return joinAnswer;
  }
  std::string sharePicture(const Bytes& picture, const std::string& extension) override {
    // The log holds the byte count, not the bytes: a three-byte picture with "jpg" gives
    // "sharePicture 3 jpg".
    calls.push_back("sharePicture " + std::to_string(picture.size()) + " " + extension);
    return "shared";
  }

  void complete(int platform, const std::string& action, const core::Value& result) {
    if (listener_.onComplete) listener_.onComplete(platform, action, result);
  }
  void error(int platform, const std::string& action, const core::Value& error) {
    if (listener_.onError) listener_.onError(platform, action, error);
  }
  void cancel(int platform, const std::string& action) {
    if (listener_.onCancel) listener_.onCancel(platform, action);
  }

  std::vector<std::string> calls;
  std::map<int, bool> authorized;
  std::string joinAnswer = "ok";
};

}  // namespace platform::runtime
