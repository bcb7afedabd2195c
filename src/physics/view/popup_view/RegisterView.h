#pragma once
// RegisterView: the registration pane of the login popup, which slides in
// from the right: one account-and-password block at its left edge.

#include <memory>

#include "physics/base/BaseSprite.h"
#include "physics/view/component/TextInputPassWord.h"

namespace physics {

class RegisterView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::RegisterView";
  static std::shared_ptr<RegisterView> create() { return std::shared_ptr<RegisterView>(new RegisterView()); }

  // The registration input: e-mail address, and the masked password with its switch.
  std::shared_ptr<TextInputPassWord> textInputPassWord;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RegisterView"; }

 protected:
  RegisterView();
};

}  // namespace physics
