/*
 * Lays out the save form in the scrolling body and turns what it holds into one save notification.
 * The parts are built once and placed from the rule and the description box; the picture and its
 * frame follow with the first non-empty pixels. Joining the stage renews the day shown and hands
 * the form to listeners through its interface. The pixels of the latest picture are kept beside
 * the texture made from them, because the save sends the pixels. placeDate() has to run after the
 * frame changes its size or visibility.
 */
#include "physics/view/popup_view/MyExperimentCreatePopup.h"

#include <algorithm>

#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/utils/StageBitmapData.h"
#include "physics/view/popup_view/ExperimentView.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Skins.h"
#include "platform/ui/Utf8.h"

namespace physics {

using platform::core::Value;
using platform::display::Event;
using platform::ui::TextInput;

namespace {
constexpr double kRuleBelowTitleBar = 100;  // the rule under the title input
constexpr double kTitleInputHeight = 70;
constexpr double kTitleTextSize = 30;
// The note that the title is at its longest: small, dark grey on the form.
constexpr double kTitleFullHeight = 30, kTitleFullSize = 22;
constexpr std::uint32_t kTitleFullColour = 0x5A5A5A;
constexpr double kContextTextSize = 25;
constexpr double kContextBoxHeight = 270;
constexpr double kGap = 40;          // between the rule, the description box and the picture
constexpr double kFrameMargin = 20;  // the frame is this much larger than the picture each way
constexpr double kDateBesideFrame = 20;
constexpr double kDateSize = 25;
constexpr double kDateHeight = 40;
constexpr std::uint32_t kTextColor = 0x2E4A62;
constexpr std::uint32_t kGrey = 0x9A9A9A;

// The day as the form shows it: YYYY-M-D, whatever the language.
std::string todayText() { return ExperimentData::today(Locale::ZH_CN); }

// Keeps the digits in their order, so a YYYY-M-D day loses its hyphens and gets no zero padding. A
// text without digits gives an empty string.
std::string digitsOf(const std::string& date) {
  std::string out;
  std::copy_if(date.begin(), date.end(), std::back_inserter(out),
               [](char c) { return c >= '0' && c <= '9'; });
  return out;
}

// Settings shared by both inputs. The prompt takes the same size as the text, so the first typed
// character does not change the size of the line.
platform::ui::TextInputParams inputParams(double width, double height, double size, int maxChars,
                                          const std::string& prompt, bool multiline) {
  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(width, height, 0xFFFFFF, 0);
  p.font = "Verdana";
  p.size = size;
  p.promptSize = size;
  p.color = kTextColor;
  p.promptColor = kGrey;
  p.align = "left";
  p.prompt = prompt;
  p.maxChars = maxChars;
  p.multiline = multiline;
  return p;
}
}  // namespace

// The second callback gets the popup as its base type; the cast finds the form again, and a popup
// of another class is left alone.
void MyExperimentCreatePopup::registerPopupClass() {
  PopupViewMediator::setPopupClass(
      PopupViewMediator::Kind::MyExperimentCreate,
      [] { return std::static_pointer_cast<PopupViewAbstract>(create()); },
      [](PopupViewAbstract& popup) {
        if (auto* form = dynamic_cast<MyExperimentCreatePopup*>(&popup)) form->cameraButtonTriggered();
      });
}

// The base build runs first, because everything below uses the inherited body container and
// buttons.
void MyExperimentCreatePopup::build() {
  PopupViewAbstract::build();
  buildDate_ = todayText();
  setTitleTextFieldText(getLocaleString("save_experiment"));
  setLeftButtonLabel(getLocaleString("save"));
  setRightButtonLabel(getLocaleString("close"));
  // Captures plain this: the popup holds the callback itself, so a shared pointer here would keep
  // the popup alive through its own member.
  leftButtonTriggeredCallback = [this] { saveButtonTriggered(); };

  auto& content = *bodyScrollContainer->content();
  auto rule = getImage(TextureStr::TEXTURE_ATLAS1, "line");
  const double width = rule->width();
  const double left = (bodyScrollContainer->width() - width) / 2;
  // Measured from the popup's top, then moved into the body's coordinates by taking off the
  // container's y. If the body starts right at the title bar's lower edge, the result is 100.
  const double ruleY = titleBgHeight + kRuleBelowTitleBar - bodyScrollContainer->y();
  rule->setX(left);
  rule->setY(ruleY);
  rule->setTouchable(false);
  content.addChild(rule);

  titleInputText =
      TextInput::create(inputParams(width, kTitleInputHeight, kTitleTextSize, kTitleMaxChars,
                                    getLocaleString("please_enter_the_title_of_the_experiment"), false));
  titleInputText->setSize(width, kTitleInputHeight);
  titleInputText->setX(left);
  // The input stands on the rule: its lower edge is at ruleY.
  titleInputText->setY(ruleY - kTitleInputHeight);
  content.addChild(titleInputText);
  // Said beside the rule once the title is as long as it can be, so that a
  // longer title typed or pasted is not cut without a word.
  titleFull_ = platform::display::TextField::create(width, kTitleFullHeight,
                                                    getLocaleString("title_max_chars"));
  titleFull_->setFontSize(kTitleFullSize);
  titleFull_->setColor(kTitleFullColour);
  titleFull_->setHAlign("right");
  titleFull_->setVAlign("top");
  titleFull_->setTouchable(false);
  titleFull_->setX(left);
  titleFull_->setY(ruleY + 4);
  titleFull_->setVisible(false);
  content.addChild(titleFull_);
  titleInputText->addEventListener(Event::CHANGE, [this](Event&) {
    // Counts characters, not bytes: seven Chinese characters take 21 bytes in UTF-8 but are far
    // from the limit of 20.
    titleFull_->setVisible(int(platform::ui::utf8::length(titleInputText->text())) >= kTitleMaxChars);
  });

  const double boxY = ruleY + rule->height() + kGap;
  auto box = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "text_input"));
  box->setWidth(width);
  box->setHeight(kContextBoxHeight);
  box->setX(left);
  box->setY(boxY);
  box->setTouchable(false);
  // Kept as the anchor from which showPicture() and placeDate() work out their positions.
  contextBox_ = box;
  // Added before the input so that the text is drawn over the box.
  content.addChild(box);

  contextInputText =
      TextInput::create(inputParams(width, kContextBoxHeight, kContextTextSize, kContextMaxChars,
                                    getLocaleString("input_description"), true));
  contextInputText->setSize(width, kContextBoxHeight);
  contextInputText->setX(left);
  contextInputText->setY(boxY);
  content.addChild(contextInputText);
  // An empty description gets two blanks on focus, the caret between them.
  contextInputText->addEventListener(TextInput::FOCUS_IN, [this](Event&) {
    if (!contextInputText->text().empty()) return;
    contextInputText->setText("  ");
    contextInputText->selectRange(1, 1);
    // Set after setText(): the CHANGE handler below clears the flag, so a CHANGE fired by that
    // call must come first.
    caretBetweenBlanks_ = true;
  });
  contextInputText->addEventListener(TextInput::FOCUS_OUT, [this](Event&) { caretBetweenBlanks_ = false; });
  contextInputText->addEventListener(Event::CHANGE, [this](Event&) { caretBetweenBlanks_ = false; });
  // Heard after the input's own handler, which puts the caret where the tap was.
  contextInputText->addEventListener(platform::display::TouchEvent::TOUCH, [this](Event& e) {
    auto* touch = dynamic_cast<platform::display::TouchEvent*>(&e);
    if (!caretBetweenBlanks_ || !touch ||
        !touch->getTouch(*contextInputText, platform::display::TouchPhase::Ended))
      return;
    // Cleared at the first finished touch, so later taps may move the caret freely.
    caretBetweenBlanks_ = false;
    // The blanks are checked again, as the caret position 1 is meant for that text alone.
    if (contextInputText->text() == "  ") contextInputText->selectRange(1, 1);
  });

  date_ = platform::display::TextField::create(width / 2, kDateHeight, buildDate_);
  date_->setFontName("Verdana");
  date_->setFontSize(kDateSize);
  date_->setColor(kGrey);
  date_->setHAlign("left");
  date_->setVAlign("bottom");
  date_->setTouchable(false);
  content.addChild(date_);
  // Needs contextBox_ and date_, so it comes after both are made. There is no frame yet, and the
  // date goes below the box.
  placeDate();

  addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) {
    // Reacts to the popup's own arrival and ignores an event whose target is another object.
    if (e.target() != this) return;
    // The day shown is the day of this showing.
    date_->setText(todayText());
    // The body carries the interface pointer, so a listener can fill in the title and the
    // description without knowing the popup class.
    std::shared_ptr<IExperimentCreateForm> form =
        std::static_pointer_cast<MyExperimentCreatePopup>(shared_from_this());
    platform::mvc::Facade::current().sendNotification(AppStr::EXPERIMENT_CREATE_POPUP_ADDED_TO_STAGE,
                                                      platform::core::Body(form));
  });
}

