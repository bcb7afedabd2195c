/*
 * Runs a third-party login from the button to the login command. A login notification is mapped to
 * a platform id, startAuthorisation() stores that id and asks the extension for authorisation or
 * straight for user information, and the extension answers later through the three callbacks set
 * in onRegister(). Action "1" is treated as the authorisation step and "8" as the user
 * information, which loginRecord() turns into the record sent on as a notification. The stored
 * platform id links request and answer on Android, so it must not change while a login runs. Every
 * answer clears authorizing_.
 */
#include "share/ShareMediator.h"

#include <pugixml.hpp>
#include <regex>

#include "physics/command/url_request_command/AppLoginCommand.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "physics/model/ThridPartyProxy.h"
#include "physics/utils/OS.h"
#include "physics/utils/XMLUtil.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Context.h"
#include "platform/core/JsonUtil.h"
#include "platform/core/Settings.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Event.h"
#include "platform/display/NativeStage.h"
#include "platform/mvc/Facade.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

using platform::core::Value;

namespace {
constexpr int kWeibo = 1, kQZone = 6, kTwitter = 11, kWechat = 22, kWechatTimeline = 23, kQQ = 24;

bool android() { return OS::osType() == OS::ANDROID; }
std::string text(const char* key) { return Locale::getInstance().getProperty(key); }
// A missing or null member gives an empty string, and any other non-string is converted to text,
// so a numeric id can be used like a written one.
std::string field(const Value& record, const char* key) {
  const Value& v = record[key];
  return v.isString() ? v.asString() : v.isUndefined() || v.isNull() ? std::string() : v.toString();
}
}  // namespace

// Among the known platforms only QQ can yield none, because its id is cut out of the avatar
// address; for the others a missing id goes into the record as an empty string.
std::optional<Value> ShareMediator::loginRecord(int platform, const Value& user) {
  std::string id, icon, name;
  switch (platform) {
    case kQQ:
    case kQZone: {
      icon = field(user, "figureurl_qq_2");
      // For an address ending in "/AB12/100" the group captures "AB12"; a missing avatar is empty
      // text and does not match. `icon` must stay unchanged while `m` is read, because the match
      // holds iterators into it.
      static const std::regex tail(R"(/([A-Za-z0-9_]+)/[0-9]+$)");
      std::smatch m;
      if (!std::regex_search(icon, m, tail)) return std::nullopt;
      id = m[1];
      name = field(user, "nickname");
      break;
    }
    case kWeibo:
      id = field(user, "id");
      icon = field(user, "avatar_hd");
      name = field(user, "name");
      break;
    case kWechat:
    case kWechatTimeline:
      id = field(user, "openid");
      icon = field(user, "headimgurl");
      name = field(user, "nickname");
      break;
    case kTwitter:
      id = field(user, "id");
      icon = field(user, "profile_image_url");
      name = field(user, "name");
      break;
    default:
      return std::nullopt;
  }
  Value record = Value::object();
  record["userId"] = id;
  record["userIcon"] = icon;
  record["userName"] = name;
  record["nickname"] = name;
  // `token` repeats the user id, as the server's protocol has it; the
  // platform's own access token goes beside it, for the server to check.
  record["token"] = id;
  record["accessToken"] = field(user, "accessToken");
  return record;
}

// The whole attribute has to be a reference: "${qq.id}" looks up the setting "qq.id", while
// "a${qq.id}" is returned as written. A missing element or attribute reads as an empty string
// through pugixml's null handles, so no check is needed.
std::string ShareMediator::configValue(const pugi::xml_document& doc, const char* element, const char* attribute) {
  const std::string written = doc.document_element().child(element).attribute(attribute).as_string();
  static const std::regex setting(R"(^\$\{([A-Za-z0-9_.]+)\}$)");
  std::smatch m;
  if (std::regex_match(written, m, setting)) return platform::core::Settings::instance().get(m[1]);
  return written;
}

std::vector<std::string> ShareMediator::listNotificationInterests() const {
  return {AppStr::LOGIN_BY_QQ, AppStr::LOGIN_BY_WEIXIN, AppStr::LOGIN_BY_SINA, AppStr::LOGIN_BY_TWITTER,
          AppStr::LOGIN_OUT_BY_OTHER};
}

