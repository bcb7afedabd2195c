#pragma once
// TextFormat: how a text renderer draws its text: font name, size (units),
// colour (0xRRGGBB), bold, horizontal alignment ("left", "center",
// "right") and letter spacing (extra units after every
// character). It is shared and live: a renderer given a
// format object follows every later change of it at its next layout pass,
// so a caller may restyle a control's text after the control was made.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {

class TextFormat {
 public:
  static std::shared_ptr<TextFormat> create(std::string font = "Verdana", double size = 12,
                                            std::uint32_t color = 0x000000) {
    auto f = std::make_shared<TextFormat>();
    f->font_ = std::move(font);
    f->size_ = size;
    f->color_ = color;
    return f;
  }
  // A new object with the same values.
  std::shared_ptr<TextFormat> clone() const {
    auto f = std::make_shared<TextFormat>(*this);
    f->revision_ = 0;
    return f;
  }

  const std::string& font() const { return font_; }
  void setFont(std::string v) { change(font_, std::move(v)); }
  double size() const { return size_; }
  void setSize(double v) { change(size_, v); }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t v) { change(color_, v); }
  bool bold() const { return bold_; }
  void setBold(bool v) { change(bold_, v); }
  const std::string& align() const { return align_; }
  void setAlign(std::string v) { change(align_, std::move(v)); }
  double letterSpacing() const { return letterSpacing_; }
  void setLetterSpacing(double v) { change(letterSpacing_, v); }

  // Grows with every change, so renderers can tell that they must redraw.
  unsigned revision() const { return revision_; }

 private:
  template <class T, class V>
  void change(T& field, V&& v) {
    if (field != v) {
      field = std::forward<V>(v);
      ++revision_;
    }
  }

  std::string font_ = "Verdana";
  double size_ = 12;
  std::uint32_t color_ = 0x000000;
  bool bold_ = false;
  std::string align_ = "left";
  double letterSpacing_ = 0;
  unsigned revision_ = 0;
};

}  // namespace platform::ui