// With a visible frame the date stands to its right, lower edges level: a frame at x 50, y 500 and
// 220 by 140 in size puts a date 40 high at x 290, y 600. Otherwise it takes the frame's place
// under the box.
void MyExperimentCreatePopup::placeDate() {
  const double belowBox = contextBox_->y() + contextBox_->height() + kGap;
  if (frame_ && frame_->visible()) {
    date_->setX(frame_->x() + frame_->width() + kDateBesideFrame);
    date_->setY(frame_->y() + frame_->height() - date_->height());
  } else {
    date_->setX(contextBox_->x());
    date_->setY(belowBox);
  }
}

void MyExperimentCreatePopup::cameraButtonTriggered() {
  // At scale 0.15 a stage 1000 wide gives a picture 150 wide.
  showPicture(StageBitmapData::getStageBitmapData(kPictureScale));
}

void MyExperimentCreatePopup::showPicture(platform::render::Pixels pixels) {
  if (pixels.empty()) {
    // No stage to draw: this save has no picture rather than an old one.
    pixels_ = {};
    if (frame_) frame_->setVisible(false);
    if (picture_) picture_->setVisible(false);
    // Runs after the frame is hidden, which sends the date back under the box.
    placeDate();
    return;
  }
  // A copy for the save; it must be taken before the pixels are moved into the texture below.
  pixels_ = pixels;
  auto old = pictureTexture_;
  pictureTexture_ = platform::display::Texture::fromPixels(std::move(pixels));
  // The first picture makes the frame and the image; later ones reuse them with a new texture. The
  // frame is added first so that it lies behind the picture.
  if (!picture_) {
    auto& content = *bodyScrollContainer->content();
    frame_ = platform::display::Quad::create(1, 1, 0xFFFFFF);
    frame_->setAlpha(0.5);
    frame_->setTouchable(false);
    frame_->setX(contextBox_->x());
    frame_->setY(contextBox_->y() + contextBox_->height() + kGap);
    content.addChild(frame_);
    picture_ = platform::display::Image::create(pictureTexture_);
    picture_->setTouchable(false);
    content.addChild(picture_);
  } else {
    picture_->setTexture(pictureTexture_);
  }
  // The old texture goes only now, when the image no longer draws from it.
  if (old) old->dispose();
  // The image takes the new texture's size first, because the frame is measured from it: a picture
  // of 200 by 120 gets a frame of 220 by 140 and sits 10 in from its left and top edges.
  picture_->readjustSize();
  frame_->setWidth(picture_->width() + kFrameMargin);
  frame_->setHeight(picture_->height() + kFrameMargin);
  picture_->setX(frame_->x() + kFrameMargin / 2);
  picture_->setY(frame_->y() + kFrameMargin / 2);
  frame_->setVisible(true);
  picture_->setVisible(true);
  // Reads the frame's size and visibility, so both are set before it.
  placeDate();
  bodyScrollContainer->invalidate();
}

