#include "platform/ui/TextFieldTextRenderer.h"

namespace platform::ui {

using display::TextField;

TextFieldTextRenderer::TextFieldTextRenderer() : field_(TextField::create(0, 0)) {
  field_->setTouchable(false);
  field_->setVAlign("top");
  addChild(field_);
}

void TextFieldTextRenderer::draw() {
  const TextFormat& f = format();
  field_->setText(text());
  field_->setFontName(f.font());
  field_->setFontSize(f.size());
  field_->setColor(f.color());
  field_->setBold(f.bold());
  field_->setLetterSpacing(f.letterSpacing());
  field_->setHAlign(f.align());
  if (std::isnan(explicitWidth())) {
    // As wide as the longest line; lines break only at "\n".
    field_->setWordWrap(false);
    field_->setAutoSize(TextField::AutoSize::Both);
  } else {
    field_->setWidth(explicitWidth());
    field_->setWordWrap(wordWrap());
    field_->setAutoSize(TextField::AutoSize::Vertical);
  }
  double w = field_->width(), h = field_->height();
  if (!std::isnan(explicitHeight())) {
    // A taller box keeps the text at the top; a shorter one cuts it.
    field_->setAutoSize(std::isnan(explicitWidth()) ? TextField::AutoSize::Horizontal
                                                    : TextField::AutoSize::None);
    field_->setHeight(explicitHeight());
  }
  setActualSize(w, h);
}

}  // namespace platform::ui
