/*
 * Looks up atlas regions, tears down display objects, splits matrices into scales and angles, and
 * builds or reshapes pixel buffers in memory. The functions keep no state between calls apart from
 * one path string held in the current Context. Pixel data is four bytes per pixel, row after row,
 * so a pixel starts at (y * width + x) * 4. Lookups and pixel functions with nothing to give
 * return null, an empty optional or an empty container.
 */
#include "tavra/tooles/Util.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Amf3.h"
#include "platform/core/Context.h"
#include "platform/runtime/SystemInfo.h"

namespace tavra {

using platform::core::Value;

namespace {
struct UtilSettings {
  std::string applicationDirectoryPath;
};
}  // namespace

// The reference is to the stored string itself, so callers set the prefix through it as well as
// read it.
std::string& Util::applicationDirectoryPath() {
  return platform::core::Context::current().instance<UtilSettings>().applicationDirectoryPath;
}

std::shared_ptr<platform::display::Texture> Util::getTextureByName(const LibObj* libObj, const std::string& libName) {
  // `ts` stays empty until a first page has been sliced, so a library still loading gives null
  // here.
  if (!libObj || !libObj->ts) return nullptr;
  auto it = libObj->ts->find(libName);
  return it == libObj->ts->end() ? nullptr : it->second.t;
}

std::vector<Util::Piece> Util::getTextureArrByName(const LibObj* libObj, const std::string& libName) {
  std::vector<Piece> pieces;
  if (!libObj) return pieces;
  // A region with this exact name wins; the "clipping" list is looked at only when there is none.
  if (auto t = getTextureByName(libObj, libName)) {
    pieces.push_back({t, 0, 0});
    return pieces;
  }
  const Value& list = libObj->data["clipping"][libName];
  if (!list.isArray()) return pieces;
  const auto& dense = list.asArray().dense;
  for (auto it = dense.rbegin(); it != dense.rend(); ++it) {
    auto t = getTextureByName(libObj, (*it)["name"].toString());
    // Pieces already gathered are kept: for entries a, b, c with b missing, the result is c alone.
    if (!t) break;
    pieces.push_back({t, (*it)["x"].toNumber(), (*it)["y"].toNumber()});
  }
  return pieces;
}

void Util::clearDisposeDisplay(platform::display::DisplayObjectContainer& container) {
  while (container.numChildren() > 0) container.removeChildAt(container.numChildren() - 1, true);
}

// Removal with `true` also disposes, so the object needs its own dispose call only when it has no
// parent.
void Util::disposeDisplay(platform::display::DisplayObject& d) {
  if (d.parent())
    d.removeFromParent(true);
  else
    d.dispose();
}

std::optional<Value> Util::clone(const Value& o) {
  if (o.isNullish()) return std::nullopt;
  return platform::core::amf3::deepCopy(o);
}

// Reads each skew from the ratio within one matrix column, then divides that column by the angle's
// cosine or sine to get the scale. A quarter turn (a 0, b 1, c -1, d 0) gives both skews π/2 and
// both scales 1, so it becomes a plain rotation. Since atan stays within ±π/2, a half turn comes
// out as rotation 0 with both scales -1.
void Util::setTransformationMatrix(platform::display::DisplayObject& d, const platform::display::Matrix& m) {
  constexpr double kQuarter = M_PI / 4;
  double skewX = std::atan(-m.c / m.d), skewY = std::atan(m.b / m.a);
  // A column of two zeros gives 0/0, which is NaN; angle 0 then leads to scale 0 instead of
  // spreading NaN to the display.
  if (std::isnan(skewX)) skewX = 0;
  if (std::isnan(skewY)) skewY = 0;
  // Below 45° the cosine is the larger divisor, otherwise the sine is, so the division is never by
  // a value near 0.
  double scaleY = (skewX > -kQuarter && skewX < kQuarter) ? m.d / std::cos(skewX) : -m.c / std::sin(skewX);
  double scaleX = (skewY > -kQuarter && skewY < kQuarter) ? m.a / std::cos(skewY) : m.b / std::sin(skewY);
  d.setPivotX(0);
  d.setPivotY(0);
  d.setX(m.tx);
  d.setY(m.ty);
  d.setScaleX(scaleX);
  d.setScaleY(scaleY);
  // Equal skews are the same thing as a rotation. Each branch also clears the properties it does
  // not use, because values left from an earlier call would add to the new transform.
  if (std::abs(skewX - skewY) < 1e-9) {
    d.setRotation(skewX);
    d.setSkewX(0);
    d.setSkewY(0);
  } else {
    d.setRotation(0);
    d.setSkewX(skewX);
    d.setSkewY(skewY);
  }
}

double Util::getDist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

platform::display::Point Util::rotationPoint(double angle, const platform::display::Point& p,
                                             const platform::display::Point& cp) {
  // Point (1, 0) turned by π/2 with `cp` (10, 0) gives (10, 1).
  double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s + cp.x, p.y * c + p.x * s + cp.y};
}

