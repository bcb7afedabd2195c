/*
 * Keeps the header, the shared user record and the login flag in step with the account
 * notifications. Registration restores the stored user and then either asks for an auto-login or
 * announces the stored record as a successful login. Later replies are merged into the shared
 * record and stored before the header is redrawn from it. Failures put up a prompt, and a logout
 * clears the login state, closes the popups and offers the login choice again.
 */
#include "physics/mediator/HeaderMediator.h"

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/media/SoundChannelProxy.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/mediator/UserStore.h"
#include "physics/model/Locale.h"
#include "physics/model/PlatformLogin.h"
#include "physics/model/URLRequestProxy.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::core::Value;

namespace {
// The auto-login's address ends so, whatever the server prefix.
constexpr const char* kAutoLoginPath = "/userapp/userv1/autologin";
// Holds the callback that loginOut runs to empty the bench's records. It lives in the Context
// rather than in the mediator, so it can be set before a header mediator exists. While it is
// unset, logout skips that step.
struct BenchRecords {
  std::function<void()> clear;
};
BenchRecords& benchRecords() { return platform::core::Context::current().instance<BenchRecords>(); }
Value statsBody(const char* command, const std::string& label) {
  Value body = Value::object();
  body["command"] = command;
  body["label"] = label;
  return body;
}
Value idBody(int id) {
  Value body = Value::object();
  body["id"] = id;
  return body;
}
}  // namespace

// A null view is replaced by a new one, which is why the handlers use view_ without testing it.
HeaderMediator::HeaderMediator(std::shared_ptr<HeaderView> view)
    : Mediator(NAME), view_(view ? std::move(view) : HeaderView::create()) {}

void HeaderMediator::setBenchRecordsClearer(std::function<void()> clear) {
  benchRecords().clear = std::move(clear);
}

std::vector<std::string> HeaderMediator::listNotificationInterests() const {
  return {AppStr::LOGIN_SUCCESSFULLY,
          AppStr::REGISTER_SUCCESSFULLY,
          AppStr::GET_USER_DATA_SUCCESSFULLY,
          AppStr::LOGIN_FAILURE,
          AppStr::REGISTER_FAILURE,
          AppStr::REQUEST_IO_ERROR,
          AppStr::NOT_LOGIN_NOTIFICATION,
          AppStr::LOGIN_OUT,
          "CHANGE_HEADER",
          AppStr::DO_SOUND_CHANNEL_COMMAND};
}

// Reads the state from the sound proxy instead of the notification, so the header shows what the
// proxy really holds. Without that proxy the header stays as it is.
void HeaderMediator::showMuteState() {
  auto sound = facade().retrieveProxy<SoundChannelProxy>("soundChannelProxy");
  if (sound && view_) view_->showMuted(sound->mute());
}

void HeaderMediator::onRegister() {
  showMuteState();
  const int stored = UserStore::currentUserId();
  // An id of -1 means no user is stored: the header is drawn logged out, the login choice is asked
  // for and no auto-login is tried.
  if (stored == -1) {
    UserData::setLogin(false);
    view_->changeState(nullptr, false);
    sendNotification(AppStr::SHOW_SELECT_LOGIN_NOTIFICATION);
    return;
  }
  // The id can be known while its record is not found; the shared record then stays as it was and
  // the auto-login still goes ahead.
  auto record = UserStore::getUserData(stored);
  if (record) UserData::setInstance(record);
  // A platform above 0 marks a login made through another service. The bridge learns the platform
  // only where it is registered, but the flag is set either way, because loginOut reads it to
  // decide whether to send LOGIN_OUT_BY_OTHER.
  if (record && record->platform > 0) {
    if (facade().hasMediator(PlatformLogin::BRIDGE)) PlatformLogin::setPlatformId(record->platform);
    AppStr::IS_LOGIN_BY_OTHER() = true;
  }
  if (facade().hasCommand(AppStr::AUTO_LOGIN_COMMAND)) {
    sendNotification(AppStr::AUTO_LOGIN_COMMAND);
    // The hide calls in loginSucceeded, registered and loginOut take this prompt down.
    AlertViewCommand::popUpPrompts(Locale::getInstance().getProperty("loading"), -1,
                                   AlertIconAssets::loading());
    return;
  }
  // Without the account services nothing answers the auto-login: the
  // stored record stands as its first answer would, and no spinner waits.
  sendNotification(AppStr::LOGIN_SUCCESSFULLY,
                   URLRequestProxy::withoutSecrets(UserData::getInstance()->toValue()));
}

