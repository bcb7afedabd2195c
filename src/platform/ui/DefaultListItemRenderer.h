#pragma once
// DefaultListItemRenderer: the renderer a List uses when given none: a
// plain background (one colour when selected, another when not) with the
// item's text on it, padded. The text of an item is the item itself when
// it is a text, else its member "label", else "name", else its printed value.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Body.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListItemRenderer.h"

namespace platform::ui {

class DefaultListItemRenderer : public ListItemRenderer {
 public:
  static std::shared_ptr<DefaultListItemRenderer> create() {
    return std::shared_ptr<DefaultListItemRenderer>(new DefaultListItemRenderer());
  }
  // The text shown for an item.
  static std::string labelOf(const core::Body& item);

  const std::shared_ptr<Label>& label() const { return label_; }
  void setColors(std::uint32_t up, std::uint32_t selected) {
    upColor_ = up;
    selectedColor_ = selected;
    invalidate();
  }
  void setPadding(double p) {
    padding_ = p;
    invalidate();
  }

  std::string className() const override { return "DefaultListItemRenderer"; }

 protected:
  DefaultListItemRenderer();
  void draw() override;

 private:
  std::shared_ptr<display::Quad> background_;
  std::shared_ptr<Label> label_;
  std::uint32_t upColor_ = 0x33414E, selectedColor_ = 0x2F8FD8;
  double padding_ = 16;
};

}  // namespace platform::ui