void ShareMediator::onRegister() {
  AppLoginCommand::setPlatformSource([] { return ShareMediator::shareKit_str(); });
  auto* kit = ThridPartyProxy::shareKit();
  if (!kit) {
    Printer::print("ShareMediator", "no sharing extension");
    return;
  }
  // The callbacks outlive this call, so they hold weak references: an answer that arrives after
  // the mediator is gone does nothing. shared_from_this() needs a shared_ptr owner to exist
  // already, so this cannot move into the constructor.
  std::weak_ptr<ShareMediator> self = std::static_pointer_cast<ShareMediator>(shared_from_this());
  platform::runtime::ShareKit::Listener listener;
  listener.onComplete = [self](int p, const std::string& a, const Value& r) {
    if (auto me = self.lock()) me->onShareComplete(p, a, r);
  };
  listener.onError = [self](int p, const std::string& a, const Value& e) {
    if (auto me = self.lock()) me->onShareError(p, a, e);
  };
  listener.onCancel = [self](int p, const std::string& a) {
    if (auto me = self.lock()) me->onShareCancel(p, a);
  };
  kit->setPlatformActionListener(std::move(listener));

  auto doc = XMLUtil::readXML(platform::runtime::AppFolders::instance().app().nativePath() + "/" + CONFIG_FILE);
  // On iOS the keys come from the file; when it cannot be read the extension is not opened here,
  // though the two install checks still run.
  if (OS::osType() == OS::IOS) {
    if (doc) configureIos(*doc);
    kit->getAnyInstalled(kQZone);
    kit->getAnyInstalled(kWechat);
  } else {
    kit->open("");
  }
  if (AppStr::nativeStage())
    activateId_ = AppStr::nativeStage()->addEventListener(platform::display::Event::ACTIVATE,
                                                          [self](platform::display::Event&) {
                                                            if (auto me = self.lock()) me->onActivate();
                                                          });
}

void ShareMediator::configureIos(const pugi::xml_document& doc) {
  auto* kit = ThridPartyProxy::shareKit();
  kit->open(configValue(doc, "ShareKit", "iosAppKey"));
  auto config = [&](std::initializer_list<std::pair<const char*, std::string>> entries) {
    Value v = Value::object();
    for (const auto& [k, val] : entries) v[k] = val;
    return v;
  };
  kit->setPlatformConfig(kWeibo, config({{"app_key", configValue(doc, "SinaWeibo", "AppKey")},
                                         {"app_secret", configValue(doc, "SinaWeibo", "AppSecret")},
                                         {"redirect_url", configValue(doc, "SinaWeibo", "RedirectUrl")}}));
  kit->setPlatformConfig(kQQ, config({{"app_id", configValue(doc, "QQ", "AppId")},
                                      {"app_key", configValue(doc, "QQ", "AppKey")}}));
  kit->setPlatformConfig(kQZone, config({{"app_id", configValue(doc, "QZone", "AppId")},
                                         {"app_key", configValue(doc, "QZone", "AppKey")}}));
  const Value wechat = config(
      {{"app_id", configValue(doc, "Wechat", "AppId")}, {"app_key", configValue(doc, "Wechat", "AppSecret")}});
  kit->setPlatformConfig(kWechat, wechat);
  kit->setPlatformConfig(kWechatTimeline, wechat);
}

// Zero stands for no listener, so this does nothing when onRegister() returned early without the
// extension, or when it is called twice.
void ShareMediator::onRemove() {
  if (AppStr::nativeStage() && activateId_)
    AppStr::nativeStage()->removeEventListener(platform::display::Event::ACTIVATE, activateId_);
  activateId_ = 0;
}

void ShareMediator::handleNotification(const platform::mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == AppStr::LOGIN_OUT_BY_OTHER) {
    if (auto* kit = ThridPartyProxy::shareKit()) kit->cancelAuthorie(shareKit_str());
    authorizing_ = true;
    return;
  }
  int platform = 0;
  // On iOS a QQ login goes out under id 6, elsewhere under 24; onShareComplete() folds 6 back into
  // 24. A name that matches none leaves 0, which starts nothing.
  if (name == AppStr::LOGIN_BY_QQ)
    platform = OS::osType() == OS::IOS ? kQZone : kQQ;
  else if (name == AppStr::LOGIN_BY_WEIXIN)
    platform = kWechat;
  else if (name == AppStr::LOGIN_BY_SINA)
    platform = kWeibo;
  else if (name == AppStr::LOGIN_BY_TWITTER)
    platform = kTwitter;
  if (platform != 0) startAuthorisation(platform);
}