// A body may carry a UserData object or a plain value. Both come out as a Value, so the merge has
// one form to read.
Value HeaderMediator::dataOf(const platform::mvc::Notification& note) {
  if (auto record = note.getBody().object<UserData>()) return record->toValue();
  return note.getBody().value();
}

// Overwrites only the fields the data names, so a reply with just a nickname leaves the userid and
// the rest alone. Data that is not an object changes and stores nothing.
void HeaderMediator::mergeUserData(const Value& data) {
  if (!data.isObject()) return;
  auto record = UserData::getInstance();
  for (const std::string& key : data.keys()) UserStore::setField(*record, key, data[key]);
  // Looked up with the userid after the merge: if the data changes it from 5 to 8, the key asked
  // for is that of 8. Moving this above the loop would ask for the previous user's key.
  if (auto key = URLRequestProxy::takeHandedOutKey(record->userid)) record->userkey = std::move(*key);
  // Done before the record is stored, so a guest's localized name is saved as well as shown.
  if (UserStore::isGuest()) record->nickname = Locale::getInstance().getProperty("visitor");
  UserStore::setUserData(record);
}

// Names the login route for the statistics. Several ids share a name, so 22, 23 and 37 all count
// as one route, and a negative id counts as an ordinary login like 0. An unlisted positive id such
// as 12 gives an empty text, and loginSucceeded then sends no statistics.
std::string HeaderMediator::loginLabel(int platform) {
  switch (platform) {
    case 0:
      return "普通";
    case 1:
      return "微博";
    case 6:
    case 24:
      return "QQ";
    case 22:
    case 23:
    case 37:
      return "微信";
    case 10:
      return "Facebook";
    case 11:
      return "Twitter";
    default:
      return platform < 0 ? "普通" : "";
  }
}

void HeaderMediator::loginSucceeded(const Value& data) {
  UserData::setLogin(true);
  AlertViewCommand::hide();
  // The merge comes before the header and the statistics, since both read the shared record it
  // updates.
  mergeUserData(data);
  sendNotification(AppStr::ADD_ALIAS, idBody(data["userid"].toInt()));
  view_->changeState(UserData::getInstance(), true);
  // The sharing bridge exists on the phones only.
  if (facade().hasMediator(PlatformLogin::BRIDGE)) {
    PlatformLogin::hideLoading();
    // Set after the merge, so it wins over a platform named in the reply, and before the label
    // below is chosen from it.
    if (AppStr::IS_LOGIN_BY_OTHER()) UserData::getInstance()->platform = PlatformLogin::platformId();
  }
  const std::string label = loginLabel(UserData::getInstance()->platform);
  if (!label.empty()) sendNotification(AppStr::SEND_STATS, statsBody("login_elec", label));
}

// A new account counts as logged in at once, with no separate login reply needed. The login popup
// is taken down here if it is still on the stage.
void HeaderMediator::registered(const Value& data) {
  UserData::setLogin(true);
  AlertViewCommand::hide();
  if (auto popups = facade().retrieveMediator<PopupViewMediator>(PopupViewMediator::NAME))
    if (auto login = popups->loginPopup(); login && login->stage()) login->removeFromDisplayList();
  mergeUserData(data);
  view_->changeState(UserData::getInstance(), true);
  sendNotification(AppStr::SEND_STATS, statsBody("regist_elec", "邮箱注册"));
}

void HeaderMediator::failed(const std::string& text) {
  AlertViewCommand::popUpPrompts(text, 1000, AlertIconAssets::failureFace());
}

