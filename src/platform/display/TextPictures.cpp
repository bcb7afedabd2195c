/*
 * Keeps rendered lines of text in rows of a shared page texture. Each frame begins with
 * nextFrame(); find() then returns a kept picture or lays the text out, reserves space through
 * rowFor() and queues its quads. commit() draws the queue and marks those pictures ready. frame_
 * tells which rows are still in use, and generation_ tells holders of Picture pointers when these
 * may have gone.
 */
#include "platform/display/TextPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Matrix.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/SubTexture.h"
#include "platform/render/BatchRenderer.h"

namespace platform::display {

namespace {
// Clear pixels around each picture, so a linear sample at its edge reads no neighbour.
constexpr int kPad = 1;
constexpr int kFirstPageHeight = 1024;
constexpr std::size_t kNoRow = std::size_t(-1);
}  // namespace

std::unique_ptr<TextPictures> TextPictures::create(std::shared_ptr<BitmapFont> font, double fontSize,
                                                   double texelsPerUnit) {
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (!font || !(fontSize > 0) || !(texelsPerUnit > 0) || !render::BatchRenderer::current()) return nullptr;
  std::unique_ptr<TextPictures> p(new TextPictures(std::move(font), fontSize, texelsPerUnit));
  if (p->rowHeight_ > kFirstPageHeight || !p->makePage(kFirstPageHeight)) return nullptr;
  return p;
}

TextPictures::TextPictures(std::shared_ptr<BitmapFont> font, double fontSize, double texelsPerUnit)
    : font_(std::move(font)),
      fontSize_(fontSize),
      texelsPerUnit_(texelsPerUnit),
      wipes_(QuadBatch::create()),
      glyphs_(QuadBatch::create()) {
  // A font of size 16 with line height 20, shown at 24 units and 2 texels a unit, gives 30 units,
  // 60 pixels, and so rows of 62 with the padding.
  const double lineHeight = font_->lineHeight() * fontSize_ / font_->size();
  rowHeight_ = int(std::ceil(lineHeight * texelsPerUnit_)) + 2 * kPad;
}

TextPictures::~TextPictures() = default;

// Nothing is touched until the new page exists, so a failure leaves the old pictures usable. After
// that everything tied to the old page goes together: pending_ points into entries_, and the
// queued quads hold positions on the old page.
bool TextPictures::makePage(int height) {
  auto page = RenderTexture::create(kPageWidth, height);
  if (!page) return false;
  page_ = std::move(page);
  pageHeight_ = height;
  entries_.clear();
  rows_.clear();
  fillRow_ = 0;
  wipes_->reset();
  glyphs_->reset();
  pending_.clear();
  ++generation_;
  return true;
}

void TextPictures::nextFrame() {
  if (page_->contentLost()) makePage(pageHeight_);
  // The page is remade rather than copied: the pictures come back as they are asked for.
  if (missed_ && pageHeight_ < kMaxPageSide) makePage(std::min(2 * pageHeight_, kMaxPageSide));
  missed_ = false;
  ++frame_;
}

// Tries the current row, then a new row below the last, then the least recently used one. The
// width must not exceed kPageWidth, as a new or emptied row is returned without a check. The
// pointer holds only until rows_ next grows.
TextPictures::Row* TextPictures::rowFor(int width) {
  if (fillRow_ < rows_.size() && rows_[fillRow_].used + width <= kPageWidth) {
    rows_[fillRow_].lastUse = frame_;
    return &rows_[fillRow_];
  }
  const int nextY = rows_.empty() ? 0 : rows_.back().y + rowHeight_;
  if (nextY + rowHeight_ <= pageHeight_) {
    rows_.push_back({nextY, 0, frame_, {}});
    fillRow_ = rows_.size() - 1;
    return &rows_.back();
  }
  std::size_t oldest = kNoRow;
  // Pending rows are passed over because pending_ points at their entries, and because commit()
  // draws all wipes before all glyphs, so their queued glyphs would land on top of the new ones.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].lastUse < frame_ && !rows_[i].pending &&
        (oldest == kNoRow || rows_[i].lastUse < rows_[oldest].lastUse))
      oldest = i;
  if (oldest == kNoRow) return nullptr;
  Row& row = rows_[oldest];
  for (const auto& text : row.texts) entries_.erase(text);
  ++generation_;
  row.texts.clear();
  row.used = 0;
  row.lastUse = frame_;
  // A fully transparent quad; commit() draws it with blending off, so it replaces the old pixels
  // instead of leaving them visible.
  wipes_->addRect({0, double(row.y), double(kPageWidth), double(rowHeight_)}, nullptr, 0, 0);
  fillRow_ = oldest;
  return &row;
}

