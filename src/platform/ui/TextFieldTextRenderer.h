#pragma once
// TextFieldTextRenderer: the built-in text renderer, a TextField (TrueType
// or a registered font name) sized to its text.

#include <memory>

#include "platform/display/TextField.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

class TextFieldTextRenderer : public TextRenderer {
 public:
  static std::shared_ptr<TextFieldTextRenderer> create() {
    return std::shared_ptr<TextFieldTextRenderer>(new TextFieldTextRenderer());
  }
  // The field that draws the text.
  const std::shared_ptr<display::TextField>& textField() const { return field_; }
  std::string className() const override { return "TextFieldTextRenderer"; }

 protected:
  TextFieldTextRenderer();
  void draw() override;

 private:
  std::shared_ptr<display::TextField> field_;
};

}  // namespace platform::ui
