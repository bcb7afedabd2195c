/*
 * Runs a two-page panel that picks, edits, repairs and deletes the bound apparatus. Page 1 holds
 * the buttons and the preset stepper, page 2 the number inputs; both lie on one strip that edit(),
 * ok() and cancel() slide behind a clipped window. A preset picked in the stepper and values
 * confirmed with ok() meet in putInForce(), which writes them to the shell, announces the change
 * and refreshes the display. The shell is held weakly and must be bound before values can be
 * changed. While on a stage, the panel also watches for touches outside itself and schedules one
 * damage check.
 */
#include "physics/view/property/PropertySet.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "physics/base/BaseScale9Image.h"
#include "physics/base/QxLabel.h"
#include "physics/data/AppStr.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/interfaces/INumericalApparatus.h"
#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "physics/media/QXSound.h"
#include "physics/media/SoundStr.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/view/property/StringicStepper.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Utf8.h"

namespace physics {

using platform::core::Value;
using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Sprite;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
namespace utf8 = platform::ui::utf8;

namespace {

// Layout of the panel, in its own units. The background is 460 × 228: a
// button row 64 high over a body that reaches down to 190, and the tip
// below. Page contents are placed in strip units (page 2 starts at 376);
// each page's middle stands under the panel's middle.
constexpr double kPageMiddle = PropertySet::kPivotX - PropertySet::kWindowX;
constexpr double kRowHeight = 64, kBodyBottom = 190;
// The background's drawn height, for laying out while its picture is missing.
constexpr double kDrawnBgHeight = 228;
// Buttons 120 wide at a step of 125 stand 5 units apart.
constexpr double kTextButtonW = 120, kTextButtonH = 56, kTextButtonStep = 125;
constexpr unsigned kTextButtonSize = 32;
constexpr std::uint32_t kDeleteColor = 0xFF6B5E, kTextColor = 0xFFFFFF;
constexpr double kArrowGap = 10;
// The stepper's middle stands this far from the body's middle, away from its dots.
constexpr double kStepperShift = 8;
// One wide input with its unit takes 200 + 6 + 44 = 250 units; two narrow ones take 2 × (110 + 6 +
// 36) + 20 = 324.
constexpr double kInputH = 56, kWideInputW = 200, kNarrowInputW = 110;
constexpr double kUnitGap = 6, kWideUnitW = 44, kNarrowUnitW = 36, kInputGroupGap = 20;
constexpr unsigned kUnitSize = 34;

// A text that takes touches over a comfortable box around it.
std::shared_ptr<Sprite> textButton(const std::string& text, std::uint32_t color) {
  auto button = Sprite::create();
  auto box = platform::display::Quad::create(kTextButtonW, kTextButtonH, 0xFFFFFF);
  // Transparent, so only the text is seen while the box still gives the button its size.
  box->setAlpha(0);
  button->addChild(box);
  auto label = QxLabel::create();
  label->setSize(kTextButtonSize);
  label->setColor(color);
  label->setAlign("center");
  label->setWidth(kTextButtonW);
  label->setText(text);
  label->setY((kTextButtonH - label->height()) / 2);
  button->addChild(label);
  // With the pivot in the centre, layoutRows() can place a button by its middle.
  button->setPivotX(kTextButtonW / 2);
  button->setPivotY(kTextButtonH / 2);
  return button;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isNumberChar(char32_t c) { return isDigit(c) || c == U'.'; }
bool isAlnum(char32_t c) { return isDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// A letter in a unit's place: neither a digit nor "+".
bool isUnit(char32_t c) { return !isDigit(c) && c != U'+'; }

// A half-open range of characters in a decoded label: `end` is one past the last.
struct Field {
  std::size_t begin = 0, end = 0;
};

// The number that ends at `end` in `s` ("12", "0.5", "1e-7", "-3"), if any.
std::optional<Field> numberBefore(const std::u32string& s, std::size_t end) {
  if (end > s.size()) return std::nullopt;
  std::size_t i = end;
  auto runBack = [&] {
    while (i > 0 && isNumberChar(s[i - 1])) --i;
  };
  // Steps back over digits and points first; in "1e-7" this stops after the "7", and the exponent
  // cases below go on from there.
  runBack();
  if (i == end) return std::nullopt;
  // An exponent: the mantissa stands before "e", "e+" or "e-".
  if (i >= 2 && (s[i - 1] == U'e' || s[i - 1] == U'E') && isNumberChar(s[i - 2])) {
    // In "2e5" this skips the "e" and then takes in the mantissa "2".
    --i;
    runBack();
  } else if (i >= 3 && (s[i - 1] == U'+' || s[i - 1] == U'-') && (s[i - 2] == U'e' || s[i - 2] == U'E') &&
             isNumberChar(s[i - 3])) {
    // In "1e-7" the index drops from 3 to 1, past "e-", and the second run back reaches the "1" at
    // 0.
    i -= 2;
    runBack();
  }
  // A minus counts as a sign only at the start of the text or after something that is not a letter
  // or digit: "-3" keeps it, while "A-3" yields just "3".
  if (i > 0 && s[i - 1] == U'-' && (i == 1 || !isAlnum(s[i - 2]))) --i;
  // A run of points alone is not a number.
  bool digit = false;
  for (std::size_t k = i; k < end; ++k) digit = digit || isDigit(s[k]);
  if (!digit) return std::nullopt;
  return Field{i, end};
}

// The last number of `s`, if any.
std::optional<Field> lastNumber(const std::u32string& s) {
  // The search ends at the last digit, so a point or letter after it stays outside the range.
  for (std::size_t k = s.size(); k > 0; --k)
    if (isDigit(s[k - 1])) return numberBefore(s, k);
  return std::nullopt;
}

// The first number of `s`, if any.
std::optional<Field> firstNumber(const std::u32string& s) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (!isDigit(s[k])) continue;
    std::size_t end = k;
    while (end < s.size() && isNumberChar(s[end])) ++end;
    // The forward scan finds only the end; numberBefore() then adds a leading minus, so "-3,4"
    // gives the range of "-3".
    return numberBefore(s, end);
  }
  return std::nullopt;
}

std::u32string replaced(const std::u32string& s, Field f, const std::u32string& with) {
  return s.substr(0, f.begin) + with + s.substr(f.end);
}

// Goes through Value just as showValues() does, so a number reads the same in a label as in an
// input.
std::u32string numberText(const Value& v) { return utf8::decode(Value(v.toNumber()).toString()); }

}  // namespace

std::shared_ptr<PropertySet> PropertySet::create() {
  // The shared_ptr must exist before build(), which takes a weak pointer to the panel for its
  // listeners.
  auto panel = std::shared_ptr<PropertySet>(new PropertySet());
  panel->build();
  return panel;
}

PropertySet::~PropertySet() {
  // Only the stage's listener needs taking off: the damage check and the
  // slide hold the panel weakly and end by themselves.
  if (auto st = listenedStage_.lock()) st->removeEventListener(TouchEvent::TOUCH, stageTouchId_);
}

void PropertySet::build() {
  setName("propertySet");
  setPivotX(kPivotX);
  setPivotY(kPivotY);
  bg_ = getImage(TextureStr::TEXTURE_ATLAS1, "tool_set_pop (2)");
  addChild(bg_);

  window_ = Sprite::create();
  window_->setX(kWindowX);
  // The clip hides whichever page is not slid under the window.
  window_->setClipRect(
      platform::display::Rectangle{0, 0, kWindowWidth, bg_->height() > 0 ? bg_->height() : kDrawnBgHeight});
  addChild(window_);
  propertyOverlay = Sprite::create();
  window_->addChild(propertyOverlay);

  auto& locale = Locale::getInstance();
  delete_ = textButton(locale.getProperty("delete"), kDeleteColor);
  edit_ = textButton(locale.getProperty("editor"), kTextColor);
  repair_ = textButton(locale.getProperty("repair"), kTextColor);
  // Stays hidden until binding a shell, putting values in force or the damage check finds a reason
  // to show it.
  repair_->setVisible(false);
  ok_ = textButton(locale.getProperty("ok"), kTextColor);
  cancel_ = textButton(locale.getProperty("cancel"), kTextColor);
  for (auto& b : {delete_, edit_, repair_, ok_, cancel_}) propertyOverlay->addChild(b);

  stepper_ = StringicStepper::create();
  stepper_->setX(kPageMiddle - StringicStepper::kWidth / 2);
  propertyOverlay->addChild(stepper_);

  auto arrow = [this](const char* picture) {
    platform::ui::ButtonParams p;
    auto texture = getTexture(TextureStr::TEXTURE_ATLAS1, picture);
    // Both states use the same picture, so the shrink to 0.9 is what shows a press.
    p.defaultSkin = platform::ui::Skins::image(texture);
    p.downSkin = platform::ui::Skins::image(texture);
    p.scaleWhenDown = 0.9;
    auto button = platform::ui::Button::create(p);
    propertyOverlay->addChild(button);
    return button;
  };
  left_ = arrow("propertySetLeftArrow");
  right_ = arrow("propertySetRightArrow");

  platform::ui::TextInputParams ip;
  auto inputTexture = getTexture(TextureStr::TEXTURE_ATLAS1, "text_input");
  // A factory rather than one image: the same parameters build both inputs, and a display object
  // can have only one parent.
  if (inputTexture)
    ip.backgroundSkin = [inputTexture] { return BaseScale9Image::create(inputTexture, 1, 2, 2); };
  else
    ip.backgroundSkin = platform::ui::Skins::quad(kWideInputW, kInputH, 0xFFFFFF);
  ip.font = AppStr::NOTE_FONT_NAME();
  ip.size = kInputFontSize;
  ip.align = "center";
  // The starting rule permits a point; restrictInput() swaps the rule as points come and go.
  ip.restrict = kRestrictWithPoint;
  ip.maxChars = kMaxChars;
  ip.multiline = false;
  ip.paddingLeft = ip.paddingRight = 6;
  textInput1 = platform::ui::TextInput::create(ip);
  textInput2 = platform::ui::TextInput::create(ip);
  unit1_ = QxLabel::create();
  unit2_ = QxLabel::create();
  for (auto& u : {unit1_, unit2_}) {
    u->setSize(kUnitSize);
    u->setColor(kTextColor);
    u->setTouchable(false);
  }
  propertyOverlay->addChild(textInput1);
  propertyOverlay->addChild(unit1_);
  propertyOverlay->addChild(textInput2);
  propertyOverlay->addChild(unit2_);

  std::weak_ptr<PropertySet> weak = std::static_pointer_cast<PropertySet>(shared_from_this());
  // A touch that began on a text button acts when it ends.
  auto onEnded = [weak](const std::shared_ptr<Sprite>& button, void (PropertySet::*action)()) {
    // The listener lives on the button itself, so the raw pointer stays valid for it, while a
    // shared one would make the button own itself.
    auto* raw = button.get();
    button->addEventListener(TouchEvent::TOUCH, [weak, raw, action](Event& e) {
      auto self = weak.lock();
      auto* te = dynamic_cast<TouchEvent*>(&e);
      // The locked `self` keeps the panel alive through the action, which matters for
      // deleteApparatus() since it takes the panel off its parent.
      if (self && te && te->getTouch(*raw, TouchPhase::Ended)) (self.get()->*action)();
    });
  };
  onEnded(delete_, &PropertySet::deleteApparatus);
  onEnded(edit_, &PropertySet::edit);
  onEnded(repair_, &PropertySet::repairApparatus);
  onEnded(ok_, &PropertySet::ok);
  onEnded(cancel_, &PropertySet::cancel);
  left_->addEventListener(Event::TRIGGERED, [weak](Event&) {
    if (auto self = weak.lock()) self->stepper_->prev();
  });
  right_->addEventListener(Event::TRIGGERED, [weak](Event&) {
    if (auto self = weak.lock()) self->stepper_->next();
  });
  stepper_->addEventListener(Event::CHANGE, [weak](Event& e) {
    if (auto self = weak.lock()) self->stepperChanged(e.data().value());
  });
  for (auto* input : {textInput1.get(), textInput2.get()})
    input->addEventListener(Event::CHANGE, [weak, input](Event&) {
      if (auto self = weak.lock()) self->restrictInput(*input);
    });
  addEventListener(Event::ADDED_TO_STAGE, [weak](Event& e) {
    auto self = weak.lock();
    // Checks the target so that only the panel's own arrival counts, not an event that came from a
    // child.
    if (self && e.target() == self.get()) self->arrived();
  });
  addEventListener(Event::REMOVED_FROM_STAGE, [weak](Event& e) {
    auto self = weak.lock();
    if (self && e.target() == self.get()) self->departed();
  });

  // Has to follow the creation of the children, because layoutRows() uses them without null
  // checks.
  showInputs(false);
  layoutRows();
}

double PropertySet::bgW() const { return bg_ ? bg_->width() : 0; }
double PropertySet::bgH() const { return bg_ ? bg_->height() : 0; }

// True means the panel stands above the apparatus with its tip down; false turns the background
// over.
void PropertySet::setDirection(bool above) {
  above_ = above;
  layoutRows();
}

void PropertySet::layoutRows() {
  const double h = bgH() > 0 ? bgH() : kDrawnBgHeight;
  // Turned upside down, the tip points up at the apparatus above it.
  bg_->setScaleY(above_ ? 1 : -1);
  // A vertical scale of -1 draws upward from y, so y = h brings the picture back into the range 0
  // to h.
  bg_->setY(above_ ? 0 : h);
  // With h = 228 the row's middle is at 32, or at 196 when turned.
  const double rowY = above_ ? kRowHeight / 2 : h - kRowHeight / 2;
  // The body's middle is (64 + 190) / 2 = 127, or 228 - 127 = 101 when turned.
  const double bodyMiddle = above_ ? (kRowHeight + kBodyBottom) / 2 : h - (kRowHeight + kBodyBottom) / 2;

  // Page 1's row: the visible buttons spread evenly about the middle.
  std::vector<std::shared_ptr<Sprite>> row;
  for (auto& b : {delete_, edit_, repair_})
    if (b->visible()) row.push_back(b);
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Two buttons stand at -62.5 and +62.5 from the middle, three at -125, 0 and +125, so the row
    // stays centred when Repair appears or goes.
    row[i]->setX(kPageMiddle + (double(i) - double(row.size() - 1) / 2) * kTextButtonStep);
    row[i]->setY(rowY);
  }
  // kPage2 is the strip's offset while page 2 shows, so the page's contents lie at its negative;
  // sliding by kPage2 brings them under the window.
  ok_->setX(-kPage2 + kPageMiddle - kTextButtonStep / 2);
  cancel_->setX(-kPage2 + kPageMiddle + kTextButtonStep / 2);
  ok_->setY(rowY);
  cancel_->setY(rowY);

