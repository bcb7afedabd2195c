#pragma once
// TextField: text drawn with a TrueType font into a box of width × height
// units: font name (see FontTable), size, colour, bold, horizontal and
// vertical alignment, word wrap, letter spacing, and auto-size, which fits
// the box to the text. The text is rasterised once per change; a font name
// registered as a bitmap font (see BitmapFont) draws with its glyphs instead.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace platform::display {

class QuadBatch;

class TextField : public DisplayObject {
 public:
  enum class AutoSize { None, Horizontal, Vertical, Both };

  static std::shared_ptr<TextField> create(double width, double height, std::string text = {});

  const std::string& text() const { return text_; }
  void setText(std::string t) { change(text_, std::move(t)); }
  const std::string& fontName() const { return fontName_; }
  void setFontName(std::string f) { change(fontName_, std::move(f)); }
  double fontSize() const { return fontSize_; }
  void setFontSize(double s) { change(fontSize_, s); }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) { change(color_, rgb); }
  bool bold() const { return bold_; }
  void setBold(bool b) { change(bold_, b); }
  // "left", "center" or "right".
  const std::string& hAlign() const { return hAlign_; }
  void setHAlign(std::string a) { change(hAlign_, std::move(a)); }
  // "top", "center" or "bottom".
  const std::string& vAlign() const { return vAlign_; }
  void setVAlign(std::string a) { change(vAlign_, std::move(a)); }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool w) { change(wordWrap_, w); }
  // Extra units after every character.
  double letterSpacing() const { return letterSpacing_; }
  void setLetterSpacing(double s) { change(letterSpacing_, s); }
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a) { change(autoSize_, a); }

  // Width and height are the bounds (with auto-size, of the fitted box);
  // setting them resizes the box instead of scaling.
  void setWidth(double w) override;
  void setHeight(double h) override;
  // Where the text lies inside the box, in local units.
  Rectangle textBounds();

  void render(Painter& painter) override;
  void dispose() override { texture_.reset(); }
  std::string className() const override { return "TextField"; }
  std::string shownText() const override { return text_; }

 protected:
  TextField(double w, double h, std::string text) : boxWidth_(w), boxHeight_(h), text_(std::move(text)) {}
  Rectangle localBounds() const override;

 private:
  template <class T, class V>
  void change(T& field, V&& v) {
    if (field != v) {
      field = std::forward<V>(v);
      dirty_ = true;
      changed();
    }
  }
  void update() const;
  // Lays the text out with a bitmap font into glyphs_; false when the font name is none.
  bool updateBitmapText() const;

  double boxWidth_, boxHeight_;
  std::string text_;
  std::string fontName_ = "Verdana";
  double fontSize_ = 12;
  std::uint32_t color_ = 0;
  bool bold_ = false;
  std::string hAlign_ = "center", vAlign_ = "center";
  bool wordWrap_ = true;
  double letterSpacing_ = 0;
  AutoSize autoSize_ = AutoSize::None;

  mutable bool dirty_ = true;
  mutable double shownWidth_ = 0, shownHeight_ = 0;
  mutable Rectangle textBounds_;
  mutable std::shared_ptr<Texture> texture_;
  mutable std::shared_ptr<QuadBatch> glyphs_;
};

}  // namespace platform::display
