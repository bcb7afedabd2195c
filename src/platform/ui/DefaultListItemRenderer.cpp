/*
 * Draws one list item as text on a coloured quad. Each layout pass reads the item's text again,
 * sizes the control from the label unless a size is set, then fits the background to the result.
 */
#include "platform/ui/DefaultListItemRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::string DefaultListItemRenderer::labelOf(const core::Body& item) {
  if (!item.hasValue()) return {};
  const core::Value& v = item.value();
  if (v.isString()) return v.asString();
  if (v.isObject()) {
    if (v.has("label")) return v["label"].toString();
    if (v.has("name")) return v["name"].toString();
  }
  return v.toString();
}

DefaultListItemRenderer::DefaultListItemRenderer() {
  background_ = display::Quad::create(1, 1, upColor_);
  LabelParams p;
  p.size = 28;
  label_ = Label::create(p);
  addChild(background_);
  addChild(label_);
}

void DefaultListItemRenderer::draw() {
  label_->setText(labelOf(data()));
  label_->validate();
  // With padding 16, a label 100 wide gives an unset width of 132.
  double w = std::isnan(explicitWidth()) ? label_->width() + 2 * padding_ : explicitWidth();
  double h = std::isnan(explicitHeight()) ? label_->height() + 2 * padding_ : explicitHeight();
  setActualSize(w, h);
  // The quad never gets a side below 1, even when the control's size is 0.
  background_->readjustSize(std::max(actualWidth(), 1.0), std::max(actualHeight(), 1.0));
  background_->setColor(isSelected() ? selectedColor_ : upColor_);
  label_->setX(padding_);
  // Centred on the final height: 80 high with a label of 30 puts it at y = 25.
  label_->setY((actualHeight() - label_->height()) / 2);
}

}  // namespace platform::ui
