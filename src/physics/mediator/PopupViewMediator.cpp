/*
 * Turns notifications into popups on the stage and usage reports. A static table per Context holds
 * the factories and refresh steps that setPopupClass files, while each mediator keeps the popups
 * it has made in its own slots. Opening goes from handleNotification through open to popup, which
 * fills the slot on first use. A kind must therefore be registered before its notification
 * arrives, or the request is logged and nothing opens.
 */
#include "physics/mediator/PopupViewMediator.h"

#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/UserStore.h"
#include "physics/view/popup_view/ISettingPopup.h"
#include "platform/core/Context.h"

namespace physics {

namespace {
// Both arrays are indexed by the number of a Kind, as are popups_ and the list in kindName, so a
// new kind has to be added to all of them in enum order.
struct PopupClasses {
  std::array<PopupViewMediator::Factory, 5> factories;
  std::array<PopupViewMediator::Refresh, 5> refreshes;
};
PopupClasses& classes() { return platform::core::Context::current().instance<PopupClasses>(); }
const char* kindName(PopupViewMediator::Kind kind) {
  static const char* const names[] = {"LoginPopup", "PersonalCenterPopup", "SettingPopup",
                                      "MyExperimentPopup", "MyExperimentCreatePopup"};
  return names[int(kind)];
}
}  // namespace

void PopupViewMediator::setPopupClass(Kind kind, Factory factory, Refresh refresh) {
  classes().factories[int(kind)] = std::move(factory);
  classes().refreshes[int(kind)] = std::move(refresh);
}

std::vector<std::string> PopupViewMediator::listNotificationInterests() const {
  return {AppStr::SHOW_LOGIN_PANEL_NOTIFICATION, AppStr::SET_BUTTON_CLICK_COMMAND, NOTES_BUTTON,
          LOCAL_EXPERIMENT_FILE_BUTTON, AppStr::SHOW_SELECT_LOGIN_NOTIFICATION};
}

std::shared_ptr<PopupViewAbstract> PopupViewMediator::popup(Kind kind) {
  // The slot is taken by reference, so storing the factory's result fills popups_. While no
  // factory is known the slot stays null, and a class registered later is still picked up by the
  // next call.
  auto& slot = popups_[int(kind)];
  if (!slot) {
    auto& factory = classes().factories[int(kind)];
    if (!factory) {
      Printer::print("popup", std::string(kindName(kind)) + " has no popup class: nothing opens");
      return nullptr;
    }
    slot = factory();
  }
  return slot;
}

std::shared_ptr<PopupViewAbstract> PopupViewMediator::open(Kind kind) {
  auto shown = popup(kind);
  if (!shown) return nullptr;
  // A popup that already has a parent is on the stage and skips the refresh, so asking for it
  // again does not reset what the user is doing in it.
  if (!shown->parent()) {
    auto& refresh = classes().refreshes[int(kind)];
    if (refresh)
      refresh(*shown);
    else
      shown->knockDoor();
  }
  shown->addToDisplayList();
  return shown;
}

void PopupViewMediator::sendStats(const char* command, const char* label) {
  platform::core::Value body = platform::core::Value::object();
  body["command"] = command;
  body["label"] = label;
  sendNotification(AppStr::SEND_STATS, body);
}

void PopupViewMediator::showLoginRegister() { open(Kind::Login); }

void PopupViewMediator::showSelectLoginPopup() { sendNotification(AppStr::QUICK_LOGIN_COMMAND); }

void PopupViewMediator::handleNotification(const platform::mvc::Notification& note) {
  const std::string& name = note.getName();
  if (name == AppStr::SHOW_LOGIN_PANEL_NOTIFICATION) {
    const auto& body = note.getBody();
    // Only a boolean true in the body forces the login popup. A missing body or one of another
    // type counts as not forced, and a logged-in user who is not a guest then gets the personal
    // centre.
    const bool forced = body.hasValue() && body.value().isBool() && body.value().toBool();
    if (!UserData::isLogin() || UserStore::isGuest() || forced)
      showLoginRegister();
    else
      open(Kind::PersonalCenter);
    sendStats("btnclick_elec1", "头像按钮");
  } else if (name == AppStr::SET_BUTTON_CLICK_COMMAND) {
    // The popup is fetched before open so that its buttons are right before it reaches the stage.
    // Without a settings class this block is skipped, but the click is still reported below.
    if (auto settings = popup(Kind::Setting)) {
      // Set on every opening, also when the popup is shown already.
      if (auto* buttons = dynamic_cast<ISettingPopup*>(settings.get())) {
        // A guest has no password to change and no account to leave, so both buttons are hidden
        // for one.
        const bool account = !UserStore::isGuest();
        for (const auto& button : {buttons->changePasswordButton(), buttons->logOutButton()})
          if (button) button->setVisible(account);
      }
      open(Kind::Setting);
    }
    sendStats("btnclick_elec1", UserData::isLogin() ? "设置_已登录" : "设置_未登录");
  } else if (name == NOTES_BUTTON) {
    open(Kind::MyExperimentCreate);
    sendStats("btnclick_elec2", "保存");
  } else if (name == LOCAL_EXPERIMENT_FILE_BUTTON) {
    open(Kind::MyExperiment);
    sendStats("btnclick_elec2", "我的实验");
  } else if (name == AppStr::SHOW_SELECT_LOGIN_NOTIFICATION) {
    showSelectLoginPopup();
  }
}

}  // namespace physics