  // The stepper leaves room for its dots below it (above it when turned).
  stepper_->setDirection(above_);
  const double stepperMiddle = bodyMiddle + (above_ ? -kStepperShift : kStepperShift);
  stepper_->setY(stepperMiddle - StringicStepper::kHeight / 2);
  left_->setX(stepper_->x() - kArrowGap - left_->width());
  right_->setX(stepper_->x() + StringicStepper::kWidth + kArrowGap);
  left_->setY(stepperMiddle - left_->height() / 2);
  right_->setY(stepperMiddle - right_->height() / 2);

  // Page 2's inputs, each followed by its unit letter.
  const double inputY = bodyMiddle - kInputH / 2;
  const double page2Middle = -kPage2 + kPageMiddle;
  if (!twoValues_) {
    // The input and its unit are centred as one piece 250 units wide.
    const double width = kWideInputW + kUnitGap + kWideUnitW;
    textInput1->setSize(kWideInputW, kInputH);
    textInput1->setX(page2Middle - width / 2);
  } else {
    // Each group is 152 wide, so the first starts 162 left of the page's middle and the second 10
    // right of it, which balances the pair.
    const double group = kNarrowInputW + kUnitGap + kNarrowUnitW;
    textInput1->setSize(kNarrowInputW, kInputH);
    textInput2->setSize(kNarrowInputW, kInputH);
    textInput1->setX(page2Middle - group - kInputGroupGap / 2);
    textInput2->setX(page2Middle + kInputGroupGap / 2);
  }
  textInput1->setY(inputY);
  textInput2->setY(inputY);
  for (auto& [input, unit] : {std::pair{textInput1, unit1_}, std::pair{textInput2, unit2_}}) {
    // Depends on the input's width and position, so it must come after the sizes and places set
    // above.
    unit->setX(input->x() + input->width() + kUnitGap);
    unit->setY(bodyMiddle - unit->height() / 2);
  }
}

