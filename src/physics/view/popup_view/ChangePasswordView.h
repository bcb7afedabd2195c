#pragma once
// ChangePasswordView: the settings popup's password pane: the old password
// (any characters: it is whatever the user once chose) and the new one, both
// masked with a show/hide switch. OK sends the change only when the new
// password passes the check registration makes; otherwise it prompts what
// is wrong. Passwords are never logged.

#include <memory>

#include "physics/base/BaseSprite.h"
#include "physics/view/component/TextInputPassWord.h"

namespace physics {

class ChangePasswordView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::ChangePasswordView";
  static constexpr double kPromptMs = 1000;

  static std::shared_ptr<ChangePasswordView> create();

  const std::shared_ptr<TextInputPassWord>& textInputPassWord() const { return input_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ChangePasswordView"; }

 private:
  ChangePasswordView() = default;
  void init();
  void submit(const std::string& oldpassword, const std::string& newpassword);

  std::shared_ptr<TextInputPassWord> input_;
};

}  // namespace physics
