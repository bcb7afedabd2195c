#pragma once
// TextInputPassWord: two single-line fields with an underline each and an
// OK button below them, the body of the login and registration panes and of
// the change-password pane. Field 1 holds at most 30 characters of an
// account's alphabet, field 2 at most 16 of any kind; either may be masked
// and carry a show/hide switch. Leaving the stage empties both fields.
// Sizes are in stage units.

#include <functional>
#include <memory>
#include <string>

#include "physics/base/BaseButton.h"
#include "physics/base/BaseSprite.h"
#include "physics/view/component/ShowPasswordToggleButton.h"
#include "platform/display/Image.h"
#include "platform/ui/TextInput.h"

namespace physics {

class TextInputPassWord : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.component::TextInputPassWord";
  static constexpr int kField1MaxChars = 30;
  static constexpr int kField2MaxChars = 16;
  // What field 1 takes: letters, digits and . ` ~ ! @ # $ % ^ & * ( ) _ /
  // (no hyphen, no blank).
  static constexpr const char* kField1Restrict = "A-Za-z0-9.`~!@#$%\\^&*()_/";

  // Prompts of the two fields, the OK button's label, which fields are
  // masked and which carry a show/hide switch.
  static std::shared_ptr<TextInputPassWord> create(const std::string& prompt1, const std::string& prompt2,
                                                   const std::string& okLabel = "确定", bool mask1 = false,
                                                   bool mask2 = false, bool toggle1 = false,
                                                   bool toggle2 = false) {
    return std::shared_ptr<TextInputPassWord>(
        new TextInputPassWord(prompt1, prompt2, okLabel, mask1, mask2, toggle1, toggle2));
  }

  std::shared_ptr<platform::ui::TextInput> textInput1, textInput2;
  // Run with the two fields' texts when OK is pressed (nothing when unset).
  std::function<void(const std::string&, const std::string&)> okButtonTriggered;
  // The block's width, and its height from its top to the OK button's bottom.
  double ww() const { return ww_; }
  double hh() const { return hh_; }

  const std::shared_ptr<BaseButton>& okButton() const { return ok_; }
  // The show/hide switch of field 1 or 2, null when that field has none.
  const std::shared_ptr<ShowPasswordToggleButton>& toggle1() const { return toggle1_; }
  const std::shared_ptr<ShowPasswordToggleButton>& toggle2() const { return toggle2_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TextInputPassWord"; }

 protected:
  TextInputPassWord(const std::string& prompt1, const std::string& prompt2, const std::string& okLabel,
                    bool mask1, bool mask2, bool toggle1, bool toggle2);

 private:
  // One field with its underline at height y, and its switch when asked for.
  std::shared_ptr<platform::ui::TextInput> addField(const std::string& prompt, double y, bool masked,
                                                    bool withToggle,
                                                    std::shared_ptr<ShowPasswordToggleButton>& toggle);

  std::shared_ptr<BaseButton> ok_;
  std::shared_ptr<ShowPasswordToggleButton> toggle1_, toggle2_;
  double ww_ = 0, hh_ = 0;
};

}  // namespace physics
