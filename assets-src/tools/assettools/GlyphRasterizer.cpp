/*
 * Wraps one FreeType face at a fixed pixel size and turns its glyphs into white pictures with
 * coverage as alpha. open sets up the library, face and line metrics, and hands out an object only
 * when all steps succeed. Text goes through decodeUtf8, then render for each code point, with
 * measure and drawText moving a pen by the glyph advances. Rendering reuses the face's single
 * glyph slot, so even const calls on one object must not run at the same time.
 */
#include "assettools/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assettools {

// Owns the FreeType handles. The face goes first because closing the library also destroys its
// faces; the null checks let a half-opened object be dropped when open fails.
struct GlyphRasterizer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::open(const std::string& path, int faceIndex, int pixelSize,
                                                       std::string* error) {
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<GlyphRasterizer> r(new GlyphRasterizer());
  r->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&r->impl_->library) != 0) {
    if (error) *error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(r->impl_->library, path.c_str(), faceIndex, &r->impl_->face) != 0) {
    if (error) *error = path + ": cannot open face " + std::to_string(faceIndex);
    return nullptr;
  }
  // A width of 0 tells FreeType to use the same value as the height.
  if (FT_Set_Pixel_Sizes(r->impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    if (error) *error = path + ": cannot set size " + std::to_string(pixelSize);
    return nullptr;
  }
  const FT_Size_Metrics& m = r->impl_->face->size->metrics;
  r->pixelSize_ = pixelSize;
  // FreeType metrics count 64ths of a pixel. Adding 63 rounds up, so 1000 (15.6 px) gives 16 and
  // no part of a pixel is lost.
  r->ascent_ = static_cast<int>((m.ascender + 63) / 64);
  r->lineHeight_ = static_cast<int>((m.height + 63) / 64);
  return r;
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::has(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

std::optional<GlyphRasterizer::Glyph> GlyphRasterizer::render(char32_t codePoint) const {
  const FT_UInt index = FT_Get_Char_Index(impl_->face, codePoint);
  // Index 0 is the face's missing-glyph entry, reported as absent instead of drawn as a box.
  if (index == 0) return std::nullopt;
  if (FT_Load_Glyph(impl_->face, index, FT_LOAD_DEFAULT) != 0) return std::nullopt;
  FT_GlyphSlot slot = impl_->face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bm = slot->bitmap;
  Glyph g;
  g.picture = RgbaImage(static_cast<int>(bm.width), static_cast<int>(bm.rows));
  for (int y = 0; y < g.picture.height(); ++y) {
    for (int x = 0; x < g.picture.width(); ++x) {
      uint8_t* p = g.picture.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      // Rows are pitch bytes apart, which may be more than the width.
      p[3] = bm.buffer[y * bm.pitch + x];
    }
  }
  g.xOffset = slot->bitmap_left;
  // bitmap_top counts upward from the baseline, while yOffset counts down from the line's top:
  // ascent 16 and top 12 give 4.
  g.yOffset = ascent_ - slot->bitmap_top;
  // Rounds to the nearest pixel: 480 (7.5 px) becomes 8.
  g.xAdvance = static_cast<int>((slot->advance.x + 32) / 64);
  return g;
}

int GlyphRasterizer::kerning(char32_t left, char32_t right) const {
  if (!FT_HAS_KERNING(impl_->face)) return 0;
  FT_Vector k{0, 0};
  FT_Get_Kerning(impl_->face, FT_Get_Char_Index(impl_->face, left), FT_Get_Char_Index(impl_->face, right),
                 FT_KERNING_DEFAULT, &k);
  // The division drops any fraction toward zero. measure and drawText do not add kerning.
  return static_cast<int>(k.x / 64);
}

std::string GlyphRasterizer::familyName() const {
  // The name can be null, which std::string must not be built from.
  return impl_->face->family_name ? impl_->face->family_name : "";
}

int GlyphRasterizer::measure(std::string_view utf8) const {
  int width = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    // Glyphs the face lacks add no width, matching drawText, which skips them.
    if (auto g = render(c)) width += g->xAdvance;
  }
  return width;
}

void GlyphRasterizer::drawText(RgbaImage& target, int x, int y, std::string_view utf8, uint32_t rgb,
                               int maxWidth) const {
  int pen = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    auto g = render(c);
    if (!g) continue;
    // The advance decides, not the drawn width: with pen 15 and advance 6, a limit of 20 ends the
    // line, and later narrower glyphs are not tried.
    if (pen + g->xAdvance > maxWidth) break;
    for (int py = 0; py < g->picture.height(); ++py) {
      for (int px = 0; px < g->picture.width(); ++px) {
        uint8_t* p = g->picture.pixel(px, py);
        // Recolours the white glyph from 0xRRGGBB and leaves alpha alone, so the coverage still
        // shapes the blend.
        p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8);
        p[2] = static_cast<uint8_t>(rgb);
      }
    }
    target.blendFrom(g->picture, {0, 0, g->picture.width(), g->picture.height()}, x + pen + g->xOffset,
                     y + g->yOffset);
    pen += g->xAdvance;
  }
}

std::u32string GlyphRasterizer::decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(U'\uFFFD');
      // Skips just the one byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
      // sign.
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace assettools