std::string Util::getCurrOS() {
  std::string os = platform::runtime::SystemInfo::osDescription();
  // The cast to unsigned char matters: tolower is undefined for negative char values.
  std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // The order decides when several names occur: a text holding both "iphone" and "mac os" gives
  // "iphone".
  for (const char* name : {"linux", "windows", "iphone", "mac os"})
    if (os.find(name) != std::string::npos) return name;
  return "windows";
}

std::optional<platform::render::Pixels> Util::cutEmptyImage(const platform::render::Pixels& bd,
                                                            platform::display::Rectangle* retR) {
  // The bounds start inside out, so the first pixel found sets all four, and `right` still at -1
  // means that none was found.
  int left = bd.width, top = bd.height, right = -1, bottom = -1;
  for (int y = 0; y < bd.height; ++y)
    for (int x = 0; x < bd.width; ++x)
      if (bd.at(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  // Both edges are inclusive, hence the + 1: pixels at (2, 1) and (4, 3) give a 3 × 3 copy and
  // `retR` (2, 1, 3, 3).
  platform::render::Pixels out(right - left + 1, bottom - top + 1);
  out.premultiplied = bd.premultiplied;
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&bd.rgba[(std::size_t(y + top) * bd.width + left) * 4], std::size_t(out.width) * 4,
                &out.rgba[std::size_t(y) * out.width * 4]);
  if (retR) *retR = {double(left), double(top), double(out.width), double(out.height)};
  return out;
}

namespace {

// `src` drawn smoothed (bilinear, premultiplied so that edges do not darken) into w × h pixels.
platform::render::Pixels resample(platform::render::Pixels src, int w, int h) {
  platform::render::Pixels out(std::max(w, 0), std::max(h, 0));
  // Returning here also keeps zero sizes out of the divisions below.
  if (out.empty() || src.empty()) return out;
  const bool straight = !src.premultiplied;
  src.premultiply();
  const double sx = double(src.width) / w, sy = double(src.height) / h;
  for (int y = 0; y < h; ++y) {
    // Sampling is from pixel centres and clamped to the picture. Growing 2 rows to 4 gives source
    // rows 0, 0.25, 0.75 and 1, so output row 1 is three parts row 0 and one part row 1.
    double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(src.height - 1));
    int y0 = int(fy), y1 = std::min(y0 + 1, src.height - 1);
    double ty = fy - y0;
    for (int x = 0; x < w; ++x) {
      double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(src.width - 1));
      int x0 = int(fx), x1 = std::min(x0 + 1, src.width - 1);
      double tx = fx - x0;
      for (int c = 0; c < 4; ++c) {
        auto p = [&](int px, int py) { return double(src.rgba[(std::size_t(py) * src.width + px) * 4 + c]); };
        // The four weights sum to 1, so the rounded value always fits a byte.
        double v = (p(x0, y0) * (1 - tx) + p(x1, y0) * tx) * (1 - ty) + (p(x0, y1) * (1 - tx) + p(x1, y1) * tx) * ty;
        out.rgba[(std::size_t(y) * w + x) * 4 + c] = std::uint8_t(std::lround(v));
      }
    }
  }
  out.premultiplied = true;
  if (straight) {
    // Returns to straight alpha, rounding to nearest: channel 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. Alpha 0 has no colour to recover and becomes 0.
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
      unsigned a = out.rgba[i + 3];
      for (int c = 0; c < 3; ++c)
        out.rgba[i + c] = a ? std::uint8_t(std::min(255u, (out.rgba[i + c] * 255u + a / 2) / a)) : 0;
    }
    out.premultiplied = false;
  }
  return out;
}

}  // namespace

