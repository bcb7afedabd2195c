#pragma once
// BitmapFont: text drawn from pictures of its characters, read from a
// BMFont XML descriptor (<font><info size/><common lineHeight base/>
// <pages><page file/></pages><chars><char id x y width height xoffset
// yoffset xadvance/></chars><kernings/></font>) and the page picture it
// names (one page). Fonts are registered by name, so that text fields whose
// font name is a registered bitmap font draw with it ("SYSTEM_FONT", the
// generated default, among them).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace platform::display {

class BitmapFont {
 public:
  // The name of the generated default font.
  static constexpr const char* kSystemFont = "SYSTEM_FONT";

  struct Glyph {
    char32_t id = 0;
    std::shared_ptr<Texture> texture;  // null for glyphs without pixels (the space)
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    double width = 0, height = 0;
  };
  // One glyph placed by arrange(), in the text box's units.
  struct Placed {
    const Glyph* glyph;
    Rectangle box;
  };
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };
  struct Arrangement {
    std::vector<Placed> glyphs;
    Rectangle bounds;  // around the lines of text
    double scale = 1;  // font size / the size the font was drawn at
  };

  // The font described by `xml` on `page` (its first page picture); null,
  // with the reason in `error`, when the descriptor is not BMFont XML.
  static std::shared_ptr<BitmapFont> create(std::shared_ptr<Texture> page, const std::string& xml,
                                            std::string* error = nullptr);
  // The font of a .fnt file and the page picture beside it that it names.
  static std::shared_ptr<BitmapFont> fromFile(const std::string& fntPath, std::string* error = nullptr);

  // Registers a font under a name; false when the name is taken or the font is null.
  static bool registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
  static void unregisterFont(const std::string& name);
  // The font registered under `name`, or null.
  static std::shared_ptr<BitmapFont> find(const std::string& name);

  // The face name, the pixel size it was drawn at, the distance between
  // lines and from a line's top to its baseline, in the font's pixels.
  const std::string& face() const { return face_; }
  double size() const { return size_; }
  double lineHeight() const { return lineHeight_; }
  double baseline() const { return baseline_; }
  const std::shared_ptr<Texture>& page() const { return page_; }
  // The glyph of a character, or null when the font lacks it.
  const Glyph* glyph(char32_t id) const;
  // Extra advance between two characters (usually negative), font pixels.
  double kerning(char32_t first, char32_t second) const;

  // Lays `text` (UTF-8) out at `fontSize` in a box of width × height:
  // lines break at "\n" and, with `wrap`, between words and after CJK
  // characters where a line would grow wider than the box; `letterSpacing`
  // units are added after every character. Characters the font lacks are
  // left out.
  Arrangement arrange(const std::string& text, double width, double height, double fontSize, HAlign h,
                      VAlign v, bool wrap, double letterSpacing) const;

 private:
  BitmapFont() = default;
  std::string face_;
  double size_ = 0, lineHeight_ = 0, baseline_ = 0;
  std::shared_ptr<Texture> page_;
  std::map<char32_t, Glyph> glyphs_;
  std::map<std::pair<char32_t, char32_t>, double> kernings_;
};

}  // namespace platform::display