void HeaderMediator::loginOut() {
  // Sent first, while the store still knows the current user; after loginOutCurrentUser the id to
  // remove could no longer be read here.
  sendNotification(AppStr::REMOVE_ALIAS, idBody(UserStore::currentUserId()));
  UserData::setLogin(false);
  AlertViewCommand::hide();
  UserStore::loginOutCurrentUser();
  view_->changeState(nullptr, false);
  for (const auto& popup : ModalLayers::getPopupViewAbstractArray()) popup->removeFromDisplayList();
  if (AppStr::IS_LOGIN_BY_OTHER()) {
    sendNotification(AppStr::LOGIN_OUT_BY_OTHER);
    // Lowered only after the notification, and needed so that a later ordinary login does not take
    // its platform from the bridge.
    AppStr::IS_LOGIN_BY_OTHER() = false;
  }
  if (benchRecords().clear) benchRecords().clear();
  // Must follow the loop that removes the open popups, or the login choice would be removed with
  // them.
  if (auto popups = facade().retrieveMediator<PopupViewMediator>(PopupViewMediator::NAME))
    popups->showSelectLoginPopup();
}

void HeaderMediator::handleNotification(const platform::mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == AppStr::LOGIN_SUCCESSFULLY) {
    loginSucceeded(dataOf(note));
    // Only a login sent with the STORED_PROFILE type marks the header offline; any other
    // successful login takes the mark away.
    view_->showOffline(note.getType() == STORED_PROFILE);
  } else if (name == AppStr::REGISTER_SUCCESSFULLY) {
    registered(dataOf(note));
    confirmOnline();
  } else if (name == AppStr::GET_USER_DATA_SUCCESSFULLY) {
    mergeUserData(dataOf(note));
    view_->changeState(UserData::getInstance(), true);
    confirmOnline();
  } else if (name == AppStr::LOGIN_FAILURE || name == AppStr::REGISTER_FAILURE) {
    const Value& reply = note.getBody().value();
    // A code without a text of its own (or no code) is a reply the program cannot read.
    const std::string text = Locale::getInstance().getErrorCode(reply["errcode"].toInt());
    failed(text.empty() ? Locale::getInstance().getErrorCode(-1) : text);
    // A failed attempt redraws the header as logged out only when nobody is logged in, so a
    // current user stays shown.
    if (!UserData::isLogin()) view_->changeState(nullptr, false);
  } else if (name == AppStr::REQUEST_IO_ERROR) {
    const Value& request = note.getBody().value();
    const std::string url = request["url"].isString() ? request["url"].asString() : std::string();
    const std::string path = kAutoLoginPath;
    // Compares only the end of the address. The path has 25 characters, so an address of 40 is
    // compared from position 15. The size test comes first because the subtraction is unsigned and
    // would wrap for a shorter address.
    if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
      view_->changeState(nullptr, false);
    failed(request["msg"].isString() ? request["msg"].asString() : std::string());
  } else if (name == AppStr::NOT_LOGIN_NOTIFICATION) {
    // The popup opens after a delay while the prompt below appears right away. The callback
    // captures nothing and looks up the bus and the popup mediator when it fires, so it does
    // nothing if that mediator is gone by then. Without a timer queue only the prompt appears.
    if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
      timers->setTimeout(
          kLoginPopupDelayMs,
          [] {
            auto& bus = platform::mvc::Facade::current();
            if (auto popups = bus.retrieveMediator<PopupViewMediator>(PopupViewMediator::NAME))
              popups->showLoginRegister();
          },
          alive_);
    const Value& body = note.getBody().value();
    // A text in the body replaces the standard request to log in; an empty text or another kind of
    // value falls back to it.
    const bool given = body.isString() && !body.asString().empty();
    failed(given ? body.asString() : Locale::getInstance().getProperty("login_first"));
  } else if (name == AppStr::LOGIN_OUT) {
    loginOut();
  } else if (name == "CHANGE_HEADER") {
    view_->changeHeader(note.getBody().value().toInt());
  } else if (name == AppStr::DO_SOUND_CHANNEL_COMMAND && note.getType() == "set_mute") {
    showMuteState();
  }
}

// Takes away the offline mark a stored-profile login may have left, once a registration or
// user-data reply has come in.
void HeaderMediator::confirmOnline() { view_->showOffline(false); }

// Redraws the header only; the login flag and the stored record are left to the caller.
void HeaderMediator::changePersonalViewState(const std::shared_ptr<UserData>& userData, bool isLogin) {
  view_->changeState(userData, isLogin);
}

}  // namespace physics
