/*
 * Shows text through a replaceable renderer that is made on the first layout pass. The label keeps
 * the text, format and wrapping itself and hands them over on every pass, so a new renderer starts
 * with the current state.
 */
#include "platform/ui/Label.h"

namespace platform::ui {

Label::Label(const LabelParams& params)
    : format_(params.makeFormat()), wordWrap_(params.wordWrap), factory_(params.textRendererFactory) {
  setTouchable(false);
}

void Label::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}

void Label::setTextFormat(std::shared_ptr<TextFormat> f) {
  // Null becomes a fresh format, which keeps textFormat() from ever returning null.
  format_ = f ? std::move(f) : TextFormat::create();
  invalidate();
}

void Label::setWordWrap(bool w) {
  if (w == wordWrap_) return;
  wordWrap_ = w;
  invalidate();
}

void Label::setTextRendererFactory(TextRenderer::Factory factory) {
  factory_ = std::move(factory);
  if (renderer_) renderer_->removeFromParent(true);
  renderer_.reset();
  invalidate();
}

void Label::validate() {
  // The format can be edited in place without the label hearing of it, so the renderer is asked
  // before each pass.
  if (renderer_ && renderer_->formatChanged()) invalidate();
  Control::validate();
}

void Label::draw() {
  if (!renderer_) {
    renderer_ = TextRenderer::make(factory_);
    // Adding a child during the pass does not ask for another one.
    addChild(renderer_);
  }
  renderer_->setText(text_);
  renderer_->setTextFormat(format_);
  renderer_->setWordWrap(wordWrap_);
  // A set width is the renderer's too (for wrapping and alignment).
  renderer_->setWidth(explicitWidth());
  renderer_->setHeight(explicitHeight());
  renderer_->validate();
  setActualSize(renderer_->actualWidth(), renderer_->actualHeight());
}

}  // namespace platform::ui
