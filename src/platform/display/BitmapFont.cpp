/*
 * Turns a descriptor and its page picture into a font and lays UTF-8 text out with it. Loading
 * from a file finds the page picture first, then hands over to the shared building step, which
 * fills the glyph and kerning tables that layout only reads. Layout goes through three passes:
 * decoded characters become pieces, pieces become lines, lines become placed boxes. The tables
 * stay in font pixels and are scaled during layout. Named fonts live in a registry held by the
 * current context.
 */
#include "platform/display/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/core/Context.h"
#include "platform/display/SubTexture.h"

namespace platform::display {

namespace {

struct FontRegistry {
  std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
};

FontRegistry& registry() { return core::Context::current().instance<FontRegistry>(); }

std::vector<char32_t> decode(const std::string& s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the string counts as stray too: with size 3, a two-byte
    // lead at index 2 gives 2 + 1 >= 3. This keeps the loop below inside the string.
    if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      ++i;  // a stray byte: skipped
      continue;
    }
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((b >> 6) != 2) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    i += std::size_t(extra) + 1;
    if (ok) out.push_back(cp);
  }
  return out;
}

// Characters after which a line may break without a space: CJK text.
bool breaksAround(char32_t c) { return c >= 0x2E80 && c <= 0xFFEF; }

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::create(std::shared_ptr<Texture> page, const std::string& xml,
                                               std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<BitmapFont> {
    if (error) *error = why;
    return nullptr;
  };
  if (!page) return fail("no page picture");
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str())) return fail("descriptor is not XML");
  pugi::xml_node root = doc.child("font");
  if (!root) return fail("descriptor has no <font>");
  std::shared_ptr<BitmapFont> f(new BitmapFont());
  f->page_ = page;
  f->face_ = root.child("info").attribute("face").as_string();
  // The sign is dropped because arrange() divides by this size.
  f->size_ = std::abs(root.child("info").attribute("size").as_double());
  f->lineHeight_ = root.child("common").attribute("lineHeight").as_double();
  f->baseline_ = root.child("common").attribute("base").as_double();
  // Keeps the divisor above zero when the descriptor gives no size.
  if (f->size_ <= 0) f->size_ = f->lineHeight_ > 0 ? f->lineHeight_ : 1;
  for (pugi::xml_node c : root.child("chars").children("char")) {
    Glyph g;
    g.id = char32_t(c.attribute("id").as_uint());
    g.xOffset = c.attribute("xoffset").as_double();
    g.yOffset = c.attribute("yoffset").as_double();
    g.xAdvance = c.attribute("xadvance").as_double();
    g.width = c.attribute("width").as_double();
    g.height = c.attribute("height").as_double();
    Rectangle region{c.attribute("x").as_double(), c.attribute("y").as_double(), g.width, g.height};
    // A glyph without area gets no texture; arrange() still advances past it but places no box.
    if (g.width > 0 && g.height > 0) g.texture = SubTexture::create(page, region);
    // A repeated id replaces the earlier glyph.
    f->glyphs_[g.id] = std::move(g);
  }
  for (pugi::xml_node k : root.child("kernings").children("kerning"))
    f->kernings_[{char32_t(k.attribute("first").as_uint()), char32_t(k.attribute("second").as_uint())}] =
        k.attribute("amount").as_double();
  if (f->glyphs_.empty()) return fail("descriptor has no characters");
  return f;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& fntPath, std::string* error) {
  std::ifstream in(fntPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + fntPath;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  pugi::xml_document doc;
  // The parse result is not checked here: broken XML leaves no page name, so it ends in the error
  // below. This parse only finds the page; create() parses the text again for the rest.
  doc.load_string(text.str().c_str());
  std::string file = doc.child("font").child("pages").child("page").attribute("file").as_string();
  // The page lies beside the descriptor; a name with folders in it is not followed.
  std::string leaf = std::filesystem::path(file).filename().string();
  if (leaf.empty()) {
    if (error) *error = "descriptor names no page picture";
    return nullptr;
  }
  auto page = Texture::fromFile((std::filesystem::path(fntPath).parent_path() / leaf).string());
  return create(page, text.str(), error);
}

bool BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
  if (!font) return false;
  // emplace leaves an existing entry alone, so replacing a font takes unregisterFont() first.
  return registry().fonts.emplace(name, std::move(font)).second;
}

void BitmapFont::unregisterFont(const std::string& name) { registry().fonts.erase(name); }

std::shared_ptr<BitmapFont> BitmapFont::find(const std::string& name) {
  auto* r = core::Context::current().find<FontRegistry>();
  if (!r) return nullptr;
  auto it = r->fonts.find(name);
  return it == r->fonts.end() ? nullptr : it->second;
}