void PropertySet::showInputs(bool two) {
  twoValues_ = two;
  textInput2->setVisible(two);
  unit2_->setVisible(two);
  layoutRows();
}

// Passing null only unbinds: the texts and buttons stay as they were.
void PropertySet::setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> shell) {
  shell_ = shell;
  if (!shell) return;
  repair_->setVisible(shell->isDamage());
  // Compares ownership instead of locked pointers, so the test also works when the earlier shell
  // has already been destroyed.
  const bool sameShell = !previous_.owner_before(shell_) && !shell_.owner_before(previous_);
  // Binding the same shell again leaves the stepper alone and so keeps the preset chosen in it.
  if (!sameShell) stepper_->setDataProvide(shell->numerical());
  showPreset();
  previous_ = shell_;
}

void PropertySet::showPreset() {
  const Value item = stepper_->currentItem();
  const Value& data = item["data"];
  const std::string label = item["label"].toString();
  const bool two = data.isArray() && data.size() >= 2;
  // Must come before showValues(), which fills the second input only while it is visible.
  showInputs(two);
  // With two values, "6V,2Ω" gives "V" here and "Ω" below; with one, "6V" gives its last
  // character.
  unit1_->setText(unitOf(label, two));
  unit2_->setText(two ? unitOf(label, false) : std::string());
  showValues(data);
  // Laid out again because a unit label is centred by its height, which is known only once its
  // text is set.
  layoutRows();
}

