/*
 * Builds a pane with a multiline input and a submit button, and posts the typed text as a web
 * form. A press on submit runs sendReq(), which trims the input, refuses it with a prompt when
 * nothing is left or no server prefix is set, and otherwise hands the fields from formFields() to
 * a TURLLoader. The flag hasSend ties the steps together: it is raised just before the post and
 * lowered by whichever of the two loader listeners runs. The listeners hold the pane weakly, so a
 * reply that comes after the pane is gone changes nothing.
 */
#include "physics/view/popup_view/UserFeedbackView.h"

#include <chrono>

#include "physics/data/UrlPathStr.h"
#include "physics/data/UserData.h"
#include "physics/data/VersionData.h"
#include "physics/manager/TextureStr.h"
#include "physics/utils/OS.h"
#include "physics/utils/TURLLoader.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/core/JsonUtil.h"
#include "platform/ui/Skins.h"

namespace physics {

namespace {
constexpr double kBgHeight = 300;
constexpr double kInputWidth = 800, kInputHeight = 250;
constexpr double kTextSize = 25;
constexpr double kSubmitBelow = 50;
constexpr double kLabelSize = 30;
constexpr std::size_t kMaxReplyBytes = 64 * 1024;
}  // namespace

// Construction takes two steps because init() calls shared_from_this(), which works only once a
// shared_ptr owns the object.
std::shared_ptr<UserFeedbackView> UserFeedbackView::create() {
  auto view = std::shared_ptr<UserFeedbackView>(new UserFeedbackView());
  view->init();
  return view;
}

void UserFeedbackView::init() {
  const double width = PopupViewAbstract::BUTTON_WIDTH;
  bg_ = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "text_input"));
  bg_->setWidth(width);
  bg_->setHeight(kBgHeight);
  addChild(bg_);

  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(kInputWidth, kInputHeight, 0xFFFFFF, 0);
  p.size = kTextSize;
  p.color = 0x333333;
  p.multiline = true;
  p.maxChars = kMaxChars;
  p.prompt = getLocaleString("feedback_prompt");
  input_ = platform::ui::TextInput::create(p);
  input_->setSize(kInputWidth, kInputHeight);
  // Centres the input on the background; vertically that leaves (300 - 250) / 2 = 25 units above
  // and below.
  input_->setX((width - kInputWidth) / 2);
  input_->setY((kBgHeight - kInputHeight) / 2);
  addChild(input_);
  // A focused empty input starts with two blanks, the caret after the first.
  std::weak_ptr<platform::ui::TextInput> weak = input_;
  input_->addEventListener(platform::ui::TextInput::FOCUS_IN, [weak](platform::display::Event&) {
    auto field = weak.lock();
    if (!field || !field->text().empty()) return;
    // sendReq() trims these blanks off again, so a field that was focused but never typed in still
    // counts as empty.
    field->setText("  ");
    field->selectRange(1, 1);
  });

  platform::ui::ButtonParams b;
  b.defaultSkin = platform::ui::Skins::object(nullptr);
  b.size = kLabelSize;
  b.color = 0xFFFFFF;
  submit_ = platform::ui::Button::create(b);
  // The up and down skins get the same size, so the button keeps its bounds while it is pressed.
  for (const char* name : {"alert_button_up", "alert_button_down"}) {
    auto skin = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
    skin->setWidth(width);
    skin->setHeight(PopupViewAbstract::BUTTON_HEIGHT);
    if (std::string(name) == "alert_button_up")
      submit_->setDefaultSkin(skin);
    else
      submit_->setDownSkin(skin);
  }
  submit_->setLabel(getLocaleString("submit"));
  submit_->setY(kBgHeight + kSubmitBelow);
  addChild(submit_);
  std::weak_ptr<UserFeedbackView> self = std::static_pointer_cast<UserFeedbackView>(shared_from_this());
  submit_->addEventListener(platform::display::Event::TRIGGERED, [self](platform::display::Event&) {
    if (auto view = self.lock()) view->sendReq();
  });
}

