/*
 * Offers the login buttons that suit the locale and device, and turns a press into the
 * notification for that platform. Registration looks up the share kit and fills the list, later
 * completions may add to it, and the entries handed out call back into the proxy with their label.
 * That label is a button's identity: it prevents duplicates and selects the notification.
 */
#include "physics/model/ThridPartyProxy.h"

#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "physics/utils/OS.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "platform/core/Context.h"
#include "platform/runtime/RuntimeServices.h"

namespace physics {

namespace {
// The kit is not owned here. It sits in the context because shareKit() is static and has no proxy
// to ask.
struct ShareKitSlot {
  platform::runtime::ShareKit* kit = nullptr;
};
ShareKitSlot& slot() { return platform::core::Context::current().instance<ShareKitSlot>(); }

constexpr const char* kQQ = "QQ";
constexpr const char* kWeixin = "微信";
constexpr const char* kWeibo = "新浪微博";
constexpr const char* kTwitter = "twitter";
bool chinese() { return Locale::TYPE() == "zh_CN"; }
}  // namespace

platform::runtime::ShareKit* ThridPartyProxy::shareKit() { return slot().kit; }

void ThridPartyProxy::onRegister() {
  buttons_.clear();
  slot().kit = OS::isMobile() ? &platform::runtime::RuntimeServices::instance().shareKit() : nullptr;
  if (!slot().kit) return;  // a desktop has no social platform
  if (Locale::TYPE() == "en_US") {
    addButton("twitter_up_login", "twitter_down_login", kTwitter);
  } else if (chinese() && OS::osType() == OS::ANDROID) {
    addButton("qq_icon_up", "qq_icon_down", kQQ);
    addButton("weixin_icon_up", "weixin_icon_down", kWeixin);
    addButton("weibo_icon_up", "weibo_icon_down", kWeibo);
  }
}

// A repeated label is ignored, so a completion reporting QQ on Android adds no second button
// beside the one from registration.
void ThridPartyProxy::addButton(const char* up, const char* down, const char* label) {
  for (const Button& b : buttons_)
    if (b.label == label) return;
  buttons_.push_back({up, down, label});
}

std::vector<ThridPartyLoginButtonVO> ThridPartyProxy::getLoginPlatsData() {
  std::vector<ThridPartyLoginButtonVO> out;
  // Weak, so a popup that holds the entries does not keep the proxy alive; a press after its end
  // does nothing.
  std::weak_ptr<ThridPartyProxy> self = std::static_pointer_cast<ThridPartyProxy>(shared_from_this());
  for (const Button& b : buttons_)
    out.emplace_back(
        b.label,
        [self](const std::string& label) {
          if (auto me = self.lock()) me->loginButtonTriggered(label);
        },
        b.up, b.down, true);
  return out;
}

void ThridPartyProxy::onComplete(int platform, const std::string& action, const platform::core::Value& result) {
  if (!chinese() || action != "100" || !result["end"].toBool()) return;
  if (platform == 6) addButton("qq_icon_up", "qq_icon_down", kQQ);
  if (platform == 22) addButton("weixin_icon_up", "weixin_icon_down", kWeixin);
}

void ThridPartyProxy::loginButtonTriggered(const std::string& label) {
  // A failed network check returns before the popup is closed, so the buttons stay available for
  // another try.
  if (!AlertViewCommand::checklinkNetAndAlert()) return;
  if (label == kQQ)
    sendNotification(AppStr::LOGIN_BY_QQ);
  else if (label == kWeixin)
    sendNotification(AppStr::LOGIN_BY_WEIXIN);
  else if (label == kWeibo)
    sendNotification(AppStr::LOGIN_BY_SINA);
  else if (label == kTwitter)
    sendNotification(AppStr::LOGIN_BY_TWITTER);
  if (auto popup = LoginPopup::LOGIN_POPUP()) popup->hideLoginPopup();
}

}  // namespace physics
