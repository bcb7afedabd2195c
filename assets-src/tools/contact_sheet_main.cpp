// lb_contact_sheet: one picture showing every texture of an atlas with its
// name and full size, for reviewing the art.
//
//   lb_contact_sheet --font FONT ATLAS.xml ATLAS.png OUT.png
//
// Each cell shows the texture (shrunk to fit when large) on a checkerboard
// that makes transparency visible, inside a grey outline of its full frame.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "assettools/AtlasDescriptor.h"
#include "assettools/GlyphRasterizer.h"
#include "assettools/PngCodec.h"

namespace fs = std::filesystem;
using namespace assettools;

namespace {

constexpr int kThumb = 168;      // px: the largest side a texture is shown at
constexpr int kCellWidth = 192;  // px per cell, including the margin
constexpr int kTextHeight = 36;  // px under the thumbnail: the name and the size
constexpr int kColumns = 8;
constexpr int kTitleHeight = 40;
constexpr int kNameSize = 13;       // px: large enough to read
constexpr int kSmallNameSize = 10;  // px: for the long names that do not fit at kNameSize

int fail(const std::string& message) {
  std::cerr << "lb_contact_sheet: " << message << "\n";
  return 1;
}

// Light art (white text, white faces) is shown on a dark board, the rest on a light one.
bool isLight(const RgbaImage& picture) {
  double sum = 0, weight = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const uint8_t* p = picture.pixel(x, y);
      sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) * p[3];
      weight += p[3];
    }
  }
  return weight > 0 && sum / weight > 215;
}

void checkerboard(RgbaImage& sheet, const PixelRect& r, bool darkBoard) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const bool odd = (((x - r.x) / 8) + ((y - r.y) / 8)) % 2 == 0;
      const uint8_t v = darkBoard ? (odd ? 70 : 96) : (odd ? 204 : 236);
      sheet.fill({x, y, 1, 1}, v, v, v, 255);
    }
  }
}

void outline(RgbaImage& sheet, const PixelRect& r, uint8_t v) {
  sheet.fill({r.x - 1, r.y - 1, r.width + 2, 1}, v, v, v, 255);
  sheet.fill({r.x - 1, r.y + r.height, r.width + 2, 1}, v, v, v, 255);
  sheet.fill({r.x - 1, r.y - 1, 1, r.height + 2}, v, v, v, 255);
  sheet.fill({r.x + r.width, r.y - 1, 1, r.height + 2}, v, v, v, 255);
}

}  // namespace

int main(int argc, char** argv) {
  std::string font;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc) {
      font = argv[++i];
    } else {
      files.push_back(arg);
    }
  }
  if (font.empty() || files.size() != 3) return fail("usage: --font FONT ATLAS.xml ATLAS.png OUT.png");

  std::ifstream in(files[0], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto regions = AtlasDescriptor::parse(text.str(), &error);
  if (!regions) return fail(files[0] + ": " + error);
  auto atlas = PngCodec::read(files[1], &error);
  if (!atlas) return fail(error);
  auto glyphs = GlyphRasterizer::open(font, 0, kNameSize, &error);
  auto smallGlyphs = GlyphRasterizer::open(font, 0, kSmallNameSize, &error);
  auto titleGlyphs = GlyphRasterizer::open(font, 0, 20, &error);
  if (!glyphs || !smallGlyphs || !titleGlyphs) return fail(error);

  std::sort(regions->begin(), regions->end(),
            [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
  const int cellHeight = kThumb + 12 + kTextHeight;
  const int rows = (static_cast<int>(regions->size()) + kColumns - 1) / kColumns;
  RgbaImage sheet(kColumns * kCellWidth, kTitleHeight + std::max(rows, 1) * cellHeight);
  sheet.fill({0, 0, sheet.width(), sheet.height()}, 255, 255, 255, 255);

  std::ostringstream title;
  title << fs::path(files[1]).stem().string() << "   " << regions->size() << " textures   page "
        << atlas->width() << " × " << atlas->height() << " px";
  titleGlyphs->drawText(sheet, 12, 8, title.str(), 0x202020, sheet.width() - 24);

  for (size_t i = 0; i < regions->size(); ++i) {
    const AtlasRegion& r = (*regions)[i];
    const int cx = static_cast<int>(i % kColumns) * kCellWidth;
    const int cy = kTitleHeight + static_cast<int>(i / kColumns) * cellHeight;
    RgbaImage full = AtlasDescriptor::extract(*atlas, r);
    const int factor = std::max(1, (std::max(full.width(), full.height()) + kThumb - 1) / kThumb);
    RgbaImage thumb = full.downscaled(factor);
    const PixelRect box{cx + (kCellWidth - thumb.width()) / 2, cy + 6 + (kThumb - thumb.height()) / 2,
                        thumb.width(), thumb.height()};
    checkerboard(sheet, box, isLight(thumb));
    sheet.blendFrom(thumb, {0, 0, thumb.width(), thumb.height()}, box.x, box.y);
    outline(sheet, box, 150);

    const int textY = cy + kThumb + 10;
    const GlyphRasterizer* nameGlyphs =
        glyphs->measure(r.name) <= kCellWidth - 8 ? glyphs.get() : smallGlyphs.get();
    const int nameWidth = std::min(nameGlyphs->measure(r.name), kCellWidth - 8);
    nameGlyphs->drawText(sheet, cx + (kCellWidth - nameWidth) / 2, textY, r.name, 0x000000, kCellWidth - 8);
    std::ostringstream size;
    size << r.frame.width << " × " << r.frame.height;
    if (factor > 1) size << "  (1/" << factor << ")";
    const std::string sizeText = size.str();
    const int sizeWidth = glyphs->measure(sizeText);
    glyphs->drawText(sheet, cx + (kCellWidth - sizeWidth) / 2, textY + 17, sizeText, 0x707070,
                     kCellWidth - 8);
  }
  if (!PngCodec::write(files[2], sheet, &error)) return fail(error);
  return 0;
}