const TextPictures::Picture* TextPictures::find(const std::string& text) {
  if (auto it = entries_.find(text); it != entries_.end()) {
    use(it->second.picture);
    return &it->second.picture;
  }
  const BitmapFont::Arrangement a = font_->arrange(text, 1e9, 0, fontSize_, BitmapFont::HAlign::Left,
                                                   BitmapFont::VAlign::Top, false, 0);
  Entry entry;
  entry.picture.advance = a.bounds.width;
  entry.picture.ready = a.glyphs.empty();
  // A text without glyphs takes no space and is ready at once. Its row stays out of range, which
  // use() checks for.
  if (a.glyphs.empty()) return &entries_.emplace(text, std::move(entry)).first->second.picture;

  double inkLeft = a.glyphs.front().box.x, inkRight = a.glyphs.front().box.right();
  double inkTop = a.glyphs.front().box.y, inkBottom = a.glyphs.front().box.bottom();
  for (const auto& g : a.glyphs) {
    inkLeft = std::min(inkLeft, g.box.x);
    inkRight = std::max(inkRight, g.box.right());
    inkTop = std::min(inkTop, g.box.y);
    inkBottom = std::max(inkBottom, g.box.bottom());
  }
  // The picture covers the glyphs' pixels and a clear border, in whole page pixels.
  const double s = texelsPerUnit_;
  // Rounding outwards keeps partly covered pixels: ink from 0.5 to 10.2 units at 2 texels a unit
  // gives left 0 and width 22, border included.
  const int left = int(std::floor(inkLeft * s)) - kPad, top = int(std::floor(inkTop * s)) - kPad;
  const int width = int(std::ceil(inkRight * s)) + kPad - left;
  const int height = int(std::ceil(inkBottom * s)) + kPad - top;
  // A row holds the line with its border (the line's top kPad pixels
  // down); glyphs reaching beyond it would spill into the next row.
  if (width > kPageWidth || top < -kPad || kPad + top + height > rowHeight_) return nullptr;
  Row* row = rowFor(width);
  if (!row) {
    // Only a lack of room asks for a taller page; a text refused above for its shape would not fit
    // there either.
    missed_ = true;
    return nullptr;
  }
  const int x = row->used, y = row->y;
  row->used += width;
  row->pending = true;
  row->texts.push_back(text);
  // Stored as an index, because growing rows_ may move the rows.
  entry.picture.row = std::size_t(row - rows_.data());
  entry.picture.texture = SubTexture::create(page_, {double(x), double(y + kPad + top), double(width), double(height)});
  entry.picture.box = {left / s, top / s, width / s, height / s};
  for (const auto& g : a.glyphs)
    glyphs_->addRect({x - left + g.box.x * s, y + kPad + g.box.y * s, g.box.width * s, g.box.height * s},
                     g.glyph->texture);
  ++made_;
  // An unordered_map keeps its elements in place when it rehashes, so this pointer stays good
  // until the entry is erased.
  Picture* made = &entries_.emplace(text, std::move(entry)).first->second.picture;
  pending_.push_back(made);
  return made;
}

void TextPictures::use(const Picture& picture) {
  if (picture.row < rows_.size()) rows_[picture.row].lastUse = frame_;
}

// Wipes go first, or they would erase the new glyphs in reused rows. Clearing the pending flags
// lets those rows be reused in later frames.
void TextPictures::commit() {
  if (wipes_->numQuads() > 0) page_->draw(*wipes_, Matrix(), 1, render::BlendMode::None);
  if (glyphs_->numQuads() > 0) page_->draw(*glyphs_, Matrix());
  wipes_->reset();
  glyphs_->reset();
  for (Picture* p : pending_) p->ready = true;
  pending_.clear();
  for (auto& row : rows_) row.pending = false;
}

}  // namespace platform::display
