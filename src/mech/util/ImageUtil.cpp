#include "mech/util/ImageUtil.h"

#include <cmath>

#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"

namespace mech {

using platform::display::Canvas;
using platform::display::Image;

namespace {

// Draws the figure into a transparent texture as large as its bounds (plus
// `extraWidth`), the figure's origin at the top-left corner.
std::shared_ptr<Image> bake(Canvas& figure, double extraWidth) {
  auto b = figure.graphics().bounds();
  // The size runs from the figure's origin, not from its left edge, because the figure is drawn
  // unshifted: bounds starting at 10 and 20.5 wide, with 1 extra, give 31.5 and so 32 pixels.
  int w = std::max(1, int(std::ceil(b.x + b.width + extraWidth)));
  int h = std::max(1, int(std::ceil(b.y + b.height)));
  // Bounds hold the figure's own extent from its origin; a figure wholly at
  // negative coordinates still gets one pixel.
  auto texture = platform::display::RenderTexture::create(w, h);
  // When drawing fails the image is clear but keeps the computed size.
  if (!texture || !texture->draw(figure, platform::display::Matrix())) {
    physics::Printer::print("ImageUtil", "no renderer: an empty image");
    return Image::create(platform::display::Texture::fromColor(w, h, 0));
  }
  return Image::create(texture);
}

}  // namespace

std::shared_ptr<platform::display::DisplayObject> ImageUtil::pictureOr(const std::string& atlas,
                                                                     const std::string& name, double width,
                                                                     double height) {
  auto img = physics::RManager::getInstance().getImage(atlas, name);
  // An image without area counts as missing too, since it would give the part no size.
  if (img && img->width() > 0 && img->height() > 0) return img;
  auto clear = platform::display::Quad::create(width, height, 0xFFFFFF);
  clear->setAlpha(0);
  return clear;
}

std::shared_ptr<platform::display::MovieClip> ImageUtil::clipOr(
    std::vector<std::shared_ptr<platform::display::Texture>> frames, double fps) {
  // Null frames are dropped first, so a list of nothing but nulls also ends up with the clear
  // frame.
  std::erase(frames, nullptr);
  if (frames.empty()) frames.push_back(platform::display::Texture::fromColor(1, 1, 0));
  return platform::display::MovieClip::create(std::move(frames), fps);
}

std::shared_ptr<Image> ImageUtil::getRectImage(double width, double height, std::uint32_t color, double) {
  int w = std::max(1, int(std::ceil(width))), h = std::max(1, int(std::ceil(height)));
  auto img = Image::create(platform::display::Texture::fromColor(w, h, 0xFF000000u | (color & 0xFFFFFF)));
  // Textures have whole pixels, so the image is scaled back to the size asked for: a width of 10.4
  // uses 11 pixels shown as 10.4.
  img->setWidth(width);
  img->setHeight(height);
  return img;
}

std::shared_ptr<Image> ImageUtil::getPolyImage(const std::vector<Point>& points, std::uint32_t color,
                                               unsigned alpha) {
  auto figure = Canvas::create();
  auto& g = figure->graphics();
  // The opacity is a switch: any value but 0 fills fully.
  g.beginFill(color & 0xFFFFFF, alpha == 0 ? 0 : 1);
  if (!points.empty()) {
    g.moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) g.lineTo(points[i].x, points[i].y);
    g.lineTo(points[0].x, points[0].y);
  }
  g.endFill();
  return bake(*figure, 0);
}

std::vector<std::pair<ImageUtil::Point, ImageUtil::Point>> ImageUtil::dashes(Point p1, Point p2,
                                                                             double length, double gap) {
  std::vector<std::pair<Point, Point>> out;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y, L = std::hypot(dx, dy);
  // The negated tests also reject NaN. A length above 0 moves the loop forward even when the gap
  // is 0.
  if (!(length > 0) || !(gap >= 0) || !std::isfinite(L)) return out;
  auto at = [&](double d) { return L > 0 ? Point{p1.x + dx * d / L, p1.y + dy * d / L} : p1; };
  for (double d = 0; d < L;) {
    Point a = at(d);
    // Cuts the last dash at p2: for a line of 12 with length 5 and gap 5, the dashes run 0 to 5
    // and 10 to 12. A line of length 0 yields none.
    d = std::min(d + length, L);
    out.push_back({a, at(d)});
    d += gap;
  }
  return out;
}

void ImageUtil::drawDashed_ShapeEx(Canvas& shape, Point p1, Point p2, std::uint32_t color, double thickness,
                                   double length, double gap) {
  auto& g = shape.graphics();
  g.lineStyle(thickness, color & 0xFFFFFF);
  for (auto& [a, b] : dashes(p1, p2, length, gap)) {
    g.moveTo(a.x, a.y);
    g.lineTo(b.x, b.y);
  }
}

std::shared_ptr<Image> ImageUtil::drawDashed(Point p1, Point p2, std::uint32_t color, double length,
                                             double gap) {
  auto figure = Canvas::create();
  drawDashed_ShapeEx(*figure, p1, p2, color, 2, length, gap);
  // Adds one pixel of width, half the stroke's 2 units.
  return bake(*figure, 1);
}

}  // namespace mech
