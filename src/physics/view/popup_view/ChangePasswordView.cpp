/*
 * Connects the two password fields to the change command. The OK callback leads to submit(), which
 * either shows a prompt and keeps the request back, or sends both passwords as one notification;
 * nothing here handles the outcome.
 */
#include "physics/view/popup_view/ChangePasswordView.h"

#include "physics/data/AppStr.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "platform/mvc/Facade.h"

namespace physics {

std::shared_ptr<ChangePasswordView> ChangePasswordView::create() {
  auto view = std::shared_ptr<ChangePasswordView>(new ChangePasswordView());
  view->init();
  return view;
}

void ChangePasswordView::init() {
  input_ = TextInputPassWord::create(getLocaleString("old_password"), getLocaleString("new_password"),
                                     getLocaleString("submit"), true, true, true, true);
  // The old password is what the user chose once, under any rule: no filter.
  input_->textInput1->setRestrict("");
  addChild(input_);
  // The view owns the input and the input holds the callback, so a strong pointer would form a
  // cycle.
  std::weak_ptr<ChangePasswordView> self = std::static_pointer_cast<ChangePasswordView>(shared_from_this());
  input_->okButtonTriggered = [self](const std::string& oldpassword, const std::string& newpassword) {
    if (auto view = self.lock()) view->submit(oldpassword, newpassword);
  };
}

void ChangePasswordView::submit(const std::string& oldpassword, const std::string& newpassword) {
  // An empty string means the new password is acceptable; otherwise it is the text to show. The
  // old password is not checked here.
  if (const std::string wrong = LoginPopup::checkPassword(newpassword); !wrong.empty()) {
    AlertViewCommand::popUpPrompts(wrong, kPromptMs, AlertIconAssets::failureFace());
    return;
  }
  platform::core::Value body = platform::core::Value::object();
  body["oldpassword"] = oldpassword;
  body["newpassword"] = newpassword;
  platform::mvc::Facade::current().sendNotification(AppStr::CHANGE_PASSWORD_COMMAND, body);
}

}  // namespace physics
