#pragma once
// Label: a line (or, with word wrap and a width, a block) of text that takes
// no part in input. Its text renderer comes from its factory, else from the
// program's default factory; its size is the text's unless set.

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/LabelParams.h"
#include "platform/ui/TextRenderer.h"

namespace platform::ui {

class Label : public Control {
 public:
  static std::shared_ptr<Label> create(const LabelParams& params = {}) {
    return std::shared_ptr<Label>(new Label(params));
  }

  const std::string& text() const { return text_; }
  void setText(std::string t);
  // The live format object (never null); replace it or change its fields.
  const std::shared_ptr<TextFormat>& textFormat() const { return format_; }
  void setTextFormat(std::shared_ptr<TextFormat> f);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w);
  // Replaces the renderer with one from `factory` (empty: the default).
  void setTextRendererFactory(TextRenderer::Factory factory);
  // The renderer drawing the text now.
  const std::shared_ptr<TextRenderer>& textRenderer() const { return renderer_; }

  void validate() override;
  // A label made touchable takes touches over its whole box (its text
  // renderer never does), so a label can serve as a plain text button.
  display::DisplayObject* hitTest(const display::Point& local, bool forTouch = false) override {
    return hitTestBox(local, forTouch);
  }
  std::string className() const override { return "Label"; }
  std::string shownText() const override { return text_; }

 protected:
  explicit Label(const LabelParams& params);
  void draw() override;

 private:
  std::string text_;
  std::shared_ptr<TextFormat> format_;
  bool wordWrap_;
  TextRenderer::Factory factory_;
  std::shared_ptr<TextRenderer> renderer_;
};

}  // namespace platform::ui