void ShareMediator::startAuthorisation(int platform) {
  auto* kit = ThridPartyProxy::shareKit();
  if (!kit) return;
  // The answers of a login under way would be read against the new id.
  if (loginRunning()) {
    Printer::print("ShareMediator", "a platform login is under way; this one is refused");
    return;
  }
  // The id is stored before any request goes out, because on Android the answers are read against
  // it.
  setShareKit_str(platform);
  authorizing_ = true;
  const bool authorised = kit->isAuthorized(platform);
  AlertViewCommand::popUpPrompts(text("is_authorizing"), kAuthorisingMs, AlertIconAssets::loading());
  AppStr::threeLoginObj()["isLogin"] = true;
  AppStr::threeLoginObj()["showLoading"] = true;
  // User information is requested directly when the authorisation already stands, on iOS, and for
  // Twitter on Android. Otherwise authorisation comes first, and on Android onShareComplete() then
  // asks for the information.
  if (authorised || OS::osType() == OS::IOS || (android() && platform == kTwitter))
    kit->getUserInfo(platform);
  else
    kit->authorize(platform);
}

void ShareMediator::onShareComplete(int platform, const std::string& action, const Value& result) {
  authorizing_ = false;
  if (auto proxy = facade().retrieveProxy<ThridPartyProxy>(ThridPartyProxy::NAME))
    proxy->onComplete(platform, action, result);
  // This is the first of two answers on Android: the request made here brings the second, action
  // "8", so the login stays open on return.
  if (android() && action == "1") {
    AlertViewCommand::popUpPrompts("正在登录，请勿操作...", kLoggingInMs, AlertIconAssets::loading());
    if (auto* kit = ThridPartyProxy::shareKit()) kit->getUserInfo(shareKit_str());
    return;
  }
  if (action != "8") return;
  int from = android() ? shareKit_str() : platform;
  if (from == kQZone) from = kQQ;
  auto record = loginRecord(from, result);
  if (!record) {
    failLogin();
    return;
  }
  Value body = Value::object();
  // The record travels as JSON text inside `uinfo`, not as a nested object.
  body["uinfo"] = platform::core::jsonutil::stringify(*record);
  sendNotification(AppStr::APP_LOGIN_COMMAND, body);
}

void ShareMediator::onShareError(int platform, const std::string& action, const Value& error) {
  authorizing_ = false;
  if (action == "8") {
    failLogin();
    return;
  }
  if (action != "1") return;
  // A failed Wechat authorisation on Android is handled apart, with endLogin() and its own prompt;
  // the other authorisation failures go through failLogin().
  if (!android() || platform != kWechat) {
    failLogin();
    return;
  }
  endLogin();
  // 40029: the code came back used; the platform's app says so itself.
  if (platform::core::jsonutil::stringify(error).find("40029") == std::string::npos)
    AlertViewCommand::popUpPrompts(text("wechat_client_inavailable"), 2000);
}

void ShareMediator::onShareCancel(int /*platform*/, const std::string& action) {
  authorizing_ = false;
  if (action != "1") return;
  endLogin();
  AlertViewCommand::popUpPrompts("登录取消", 1000);
}

// The user can return before the answer arrives, so the flag is held for kActivateHoldMs and then
// dropped even if no answer follows. Without a timer queue it is dropped at once, since no timer
// could clear it later.
void ShareMediator::onActivate() {
  if (!authorizing_) return;
  AlertViewCommand::popUpPrompts("", kActivateHoldMs, AlertIconAssets::loading());
  auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
  if (!timers) {
    authorizing_ = false;
    return;
  }
  std::weak_ptr<ShareMediator> self = std::static_pointer_cast<ShareMediator>(shared_from_this());
  timers->setTimeout(
      kActivateHoldMs,
      [self] {
        if (auto me = self.lock()) me->authorizing_ = false;
      },
      alive_);
}

}  // namespace physics