// The press is reported before the login check, so it counts even when nothing is saved. Without a
// login the method returns before it touches the form.
void MyExperimentCreatePopup::saveButtonTriggered() {
  auto& bus = platform::mvc::Facade::current();
  Value stats = Value::object();
  stats["command"] = "btnclick_elec2";
  stats["label"] = "保存_btn";
  bus.sendNotification(AppStr::SEND_STATS, stats);
  if (!UserData::isLogin()) {
    // The header asks for a login; the form keeps what was typed.
    bus.sendNotification(AppStr::NOT_LOGIN_NOTIFICATION);
    return;
  }
  Value body = Value::object();
  body["dateString"] = date_->text();
  // The three picture fields go together or not at all; a save without a picture has none of them.
  if (!pixels_.empty()) {
    body["bitmapDataByteArray"] = Value::bytes(ExperimentView::argbOfPixels(pixels_));
    body["bitmapWidth"] = pixels_.width;
    body["bitmapHeight"] = pixels_.height;
  }
  const std::string& title = titleInputText->text();
  // An empty title becomes the word for unnamed followed by the digits of the build day.
  body["titleString"] = title.empty() ? getLocaleString("unnamed") + digitsOf(buildDate_) : title;
  const std::string& context = contextInputText->text();
  body["contentString"] = context.empty() ? getLocaleString("warm_prompt") : context;
  bus.sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, body);

  // The save has been sent by now with its own values, so the form can leave the stage and be
  // emptied.
  removeFromDisplayList();
  titleInputText->setText("");
  contextInputText->setText("");
  date_->setText("");
}

}  // namespace physics