// Data that is not an array leaves the inputs as they are.
void PropertySet::showValues(const Value& data) {
  if (!data.isArray()) return;
  if (data.size() >= 1) textInput1->setText(Value(data[0].toNumber()).toString());
  if (data.size() >= 2 && textInput2->visible()) textInput2->setText(Value(data[1].toNumber()).toString());
}

void PropertySet::killTween() {
  if (!slide_) return;
  platform::display::Juggler::instance().remove(slide_.get());
  slide_.reset();
}

// An unfinished slide is dropped first, so two tweens never pull at the strip's x together; the
// new one starts wherever the strip now stands. The target offset is also noted on the shell.
void PropertySet::slideTo(double offset) {
  killTween();
  slide_ = platform::display::Tween::create(propertyOverlay, kSlideSeconds, "easeOut");
  slide_->animate("x", offset);
  platform::display::Juggler::instance().add(slide_);
  if (auto shell = shell_.lock()) shell->propertySetData["propertyOverlayX"] = offset;
}

void PropertySet::edit() {
  slideTo(kPage2);
  auto shell = shell_.lock();
  if (!shell) return;
  // Shows the values in force on the shell, which can differ from those of the stepper's preset.
  const Value values = shell->deassignData();
  showValues(values);
  shell->propertySetData["textInput1Text"] = textInput1->text();
  if (twoValues_) shell->propertySetData["textInput2Text"] = textInput2->text();
}

