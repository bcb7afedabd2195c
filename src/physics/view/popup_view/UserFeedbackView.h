#pragma once
// UserFeedbackView: the settings popup's feedback pane: a text of at most
// 100 characters and a submit button that posts it to the account server's
// feedback form (unsigned). The text is trimmed before it is checked and
// sent, so a text of blanks is refused as empty. Sizes are in stage units.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "platform/runtime/HttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace physics {

class UserFeedbackView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::UserFeedbackView";
  static constexpr int kMaxChars = 100;
  static constexpr double kPromptMs = 1000;
  // The request's whole time, ms.
  static constexpr double kTimeoutMs = 15000;

  static std::shared_ptr<UserFeedbackView> create();

  // Posts the text, unless a post is under way (see the class comment).
  void sendReq();
  // True while a post is under way.
  bool hasSend = false;

  // The form fields of a post of `content` (contact, content, platform on
  // Android and iOS, userid while logged in, softid, cat, time).
  static platform::runtime::HttpRequest::Fields formFields(const std::string& content, std::int64_t time);
  // `text` without leading and trailing blanks, tabs and line breaks.
  static std::string trimmed(const std::string& text);

  // Seconds since 1970-01-01 UTC; tests fix it.
  std::function<std::int64_t()> clock;

  const std::shared_ptr<platform::ui::TextInput>& textInput() const { return input_; }
  const std::shared_ptr<platform::ui::Button>& submitButton() const { return submit_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "UserFeedbackView"; }

 private:
  UserFeedbackView() = default;
  void init();

  std::shared_ptr<BaseScale9Image> bg_;
  std::shared_ptr<platform::ui::TextInput> input_;
  std::shared_ptr<platform::ui::Button> submit_;
};

}  // namespace physics
