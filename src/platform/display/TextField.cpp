/*
 * Works out lazily what the text looks like and draws it. A changed property only marks the field
 * dirty; textBounds(), localBounds() and render() each call update() first, which rebuilds the
 * shown size, the text bounds and the picture together. A bitmap font leaves its quads in glyphs_,
 * any other font leaves one rasterised texture_, and render() picks whichever is set.
 */
#include "platform/display/TextField.h"

#include <cmath>

#include "platform/display/BitmapFont.h"
#include "platform/display/FontTable.h"
#include "platform/display/Painter.h"
#include "platform/display/QuadBatch.h"
#include "platform/render/TextRasterizer.h"

namespace platform::display {

using render::TextRasterizer;

std::shared_ptr<TextField> TextField::create(double width, double height, std::string text) {
  return std::shared_ptr<TextField>(new TextField(width, height, std::move(text)));
}

// The results are mutable because localBounds() is const yet must see a fresh layout. glyphs_ is
// dropped first, since render() prefers it and would otherwise go on showing the old bitmap text
// after a font change.
void TextField::update() const {
  if (!dirty_) return;
  dirty_ = false;
  glyphs_.reset();
  if (updateBitmapText()) return;
  TextRasterizer::Request req;
  req.text = text_;
  req.fontFile = FontTable::instance().resolve(fontName_);
  req.size = int(std::lround(fontSize_));
  req.bold = bold_;
  req.color = color_;
  req.letterSpacing = float(letterSpacing_);
  // Wrapping needs a fixed width, so when auto-size takes the width from the text, maxWidth stays
  // 0.
  bool wrapAtBox = wordWrap_ && (autoSize_ == AutoSize::None || autoSize_ == AutoSize::Vertical);
  req.maxWidth = wrapAtBox ? int(std::floor(boxWidth_)) : 0;
  auto& tr = TextRasterizer::instance();
  TextRasterizer::Layout lay = tr.layout(req);
  shownWidth_ = boxWidth_;
  shownHeight_ = boxHeight_;
  if (autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both) shownWidth_ = lay.width;
  if (autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both) shownHeight_ = lay.height;

  auto h = hAlign_ == "left"    ? TextRasterizer::HAlign::Left
           : hAlign_ == "right" ? TextRasterizer::HAlign::Right
                                : TextRasterizer::HAlign::Center;
  auto v = vAlign_ == "top"      ? TextRasterizer::VAlign::Top
           : vAlign_ == "bottom" ? TextRasterizer::VAlign::Bottom
                                 : TextRasterizer::VAlign::Center;
  int pw = int(std::ceil(shownWidth_)), ph = int(std::ceil(shownHeight_));
  // With pw 100 and a layout 60 wide, the text starts at 0, 20 or 40. Text wider than its box gets
  // a negative offset: 120 wide and centred starts at -10.
  double left = h == TextRasterizer::HAlign::Left     ? 0
                : h == TextRasterizer::HAlign::Center ? (pw - lay.width) / 2
                                                      : pw - lay.width;
  double top = v == TextRasterizer::VAlign::Top      ? 0
               : v == TextRasterizer::VAlign::Center ? (ph - lay.height) / 2
                                                     : ph - lay.height;
  textBounds_ = {left, top, double(lay.width), double(lay.height)};
  texture_.reset();
  // Empty text or a box without area has bounds but no texture, and render() then draws nothing.
  if (text_.empty() || pw <= 0 || ph <= 0) return;
  texture_ = Texture::fromPixels(tr.render(req, pw, ph, h, v));
}

bool TextField::updateBitmapText() const {
  auto font = BitmapFont::find(fontName_);
  if (!font) return false;
  using B = BitmapFont;
  auto h = hAlign_ == "left" ? B::HAlign::Left : hAlign_ == "right" ? B::HAlign::Right : B::HAlign::Center;
  auto v = vAlign_ == "top" ? B::VAlign::Top : vAlign_ == "bottom" ? B::VAlign::Bottom : B::VAlign::Center;
  bool fitWidth = autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::Both;
  bool fitHeight = autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::Both;
  bool wrap = wordWrap_ && !fitWidth;
  // A fitted side is laid out from the left or top, because aligning against the old box would
  // shift the text out of the fitted one, which starts at 0.
  B::Arrangement a = font->arrange(text_, boxWidth_, boxHeight_, fontSize_, fitWidth ? B::HAlign::Left : h,
                                   fitHeight ? B::VAlign::Top : v, wrap, letterSpacing_);
  shownWidth_ = fitWidth ? a.bounds.width : boxWidth_;
  shownHeight_ = fitHeight ? a.bounds.height : boxHeight_;
  textBounds_ = a.bounds;
  texture_.reset();
  glyphs_ = QuadBatch::create();
  for (auto& g : a.glyphs) glyphs_->addRect(g.box, g.glyph->texture, color_);
  return true;
}

void TextField::setWidth(double w) { change(boxWidth_, w); }
void TextField::setHeight(double h) { change(boxHeight_, h); }

Rectangle TextField::textBounds() {
  update();
  return textBounds_;
}

Rectangle TextField::localBounds() const {
  update();
  return {0, 0, shownWidth_, shownHeight_};
}

void TextField::render(Painter& painter) {
  update();
  if (glyphs_) return glyphs_->render(painter);
  if (!texture_ || !texture_->gpu()) return;
  // White leaves the texture's colours as they are: the text colour went into the pixels through
  // req.color.
  const std::uint32_t colors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  const double alphas[4] = {1, 1, 1, 1};
  painter.drawRect({0, 0, texture_->width(), texture_->height()}, texture_->uv(), colors, alphas,
                   texture_->gpu().get());
}

}  // namespace platform::display
