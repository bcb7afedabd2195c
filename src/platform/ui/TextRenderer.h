#pragma once
// TextRenderer: the part of a control that draws its text (a label's text,
// a button's caption) in a live TextFormat. Without an explicit width it is
// as wide as its longest line; with one, and word wrap on, it breaks lines
// at that width. Controls make their renderers through a factory; the
// default factory (settable for the whole program) makes TextField renderers.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextFormat.h"

namespace platform::ui {

class TextRenderer : public Control {
 public:
  using Factory = std::function<std::shared_ptr<TextRenderer>()>;

  // The factory of the current program (TextFieldTextRenderer unless set).
  static Factory defaultFactory();
  // Replaces it (an empty function restores the built-in one).
  static void setDefaultFactory(Factory factory);
  // A renderer from `factory`, else from the default factory.
  static std::shared_ptr<TextRenderer> make(const Factory& factory);

  const std::string& text() const { return text_; }
  void setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    invalidate();
  }
  // The format drawn with; null draws in a built-in default format.
  const std::shared_ptr<TextFormat>& textFormat() const { return format_; }
  void setTextFormat(std::shared_ptr<TextFormat> f) {
    if (f == format_) return;
    format_ = std::move(f);
    formatRevision_ = ~0u;
    invalidate();
  }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    invalidate();
  }

  // True when the format object changed since the last layout pass (so a
  // control holding this renderer must lay itself out again).
  bool formatChanged() const { return (format_ ? format_->revision() : 0) != formatRevision_; }
  // Also notices changes of the format object since the last pass.
  void validate() override;
  std::string className() const override { return "TextRenderer"; }
  std::string shownText() const override { return text_; }

 protected:
  TextRenderer() = default;
  // The format in force (never null).
  const TextFormat& format() const;

 private:
  std::string text_;
  std::shared_ptr<TextFormat> format_;
  unsigned formatRevision_ = ~0u;
  bool wordWrap_ = false;
};

}  // namespace platform::ui