// The pointer leads into this font's own table, so whoever keeps it, or an Arrangement holding it,
// must keep the font alive.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t id) const {
  auto it = glyphs_.find(id);
  return it == glyphs_.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
  auto it = kernings_.find({first, second});
  return it == kernings_.end() ? 0 : it->second;
}

BitmapFont::Arrangement BitmapFont::arrange(const std::string& text, double width, double height,
                                            double fontSize, HAlign h, VAlign v, bool wrap,
                                            double letterSpacing) const {
  Arrangement out;
  // Size 16 on a font drawn at 32 gives 0.5; a size of zero or less means the font's own size.
  double scale = fontSize > 0 ? fontSize / size_ : 1;
  out.scale = scale;
  std::vector<char32_t> chars = decode(text);
  // Cut into pieces a line may break between: words, single CJK
  // characters, runs of spaces, line ends.
  struct Piece {
    std::vector<char32_t> chars;
    double width = 0;
    bool space = false, newline = false;
  };
  std::vector<Piece> pieces;
  for (char32_t c : chars) {
    if (c == '\r') continue;
    bool space = c == ' ' || c == '\t';
    bool newline = c == '\n';
    if (newline || breaksAround(c) || pieces.empty() || pieces.back().newline ||
        pieces.back().space != space || breaksAround(pieces.back().chars.back()))
      pieces.push_back({{}, 0, space, newline});
    if (newline) continue;
    const Glyph* g = glyph(c == '\t' ? ' ' : c);
    if (!g) continue;
    Piece& p = pieces.back();
    if (!p.chars.empty()) p.width += kerning(p.chars.back(), c) * scale;
    p.width += g->xAdvance * scale + letterSpacing;
    p.chars.push_back(c == '\t' ? ' ' : c);
  }
  // Greedy lines.
  std::vector<std::vector<const Piece*>> lines(1);
  std::vector<double> widths(1, 0);
  // Lines hold pointers into pieces, so pieces must not grow or move from here on.
  for (const Piece& p : pieces) {
    if (p.newline) {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    // In a box 100 wide, a line of 40 plus a space of 10 cannot take a word of 60 (110 > 100): the
    // space is taken off again, leaving 40, and the word opens a new line. A piece wider than the
    // box is not split; it stands on a line and overflows.
    if (wrap && !p.space && !lines.back().empty() && widths.back() + p.width > width) {
      while (!lines.back().empty() && lines.back().back()->space) {
        widths.back() -= lines.back().back()->width;
        lines.back().pop_back();
      }
      lines.emplace_back();
      widths.push_back(0);
    }
    // With wrap on this also holds after a "\n"; only the first line keeps its leading spaces.
    if (p.space && lines.back().empty() && lines.size() > 1 && wrap)
      continue;  // no spaces at a wrapped line's start
    lines.back().push_back(&p);
    widths.back() += p.width;
  }
  double lineStep = lineHeight_ * scale;
  // Empty text still has one line, so its bounds are one line high.
  double textHeight = lineStep * double(lines.size());
  // Two lines of 30 in a height of 100 start at 0, 20 or 40. Text taller than the box gets a
  // negative top when centred or set to the bottom.
  double top = v == VAlign::Top ? 0 : v == VAlign::Center ? (height - textHeight) / 2 : height - textHeight;
  double left = 0, right = 0;
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double shown = widths[i];
    // Trailing spaces would push centred and right-aligned text to the left, so they don't count
    // here.
    for (auto it = lines[i].rbegin(); it != lines[i].rend() && (*it)->space; ++it) shown -= (*it)->width;
    double x = h == HAlign::Left ? 0 : h == HAlign::Center ? (width - shown) / 2 : width - shown;
    // The first line sets both edges outright; starting from 0 would stretch the bounds of
    // right-aligned text to the box's left side.
    if (first || x < left) left = x;
    if (first || x + shown > right) right = x + shown;
    first = false;
    double y = top + lineStep * double(i);
    char32_t previous = 0;
    for (const Piece* p : lines[i])
      for (char32_t c : p->chars) {
        // Not null: the first pass kept only characters with a glyph, and stored tabs as spaces.
        const Glyph* g = glyph(c);
        if (previous) x += kerning(previous, c) * scale;
        if (g->texture)
          out.glyphs.push_back(
              {g, {x + g->xOffset * scale, y + g->yOffset * scale, g->width * scale, g->height * scale}});
        x += g->xAdvance * scale + letterSpacing;
        previous = c;
      }
  }
  out.bounds = {left, top, right - left, textHeight};
  return out;
}

}  // namespace platform::display
