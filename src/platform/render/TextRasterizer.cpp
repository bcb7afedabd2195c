/*
 * Lays out UTF-8 text in lines and draws it into a premultiplied picture through SDL_ttf.
 * Measuring and drawing share one cache of open fonts, and drawing runs the layout first, so both
 * agree on the line breaks. Fonts opened from memory keep reading the cached file bytes, which
 * therefore have to outlive them. The caches carry no lock here.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::render {

namespace {

// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte or an invalid lead counts as one byte, so decoding still moves
  // forward.
  return 1;
}

// Byte offsets into the source string, with `end` exclusive, so that layout can cut the original
// text between characters.
struct CodePoint {
  std::size_t begin, end;
  std::uint32_t value;
};

std::vector<CodePoint> decode(const std::string& s) {
  std::vector<CodePoint> out;
  for (std::size_t i = 0; i < s.size();) {
    // A sequence cut off by the end of the string is shortened to the bytes that are there.
    std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
    std::uint32_t v =
        n == 1 ? static_cast<unsigned char>(s[i]) : static_cast<unsigned char>(s[i]) & (0x7F >> n);
    // Each further byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D.
    for (std::size_t k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({i, i + n, v});
    i += n;
  }
  return out;
}

// CJK characters may be broken between, like spaces between words.
bool isCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Font files up to this size are read whole (the bundled one is 5 MB);
// a larger one is read from the file as it is used.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

// The bytes of a font file, read on first use: empty when it is too large
// or cannot be read (the font is then opened from the file, which reports why).
const std::vector<char>& fileBytes(std::map<std::string, std::vector<char>>& files, const std::string& file) {
  auto it = files.find(file);
  if (it != files.end()) return it->second;
  std::vector<char> bytes;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > 0 && size <= kMaxFontBytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.resize(std::size_t(size));
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
  }
  // An empty result is stored too, so a file that could not be read is not tried again here.
  // References into a std::map stay valid when later files are added.
  return files.emplace(file, std::move(bytes)).first->second;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

TextRasterizer& TextRasterizer::instance() {
  static TextRasterizer r;
  return r;
}

TextRasterizer::~TextRasterizer() {
  // Fonts are closed before TTF_Quit, and while files_ still exists, since members are destroyed
  // after this body.
  for (auto& [key, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f));
  if (initialised_) TTF_Quit();
}

// The returned font belongs to the cache, and callers must not close it. Bold is part of the key
// because the style is set on the font object itself. A failed open is not cached, so a later call
// tries again.
void* TextRasterizer::font(const std::string& file, int size, bool bold) {
  if (!initialised_) {
    if (TTF_Init() != 0) {
      error_ = TTF_GetError();
      return nullptr;
    }
    initialised_ = true;
  }
  auto key = std::make_tuple(file, size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  const std::vector<char>& bytes = fileBytes(files_, file);
  if (!bytes.empty()) {
    // The stream only points at the cached bytes; the 1 below lets SDL_ttf close the stream, not
    // free the bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (rw) f = TTF_OpenFontIndexRW(rw, 1, std::max(size, 1), 0);
  } else {
    f = TTF_OpenFontIndex(file.c_str(), std::max(size, 1), 0);
  }
  if (!f) {
    error_ = std::string("font ") + file + ": " + TTF_GetError();
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_[key] = f;
  return f;
}

bool TextRasterizer::canOpen(const std::string& fontFile) { return font(fontFile, 12, false) != nullptr; }

int TextRasterizer::lineWidth(void* f, const std::string& line, float letterSpacing) {
  if (line.empty()) return 0;
  auto* ttf = static_cast<TTF_Font*>(f);
  // Without spacing the line is measured as a whole, as it is drawn; with spacing the advances are
  // summed, as render moves its pen.
  if (letterSpacing == 0) {
    int w = 0;
    TTF_SizeUTF8(ttf, line.c_str(), &w, nullptr);
    return w;
  }
  float w = 0;
  auto cps = decode(line);
  for (auto& cp : cps) {
    int advance = 0;
    TTF_GlyphMetrics32(ttf, cp.value, nullptr, nullptr, nullptr, nullptr, &advance);
    w += float(advance) + letterSpacing;
  }
  // The gap after the last character does not count: three advances of 10 with spacing 2 give 36 -
  // 2 = 34.
  return int(std::ceil(std::max(0.0f, w - letterSpacing)));
}

TextRasterizer::Layout TextRasterizer::layout(const Request& r) {
  Layout out;
  void* f = font(r.fontFile, r.size, r.bold);
  if (!f) return out;
  out.lineHeight = TTF_FontLineSkip(static_cast<TTF_Font*>(f));
  std::size_t start = 0;
  std::vector<std::string> paragraphs;
  for (std::size_t nl; (nl = r.text.find('\n', start)) != std::string::npos; start = nl + 1)
    paragraphs.push_back(r.text.substr(start, nl - start));
  // The rest after the last newline is a paragraph even when empty, so empty text still yields one
  // line and its height.
  paragraphs.push_back(r.text.substr(start));

  for (auto& para : paragraphs) {
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (r.maxWidth <= 0 || lineWidth(f, para, r.letterSpacing) <= r.maxWidth) {
      out.lines.push_back(para);
      continue;
    }
    auto cps = decode(para);
    std::size_t lineStart = 0;  // index into cps of the line's first character
    std::size_t lastBreak = 0;  // the line may end before cps[lastBreak] (not after lineStart: none)
    std::size_t i = 0;
    while (i < cps.size()) {
      if (i > lineStart && (cps[i - 1].value == ' ' || isCjk(cps[i].value) || isCjk(cps[i - 1].value)))
        lastBreak = i;
      // A space may hang past the edge; the line breaks after it.
      if (i > lineStart && cps[i].value != ' ' &&
          lineWidth(f, para.substr(cps[lineStart].begin, cps[i].end - cps[lineStart].begin),
                    r.letterSpacing) > r.maxWidth) {
        // If "aa bb" has room for four characters, the second b overflows, the cut falls before
        // the first b, and "aa" is stored. Without a break the word is split before character i;
        // as i is past lineStart, each line takes at least one character and the loop ends.
        std::size_t cut = lastBreak > lineStart ? lastBreak : i;
        out.lines.push_back(
            trimRight(para.substr(cps[lineStart].begin, cps[cut].begin - cps[lineStart].begin)));
        lineStart = cut;
        while (lineStart < cps.size() && cps[lineStart].value == ' ') ++lineStart;
        lastBreak = 0;
        i = lineStart;
        continue;
      }
      ++i;
    }
    // Nothing is added when only spaces were left. This last piece is not trimmed, so its trailing
    // spaces count in its width.
    if (lineStart < cps.size()) out.lines.push_back(para.substr(cps[lineStart].begin));
  }
  for (auto& line : out.lines) {
    int w = lineWidth(f, line, r.letterSpacing);
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  }
  out.height = int(out.lines.size()) * out.lineHeight;
  return out;
}

Pixels TextRasterizer::render(const Request& r, int boxWidth, int boxHeight, HAlign h, VAlign v) {
  Pixels out(std::max(boxWidth, 0), std::max(boxHeight, 0));
  out.premultiplied = true;
  void* f = font(r.fontFile, r.size, r.bold);
  if (!f || out.empty()) return out;
  auto* ttf = static_cast<TTF_Font*>(f);
  Layout lay = layout(r);
  const std::uint8_t cr = (r.color >> 16) & 255, cg = (r.color >> 8) & 255, cb = r.color & 255;
  // Text taller than the box gives a negative top when centred: 30 in a box of 20 starts at -5,
  // and blit clips both ends.
  int top = v == VAlign::Top      ? 0
            : v == VAlign::Center ? (boxHeight - lay.height) / 2
                                  : boxHeight - lay.height;

  // Coverage of one rendered surface, composited over what is there.
  auto blit = [&](SDL_Surface* glyphs, int left, int topY) {
    // Takes ownership of `glyphs` and frees it; a null surface from a failed rendering draws
    // nothing.
    if (!glyphs) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      int ty = topY + y;
      if (ty < 0 || ty >= out.height) continue;
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        int tx = left + x;
        if (tx < 0 || tx >= out.width) continue;
        unsigned a = row[x * 4 + 3];
        if (a == 0) continue;
        std::uint8_t* d = &out.rgba[(std::size_t(ty) * out.width + tx) * 4];
        unsigned keep = 255 - a;
        // Source-over with premultiplied colour, which matters where neighbouring glyphs overlap.
        // A channel of 200 at coverage 128 on an empty pixel gives (25600 + 127) / 255 = 100, with
        // alpha 128.
        d[0] = std::uint8_t((cr * a + d[0] * keep + 127) / 255);
        d[1] = std::uint8_t((cg * a + d[1] * keep + 127) / 255);
        d[2] = std::uint8_t((cb * a + d[2] * keep + 127) / 255);
        d[3] = std::uint8_t((255 * a + d[3] * keep + 127) / 255);
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  };

  // Only the alpha of the glyphs is used; the requested colour comes in when blending.
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    const std::string& line = lay.lines[i];
    if (line.empty()) continue;
    int w = lay.lineWidths[i];
    int left = h == HAlign::Left ? 0 : h == HAlign::Center ? (boxWidth - w) / 2 : boxWidth - w;
    int y = top + int(i) * lay.lineHeight;
    if (r.letterSpacing == 0) {
      blit(TTF_RenderUTF8_Blended(ttf, line.c_str(), white), left, y);
      continue;
    }
    float pen = float(left);
    for (auto& cp : decode(line)) {
      int advance = 0;
      TTF_GlyphMetrics32(ttf, cp.value, nullptr, nullptr, nullptr, nullptr, &advance);
      // Rounded only for placing, so fractions do not add up to an error: with advance 10 and
      // spacing 0.5 the pen goes 0, 10.5, 21 and the glyphs land at 0, 11, 21.
      if (cp.value != ' ') blit(TTF_RenderGlyph32_Blended(ttf, cp.value, white), int(std::lround(pen)), y);
      pen += float(advance) + r.letterSpacing;
    }
  }
  return out;
}

}  // namespace platform::render
