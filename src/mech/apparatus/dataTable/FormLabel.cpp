/*
 * Keeps the text of the input and the cell's own text_ in step in both directions. Typing raises
 * the input's CHANGE, which onChange filters, stores and announces; setText filters and stores a
 * caller's text, then writes it to the input. Both raise rebuilding_ around their own write to the
 * input, so that onChange can tell it from the user's typing.
 */
#include "mech/apparatus/dataTable/FormLabel.h"

#include "platform/display/Event.h"

namespace mech {

using platform::display::Event;
using platform::ui::TextInput;

std::shared_ptr<FormLabel> FormLabel::create() {
  auto cell = std::shared_ptr<FormLabel>(new FormLabel());
  cell->build();
  return cell;
}

FormLabel::FormLabel() = default;

void FormLabel::build() {
  background_ = platform::display::Quad::create(width_, height_, 0xFFFFFF);
  background_->setAlpha(0);
  addChild(background_);

  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(width_, height_, 0xFFFFFF, 0);
  p.size = kTextSize;
  p.color = 0x000000;
  p.align = "center";
  p.paddingLeft = p.paddingRight = kMargin;
  // Equal padding above and below centres the line: (60 - 30) / 2 = 15 at the default height.
  p.paddingTop = p.paddingBottom = (height_ - kTextSize) / 2;
  txt = TextInput::create(p);
  txt->setSize(width_, height_);
  // The cell's background takes the touches; the table focuses the input.
  txt->setTouchable(false);
  addChild(txt);

  txt->addEventListener(Event::CHANGE, [this](Event&) { onChange(); });
  txt->addEventListener(TextInput::FOCUS_IN, [this](Event&) { focusText_ = txt->text(); });
  txt->addEventListener(TextInput::FOCUS_OUT, [this](Event&) {
    if (txt->text() != focusText_) dispatchEventWith(FOCUS_OUT);
  });
}

// "1.2.3" becomes "1.23". Going byte by byte is fine for UTF-8, where the byte of '.' does not
// occur inside a longer character.
std::string FormLabel::keepFirstStop(const std::string& text) {
  std::string out;
  bool stop = false;
  for (char c : text) {
    if (c == '.') {
      if (stop) continue;
      stop = true;
    }
    out += c;
  }
  return out;
}

void FormLabel::onChange() {
  // A CHANGE caused by the cell's own write stops here, so it neither filters again nor sends a
  // second FOCUS_OUT.
  if (rebuilding_) return;
  const std::string rebuilt = keepFirstStop(txt->text());
  if (rebuilt != txt->text()) {
    rebuilding_ = true;
    txt->setText(rebuilt);
    rebuilding_ = false;
  }
  text_ = rebuilt;
  dispatchEventWith(FOCUS_OUT);
}

void FormLabel::setText(const std::string& text) {
  text_ = keepFirstStop(text);
  if (txt->text() != text_) {
    rebuilding_ = true;
    txt->setText(text_);
    rebuilding_ = false;
  }
}

void FormLabel::changeWidth(double width) {
  width_ = width;
  background_->setWidth(width);
  txt->setWidth(width);
}

void FormLabel::ChangeHeight(double height) {
  height_ = height;
  background_->setHeight(height);
  // The input keeps the height its padding centres the text in and stands
  // centred on the cell, so a low row does not squeeze the text away.
  txt->setY((height - kDefaultHeight) / 2);
}

void FormLabel::setCanInput(bool on) {
  canInput_ = on;
  txt->setEditable(on);
  // Switching editing on again leaves the alignment as it is; a caller that wants another one sets
  // it through textAlign.
  if (!on) textAlign("center");
}

void FormLabel::setFocus() {
  if (canInput_) txt->setFocus();
}

void FormLabel::textAlign(const std::string& alignment) { txt->setAlign(alignment); }

}  // namespace mech