void PropertySet::cancel() { slideTo(kPage1); }

// Collects the values, builds a new preset from them, stores it in the stepper and the shell, and
// then puts it in force. Without a shell it returns before sliding.
void PropertySet::ok() {
  auto shell = shell_.lock();
  if (!shell) return;
  slideTo(kPage1);
  auto label = stepper_->currentLabel();
  if (!label) return;
  const Value item = stepper_->currentItem();
  const Value old = shell->deassignData();
  // An input without a number keeps the value that was in force.
  auto valueOf = [&](const std::shared_ptr<platform::ui::TextInput>& input, std::size_t k) {
    // Falls back in order: the typed number, the value in force, the preset's value. With 6 in
    // force, an emptied input yields 6.
    if (auto typed = inputNumber(input->text())) return *typed;
    if (old.isArray() && k < old.size() && old[k].isNumber()) return old[k].toNumber();
    return item["data"][k].toNumber();
  };
  Value data = Value::array({valueOf(textInput1, 0)});
  if (twoValues_) data.push(valueOf(textInput2, 1));
  // Tested before anything is stored, so one value that is not finite leaves the preset and the
  // shell untouched, although the panel has already slid back.
  for (std::size_t k = 0; k < data.size(); ++k)
    if (!std::isfinite(data[k].toNumber())) return;

  Value edited = Value::object();
  edited["label"] = editedLabel(item["label"].toString(), old, data);
  edited["data"] = data;
  stepper_->replaceCurrent(edited);
  // The stepper and the shell receive the same preset, the shell under the index its label
  // carries.
  shell->setNumericalItem(label->attached["index"].toInt(), edited);
  putInForce(data);
}

void PropertySet::stepperChanged(const Value& data) {
  if (shell_.lock()) putInForce(data);
}