std::optional<platform::render::Pixels> Util::resizeBitmap(const platform::render::Pixels* bd, double scale,
                                                           std::optional<Size> fWH,
                                                           std::optional<platform::display::Point> position) {
  if (!bd) return std::nullopt;
  platform::render::Pixels picture = *bd;
  if (fWH) {
    platform::render::Pixels canvas(int(2 * fWH->w), int(2 * fWH->h));
    canvas.premultiplied = bd->premultiplied;
    // Each half is cut separately: a canvas 100 wide and a bitmap 31 wide give 50 - 15 = 35.
    // `position` is cut towards zero.
    int ox = canvas.width / 2 - bd->width / 2 + (position ? int(position->x) : 0);
    int oy = canvas.height / 2 - bd->height / 2 + (position ? int(position->y) : 0);
    for (int y = 0; y < bd->height; ++y)
      for (int x = 0; x < bd->width; ++x) {
        int cx = x + ox, cy = y + oy;
        // Parts of the bitmap that fall outside the canvas are dropped.
        if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
        std::copy_n(&bd->rgba[(std::size_t(y) * bd->width + x) * 4], 4,
                    &canvas.rgba[(std::size_t(cy) * canvas.width + cx) * 4]);
      }
    picture = std::move(canvas);
  }
  if (scale == 1) return picture;
  // The sizes are worked out before `picture` is moved from. They are cut, not rounded: 5 pixels
  // at 0.5 become 2.
  const int w = int(picture.width * scale), h = int(picture.height * scale);
  return resample(std::move(picture), w, h);
}

platform::render::Pixels Util::getWaterBitmapData(double w, double h, double wn) {
  // Converting NaN or infinity to int is undefined, so such a size counts as 0 and gives an empty
  // map.
  int width = std::isfinite(w) ? int(w) : 0, height = std::isfinite(h) ? int(h) : 0;
  int waves = std::isfinite(wn) ? int(wn) : 0;
  if (width < 1 || height < 1) return {};
  if (waves < 1) waves = 1;
  platform::render::Pixels map(width, height);
  // One band runs red (up to ratio 55 of 255) to blue (from ratio 200); the
  // next band runs back, so a red-to-red period is h / wn high.
  const double band = double(height) / (2.0 * waves);
  // With height 8 and one wave a band is 4 rows: row 0 is red, rows 3 and 4 are blue, and row 7 is
  // red again.
  for (int y = 0; y < height; ++y) {
    double pos = (y + 0.5) / band;
    int index = int(pos);
    double within = pos - index;
    if (index % 2 == 1) within = 1 - within;
    double ratio = within * 255;
    double t = std::clamp((ratio - 55) / (200 - 55), 0.0, 1.0);
    auto red = std::uint8_t(std::lround(255 * (1 - t))), blue = std::uint8_t(std::lround(255 * t));
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &map.rgba[(std::size_t(y) * width + x) * 4];
      px[0] = red;
      px[1] = 0;
      px[2] = blue;
      px[3] = 255;
    }
  }
  return map;
}

}  // namespace tavra
