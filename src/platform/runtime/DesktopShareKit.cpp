/*
 * Answers share requests on a desktop by writing to the log, saving pictures through storage_, or
 * reporting to the listener. Failed requests and the installed check queue a closure in pending_,
 * and update() runs the queue, so the listener hears nothing until update() is called.
 */
#include "platform/runtime/DesktopShareKit.h"

#include <cctype>
#include <chrono>

#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"

namespace platform::runtime {

DesktopShareKit::DesktopShareKit(Folder storage) : storage_(std::move(storage)) {}

void DesktopShareKit::open(const std::string&) {
  core::log::write("share: no social platforms on this desktop");
}

void DesktopShareKit::setPlatformConfig(int, const core::Value&) {}

void DesktopShareKit::fail(int platform, const std::string& action) {
  pending_.push_back([this, platform, action] {
    core::Value error = core::Value::object();
    error["message"] = "not available";
    if (listener_.onError) listener_.onError(platform, action, error);
  });
}

void DesktopShareKit::getAnyInstalled(int platform) {
  pending_.push_back([this, platform] {
    core::Value result = core::Value::object();
    result["end"] = false;
    if (listener_.onComplete) listener_.onComplete(platform, "100", result);
  });
}

void DesktopShareKit::toast(const std::string& text) { core::log::write("toast: " + text); }

std::string DesktopShareKit::joinQQGroup(const std::string& link) {
  core::log::write("share: cannot join the group " + link + " on this desktop");
  return "not available";
}

std::string DesktopShareKit::sharePicture(const Bytes& picture, const std::string& extension) {
  std::string ext;
  // Only letters and digits are kept, so the extension cannot add a folder or a second dot: ".png"
  // gives "png" and "../x" gives "x".
  for (char c : extension)
    if (std::isalnum(static_cast<unsigned char>(c))) ext += c;
  if (ext.empty()) ext = "jpg";
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // The counter keeps two pictures saved in the same millisecond apart.
  std::string name =
      "share/picture-" + std::to_string(ms.count()) + "-" + std::to_string(++shared_) + "." + ext;
  IoResult written = storage_.write(name, picture);
  if (!written) {
    core::log::write("share: " + written.error());
    return "not saved: " + written.error();
  }
  // write() has just resolved this same name, so the optional holds a path.
  std::string where = storage_.resolve(name)->string();
  core::log::write("share: picture saved to " + where);
  return "saved to " + where;
}

void DesktopShareKit::update() {
  while (!pending_.empty()) {
    // Taken off the queue before it runs, so a callback may queue another request, which this loop
    // then runs in the same update().
    auto next = std::move(pending_.front());
    pending_.pop_front();
    core::guard("share kit", next);
  }
}

}  // namespace platform::runtime
