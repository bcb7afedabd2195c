#pragma once
// TextRasterizer: lays out and draws UTF-8 text with a TrueType font into
// pixels (Chinese and Latin): lines broken at "\n" and, with a maximum width,
// between words and between CJK characters; letter spacing; horizontal and
// vertical alignment in a box. Fonts are opened once per file, size and
// weight and kept for the life of the program.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Pixels.h"

namespace platform::render {

class TextRasterizer {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };

  struct Request {
    std::string text;
    std::string fontFile;  // a .ttf, .otf or .ttc (face 0)
    int size = 12;         // pixel size
    bool bold = false;
    std::uint32_t color = 0;  // 0xRRGGBB
    float letterSpacing = 0;  // extra pixels after every character
    int maxWidth = 0;         // > 0: wrap lines at this width
  };
  struct Layout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0;   // the widest line
    int height = 0;  // lines × line height
    int lineHeight = 0;
  };

  static TextRasterizer& instance();
  ~TextRasterizer();

  // Breaks and measures the text; an empty layout when the font is unusable.
  Layout layout(const Request& request);
  // Draws the text into a box of boxWidth × boxHeight pixels (premultiplied).
  Pixels render(const Request& request, int boxWidth, int boxHeight, HAlign h, VAlign v);
  // True when the font file opens.
  bool canOpen(const std::string& fontFile);
  // The reason of the last failure.
  const std::string& error() const { return error_; }

 private:
  TextRasterizer() = default;
  void* font(const std::string& file, int size, bool bold);
  int lineWidth(void* font, const std::string& line, float letterSpacing);

  std::map<std::tuple<std::string, int, bool>, void*> fonts_;
  // Each font file's bytes, read once and shared by its sizes: glyphs are
  // then read from memory rather than by a seek and a read each.
  std::map<std::string, std::vector<char>> files_;
  std::string error_;
  bool initialised_ = false;
};

}  // namespace platform::render