void PropertySet::putInForce(const Value& data) {
  auto shell = shell_.lock();
  if (!shell) return;
  // Written before isDamage() is asked and before the notification, so both see the new values.
  shell->setDeassignData(data);
  repair_->setVisible(shell->isDamage());
  layoutRows();
  platform::mvc::Facade::current().sendNotification(AppStr::EQUIPMENT_PROPERTY_CHANGE,
                                                    platform::core::Body(shell));
  // The inputs and unit letters follow the preset now in force, which may
  // have another number of values than the one before.
  showPreset();
}

// Puts the current preset's values back on the shell before repairing it, and hides the button
// only if the shell then reports no damage. The sound plays even when no shell is bound.
void PropertySet::repairApparatus() {
  play(SoundStr::XIU_FU);
  auto shell = shell_.lock();
  if (!shell) return;
  if (auto label = stepper_->currentLabel()) shell->setDeassignData(label->data);
  shell->repair();
  if (!shell->isDamage()) {
    repair_->setVisible(false);
    layoutRows();
  }
}

void PropertySet::deleteApparatus() {
  play(SoundStr::DELETE_SOUND);
  auto shell = shell_.lock();
  // Unbound before the send, so a nested or second call sends no second notification; the local
  // pointer keeps the shell alive meanwhile.
  shell_.reset();
  if (shell)
    platform::mvc::Facade::current().sendNotification(
        AppStr::DEL_ONE_EQUIPMENT, platform::core::Body(std::static_pointer_cast<DisplayObject>(shell)),
        EquipmentDeleteStr::SAVE_DATA_AFTER_DELETE);  // one undo step; the sound played above
  // Runs with or without a shell, so a press on Delete also closes the panel.
  removeFromParent();
}

void PropertySet::play(const std::string& sound) {
  if (auto& hook = playSound())
    hook(sound);
  else if (auto s = RManager::getInstance().getSound(sound))
    s->play();
}

void PropertySet::restrictInput(platform::ui::TextInput& input) {
  std::string text = input.text();
  // A paste arrives whole through the rule in force, so it may carry a
  // second point: only the first one stays.
  const auto first = text.find('.');
  if (first != std::string::npos && text.find('.', first + 1) != std::string::npos) {
    // Keeps everything up to the first point and drops later ones: "1.2.3" becomes "1.23".
    std::string kept = text.substr(0, first + 1);
    for (std::size_t k = first + 1; k < text.size(); ++k)
      if (text[k] != '.') kept += text[k];
    input.setText(kept);  // comes back here with one point
    return;
  }
  // While the text has a point only digits are accepted; deleting the point makes it allowed
  // again.
  input.setRestrict(first != std::string::npos ? kRestrictDigits : kRestrictWithPoint);
}

void PropertySet::arrived() {
  auto* st = stage();
  if (!st) return;
  // Clears any earlier listener and timer first, so a second arrival cannot leave two of either
  // running.
  departed();
  std::weak_ptr<PropertySet> weak = std::static_pointer_cast<PropertySet>(shared_from_this());
  listenedStage_ = st->weak_from_this();
  stageTouchId_ = st->addEventListener(TouchEvent::TOUCH, [weak](Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (self && te) self->onStageTouch(*te);
  });
  // Without a timer queue in the Context the damage check is simply not scheduled.
  if (auto* queue = platform::core::Context::current().find<platform::core::TimerQueue>())
    damageCheck_ = queue->setTimeout(
        kDamageCheckMs,
        [weak] {
          if (auto self = weak.lock()) self->followDamage();
        },
        weak);
}

// Can be called repeatedly: the stage reference and both ids are cleared here, so a further call
// finds nothing to undo.
void PropertySet::departed() {
  if (auto st = listenedStage_.lock()) st->removeEventListener(TouchEvent::TOUCH, stageTouchId_);
  listenedStage_.reset();
  stageTouchId_ = 0;
  if (damageCheck_)
    if (auto* queue = platform::core::Context::current().find<platform::core::TimerQueue>())
      queue->cancel(damageCheck_);
  damageCheck_ = 0;
}

void PropertySet::followDamage() {
  // The timer has fired, so its id is dropped before departed() could try to cancel it.
  damageCheck_ = 0;
  auto shell = shell_.lock();
  // A shell that left the bench meanwhile has nothing to show.
  if (!shell || !shell->stage()) return;
  auto* numeric = dynamic_cast<INumericalApparatus*>(shell->component().get());
  if (!numeric) return;
  auto hint = numeric->tisi();
  if (!hint) return;
  bool shown = hint->stage() != nullptr;
  // Walks up the parents, because a hint whose own flag is visible is still unseen when an
  // ancestor is hidden.
  for (const DisplayObject* o = hint.get(); o && shown; o = o->parent()) shown = o->visible();
  repair_->setVisible(shown);
  layoutRows();
}