// For "  hi \n" the first kept character is at 2 and the last at 3, so substr(2, 3 - 2 + 1) gives
// "hi". Once the all-blank case has returned, the search from the end must find something.
std::string UserFeedbackView::trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const auto begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// The platform field is left out on any other system, and userid is left out for a guest. The
// fields softid and cat carry the same value.
platform::runtime::HttpRequest::Fields UserFeedbackView::formFields(const std::string& content,
                                                                    std::int64_t time) {
  platform::runtime::HttpRequest::Fields fields = {{"contact", ""}, {"content", content}};
  if (OS::osType() == OS::ANDROID) fields.emplace_back("platform", "android");
  if (OS::osType() == OS::IOS) fields.emplace_back("platform", "ios");
  if (UserData::isLogin()) fields.emplace_back("userid", std::to_string(UserData::getInstance()->userid));
  fields.emplace_back("softid", VersionData::getInstance().cateid());
  fields.emplace_back("cat", VersionData::getInstance().cateid());
  // The cast keeps the low 32 bits of the seconds, so the field is an unsigned number below 2^32.
  fields.emplace_back("time", std::to_string(std::uint32_t(time)));
  return fields;
}

void UserFeedbackView::sendReq() {
  // A press during a running post is dropped without a prompt; the next one counts after a
  // listener has cleared the flag.
  if (hasSend) return;
  const std::string content = trimmed(input_->text());
  if (content.empty()) {
    AlertViewCommand::popUpPrompts(getLocaleString("content_is_empty"), kPromptMs, AlertIconAssets::failureFace());
    return;
  }
  const std::string& url = UrlPathStr::getInstance().SEND_FEED_BACK_URL;
  if (UrlPathStr::getInstance().prefix.empty()) {
    // No account server is set: there is nowhere to send it.
    AlertViewCommand::popUpPrompts(getLocaleString("connect_error"), kPromptMs, AlertIconAssets::failureFace());
    return;
  }
  // Raised only after both refusals above, since they start no loader whose listeners could lower
  // it again.
  hasSend = true;
  using namespace std::chrono;
  const std::int64_t time =
      clock ? clock() : duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  auto request = platform::runtime::HttpRequest::postForm(url, formFields(content, time));
  request.maxBytes = kMaxReplyBytes;
  request.timeoutMs = kTimeoutMs;
  auto loader = TURLLoader::create();
  loader->load(std::move(request));
  AlertViewCommand::popUpPrompts(getLocaleString("sending"), kPromptMs, AlertIconAssets::loading());
  std::weak_ptr<UserFeedbackView> self = std::static_pointer_cast<UserFeedbackView>(shared_from_this());
  loader->addEventListener(TURLLoader::COMPLETE, [self](TURLLoader& target) {
    // Each outcome takes the other's listener off, so one post is answered by one prompt.
    target.removeEventListener(TURLLoader::IO_ERROR);
    auto view = self.lock();
    if (!view) return;
    // Cleared before the reply is judged, so a refused post can be tried again. The input keeps
    // its text on success as well as on failure.
    view->hasSend = false;
    auto reply = platform::core::jsonutil::parseValue(target.data);
    // Success needs a JSON object whose errcode is the number 0. A reply that does not parse,
    // lacks the field or holds it as a string such as "0" counts as failed.
    const bool ok = reply && reply->isObject() && (*reply)["errcode"].isNumber() &&
                    (*reply)["errcode"].toNumber() == 0;
    if (ok)
      AlertViewCommand::popUpPrompts(view->getLocaleString("sending_succeed"), kPromptMs);
    else
      AlertViewCommand::popUpPrompts(view->getLocaleString("sending_failed"), kPromptMs,
                                     AlertIconAssets::failureFace());
  });
  loader->addEventListener(TURLLoader::IO_ERROR, [self](TURLLoader& target) {
    target.removeEventListener(TURLLoader::COMPLETE);
    auto view = self.lock();
    if (!view) return;
    view->hasSend = false;
    AlertViewCommand::popUpPrompts(view->getLocaleString("sending_failed"), kPromptMs,
                                   AlertIconAssets::failureFace());
  });
}

}  // namespace physics
