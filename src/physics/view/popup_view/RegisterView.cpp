/*
 * Fills the pane with a single account-and-password block, made and added in the constructor, so
 * it exists once create() returns.
 */
#include "physics/view/popup_view/RegisterView.h"

namespace physics {

RegisterView::RegisterView() {
  textInputPassWord = TextInputPassWord::create(getLocaleString("please_enter_your_email"),
                                                getLocaleString("please_enter_your_password"),
                                                getLocaleString("ok"), false, true, false, true);
  addChild(textInputPassWord);
}

}  // namespace physics