// A touch that begins outside the panel closes it; moving or ending touches are ignored, and so
// are those on the panel or its children.
void PropertySet::onStageTouch(TouchEvent& e) {
  for (const auto& t : e.touches()) {
    if (t->phase() != TouchPhase::Began) continue;
    auto target = t->target();
    if (target.get() == this || contains(target.get())) continue;
    removeFromParent();
    return;
  }
}

// Screens the characters before parsing, because strtod also accepts leading blanks, "inf", "nan"
// and hexadecimal.
std::optional<double> PropertySet::inputNumber(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
      return std::nullopt;
  }
  if (!digit) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, which refuses "1.2.3" and "5-", and the result must be
  // finite, which refuses "1e400".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string PropertySet::unitOf(const std::string& label, bool first) {
  // Decoded to code points, so that a unit such as "Ω" counts as one character.
  const std::u32string s = utf8::decode(label);
  if (s.empty()) return {};
  std::size_t at = s.size() - 1;
  if (first) {
    const auto comma = s.find(U',');
    // With no comma, or nothing before it, there is no first unit to read.
    if (comma == std::u32string::npos || comma == 0) return {};
    at = comma - 1;
  }
  return isUnit(s[at]) ? utf8::encode(s[at]) : std::string();
}

// Rewrites the numbers in a preset's label and keeps the text around them. With new values 12 and
// 3.5, "6V,2Ω" first becomes "12V,2Ω" and then "12V,3.5Ω".
std::string PropertySet::editedLabel(const std::string& label, const Value& oldValues,
                                     const Value& newValues) {
  std::u32string s = utf8::decode(label);
  const bool two = newValues.isArray() && newValues.size() >= 2;
  const std::u32string a = numberText(newValues[0]);

  // The first (or only) value's place: before its unit letter.
  std::optional<Field> first;
  // With two values the first number ends just before the comma, or one character earlier when a
  // unit stands there.
  if (two) {
    const auto comma = s.find(U',');
    if (comma != std::u32string::npos && comma > 0)
      first = numberBefore(s, isUnit(s[comma - 1]) ? comma - 1 : comma);
    else
      first = firstNumber(s);
  } else if (!s.empty()) {
    first = isUnit(s.back()) ? numberBefore(s, s.size() - 1) : lastNumber(s);
  }
  if (first) {
    s = replaced(s, *first, a);
  } else {
    // When no number is found by its place, the old value's text is looked for instead; if that is
    // missing too, this part of the label stays unchanged.
    const std::u32string old = numberText(oldValues[0]);
    const auto at = s.find(old);
    if (at != std::u32string::npos) s = replaced(s, {at, at + old.size()}, a);
  }
  if (!two) return utf8::encode(s);

  // The second value's place: before the last character.
  const std::u32string b = numberText(newValues[1]);
  // Measured in the rewritten text, where the first number may have grown or shrunk.
  const std::size_t firstEnd = first ? first->begin + a.size() : 0;
  const bool hasUnit = !s.empty() && isUnit(s.back());
  std::optional<Field> second = hasUnit ? numberBefore(s, s.size() - 1) : lastNumber(s);
  // In a label with only one number this search finds the value just written; rejecting it keeps
  // the second value from overwriting the first.
  if (second && second->begin < firstEnd) second.reset();
  if (!second) {
    const std::u32string old = numberText(oldValues[1]);
    // Searches from the end because the second value stands last.
    const auto at = s.rfind(old);
    if (at == std::u32string::npos) return utf8::encode(s);
    second = Field{at, at + old.size()};
  }
  // Without a unit letter the old text follows the new value whole.
  const std::u32string tail = hasUnit ? s.substr(s.size() - 1) : s;
  return utf8::encode(s.substr(0, second->begin) + b + tail);
}

namespace {
// Kept in a separate type so that this panel's hook has its own place in the Context.
struct PropertySetSound {
  std::function<void(const std::string&)> play;
};
}  // namespace

std::function<void(const std::string&)>& PropertySet::playSound() {
  return platform::core::Context::current().instance<PropertySetSound>().play;
}

}  // namespace physics
