#pragma once
// GlyphRasterizer: draws the glyphs of one face of a font file (FreeType) at
// one pixel size, as white pictures with coverage in alpha, for the bitmap
// font and the names on contact sheets.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assettools/RgbaImage.h"

namespace assettools {

class GlyphRasterizer {
 public:
  struct Glyph {
    RgbaImage picture;  // white, alpha = coverage; may be empty (a space)
    int xOffset = 0;    // px from the pen position to the picture's left edge
    int yOffset = 0;    // px from the top of the line to the picture's top edge
    int xAdvance = 0;   // px the pen moves on
  };

  // Opens face `faceIndex` of a font file at `pixelSize` px per em; nullptr (and the reason) on failure.
  static std::unique_ptr<GlyphRasterizer> open(const std::string& path, int faceIndex, int pixelSize,
                                               std::string* error = nullptr);
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // Whether the face has a glyph for the code point.
  bool has(char32_t codePoint) const;
  // The glyph of a code point; nullopt when the face lacks it.
  std::optional<Glyph> render(char32_t codePoint) const;
  // Kerning in px between two code points (usually 0 or negative).
  int kerning(char32_t left, char32_t right) const;
  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }  // px from one baseline to the next
  int ascent() const { return ascent_; }          // px from the top of the line to the baseline
  std::string familyName() const;

  // Width in px of a line of UTF-8 text.
  int measure(std::string_view utf8) const;
  // Draws a line of UTF-8 text with its top-left at (x, y) in the given colour,
  // blended over the picture; stops before a glyph that would pass `maxWidth` px.
  void drawText(RgbaImage& target, int x, int y, std::string_view utf8, uint32_t rgb, int maxWidth) const;

  // The code points of UTF-8 text; a malformed byte becomes U+FFFD.
  static std::u32string decodeUtf8(std::string_view utf8);

 private:
  GlyphRasterizer() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int pixelSize_ = 0;
  int lineHeight_ = 0;
  int ascent_ = 0;
};

}  // namespace assettools
