#pragma once
// DesktopShareKit: ShareKit on a desktop, where no social platform client
// exists. Authorisation and user information fail with the error record
// {"message": "not available"}, no client counts as installed, toasts and
// group links go to the log, and a shared picture is saved under the
// storage folder's "share" folder, the answer saying where.

#include <deque>
#include <functional>

#include "platform/runtime/Folder.h"
#include "platform/runtime/ShareKit.h"

namespace platform::runtime {

class DesktopShareKit final : public ShareKit {
 public:
  // `storage` is where shared pictures are saved.
  explicit DesktopShareKit(Folder storage);

  void open(const std::string& appKey) override;
  void setPlatformConfig(int platform, const core::Value& config) override;
  bool isAuthorized(int platform) override { return false; }
  void authorize(int platform) override { fail(platform, "1"); }
  void getUserInfo(int platform) override { fail(platform, "8"); }
  void cancelAuthorie(int platform) override {}
  void getAnyInstalled(int platform) override;
  void toast(const std::string& text) override;
  std::string joinQQGroup(const std::string& link) override;
  std::string sharePicture(const Bytes& picture, const std::string& extension) override;
  void update() override;

 private:
  void fail(int platform, const std::string& action);

  Folder storage_;
  std::deque<std::function<void()>> pending_;
  int shared_ = 0;
};

}  // namespace platform::runtime
