#pragma once
// TextPictures: one-line texts in one bitmap font and size, each drawn once,
// white, into a shared page (a render texture) and then shown as a single
// quad tinted in any colour. A crowd of short labels then costs a quad each
// instead of a quad a character, and all of them share one texture, so one
// draw call. Pictures sit in rows of one height; when the page is full, the
// row used least recently is drawn over, never one used in the current
// frame. When a frame's pictures do not all fit, the rest get none, and the
// page grows (up to kMaxPageSide pixels high) at the next frame. New
// pictures are drawn into the page only by commit(), which the owner calls
// seldom: drawing into a texture that frames still being rasterised sample
// makes the program wait for them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace platform::display {

class QuadBatch;
class RenderTexture;

class TextPictures {
 public:
  static constexpr int kPageWidth = 2048;
  static constexpr int kMaxPageSide = 4096;

  struct Picture {
    std::shared_ptr<Texture> texture;  // its region of the page; null for a text without pixels
    // Where the picture lies, in text units from the pen's start on the
    // line's top (as BitmapFont::arrange places a line's glyphs).
    Rectangle box;
    double advance = 0;  // from the pen's start to where the next character would start, units
    bool ready = false;  // drawn into the page (by commit()), so it may be shown
    std::size_t row = std::size_t(-1);  // its row of the page (none without pixels)
  };

  // Texts in `font` at `fontSize` units, drawn at `texelsPerUnit` page
  // pixels a unit (best: the window's pixels a unit, so the picture is
  // shown one to one). Null without a renderer (no window) or a font.
  static std::unique_ptr<TextPictures> create(std::shared_ptr<BitmapFont> font, double fontSize,
                                              double texelsPerUnit);
  ~TextPictures();

  // A new frame: rows used before it may be drawn over. Grows the page when
  // the frame before missed pictures, and starts afresh after a lost GL
  // context (whose page came back empty).
  void nextFrame();
  // The picture of `text`, made when new (ready once commit() drew it);
  // null when this frame's and the uncommitted pictures already fill the
  // page, or the text is wider than it. Valid until the next frame.
  const Picture* find(const std::string& text);
  // A picture found earlier in this generation, used in this frame too (its
  // row is then not drawn over): what find() does without the look-up.
  void use(const Picture& picture);
  // Changes whenever a kept picture may have gone (a row drawn over, the
  // page made anew): pictures found in an earlier generation must be found again.
  std::uint64_t generation() const { return generation_; }
  // Draws the pictures made since the last call into the page and makes them ready.
  void commit();
  std::size_t pending() const { return pending_.size(); }

  double texelsPerUnit() const { return texelsPerUnit_; }
  // Pictures kept now, and made since the start (a text kept is not made again).
  std::size_t size() const { return entries_.size(); }
  std::size_t made() const { return made_; }
  int pageHeight() const { return pageHeight_; }

 private:
  struct Row {
    int y = 0, used = 0;
    std::uint64_t lastUse = 0;
    bool pending = false;  // holds pictures not yet drawn: never drawn over
    std::vector<std::string> texts;
  };
  struct Entry {
    Picture picture;
  };
  TextPictures(std::shared_ptr<BitmapFont> font, double fontSize, double texelsPerUnit);
  bool makePage(int height);
  // A row with `width` pixels free, used in this frame from now on; null when none can be had.
  Row* rowFor(int width);

  std::shared_ptr<BitmapFont> font_;
  double fontSize_, texelsPerUnit_;
  int rowHeight_ = 0, pageHeight_ = 0;
  std::shared_ptr<RenderTexture> page_;
  std::unordered_map<std::string, Entry> entries_;
  std::vector<Row> rows_;
  std::size_t fillRow_ = 0;  // the row new pictures go into while it has room
  std::uint64_t frame_ = 1, generation_ = 0;
  bool missed_ = false;
  std::size_t made_ = 0;
  // The pictures made since the last commit: rows to wipe, then glyphs to draw.
  std::shared_ptr<QuadBatch> wipes_, glyphs_;
  std::vector<Picture*> pending_;
};

}  // namespace platform::display
