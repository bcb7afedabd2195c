#include "tavra/tooles/Util.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Amf3.h"
#include "platform/core/Context.h"

namespace tavra {

using platform::core::Value;

namespace {
struct UtilSettings {
  std::string applicationDirectoryPath;
};
}  // namespace

std::string& Util::applicationDirectoryPath() {
  return platform::core::Context::current().instance<UtilSettings>().applicationDirectoryPath;
}

std::shared_ptr<platform::display::Texture> Util::getTextureByName(const LibObj* libObj, const std::string& libName) {
  if (!libObj || !libObj->ts) return nullptr;
  auto it = libObj->ts->find(libName);
  return it == libObj->ts->end() ? nullptr : it->second.t;
}

std::vector<Util::Piece> Util::getTextureArrByName(const LibObj* libObj, const std::string& libName) {
  std::vector<Piece> pieces;
  if (!libObj) return pieces;
  if (auto t = getTextureByName(libObj, libName)) {
    pieces.push_back({t, 0, 0});
    return pieces;
  }
  const Value& list = libObj->data["clipping"][libName];
  if (!list.isArray()) return pieces;
  const auto& dense = list.asArray().dense;
  for (auto it = dense.rbegin(); it != dense.rend(); ++it) {
    auto t = getTextureByName(libObj, (*it)["name"].toString());
    if (!t) break;
    pieces.push_back({t, (*it)["x"].toNumber(), (*it)["y"].toNumber()});
  }
  return pieces;
}

void Util::clearDisposeDisplay(platform::display::DisplayObjectContainer& container) {
  while (container.numChildren() > 0) container.removeChildAt(container.numChildren() - 1, true);
}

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

double Util::getDist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

platform::display::Point Util::rotationPoint(double angle, const platform::display::Point& p,
                                             const platform::display::Point& cp) {
  double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s + cp.x, p.y * c + p.x * s + cp.y};
}

platform::render::Pixels Util::getWaterBitmapData(double w, double h, double wn) {
  int width = std::isfinite(w) ? int(w) : 0, height = std::isfinite(h) ? int(h) : 0;
  int waves = std::isfinite(wn) ? int(wn) : 0;
  if (width < 1 || height < 1) return {};
  if (waves < 1) waves = 1;
  platform::render::Pixels map(width, height);
  // One band runs red (up to ratio 55 of 255) to blue (from ratio 200); the
  // next band runs back, so a red-to-red period is h / wn high.
  const double band = double(height) / (2.0 * waves);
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
