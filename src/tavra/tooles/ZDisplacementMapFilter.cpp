/*
 * Makes a display waver by giving it a displacement filter and moving the filter's map a little on
 * each advance. create finds or draws the map texture, builds the filter and sets it on the
 * display; start puts the object on the juggler, which drives advanceTime, and dispose undoes
 * both. The map textures live in a cache in the current Context and outlast the filters using
 * them, until disposeMaps.
 */
#include "tavra/tooles/ZDisplacementMapFilter.h"

#include <charconv>
#include <cmath>
#include <map>

#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "tavra/tooles/RestorableTexture.h"
#include "tavra/tooles/Util.h"

namespace tavra {

using platform::display::DisplacementMapFilter;

namespace {

struct MapCache {
  std::map<std::string, std::shared_ptr<platform::display::Texture>> T_CATCH;
};
MapCache& maps() { return platform::core::Context::current().instance<MapCache>(); }

// to_chars writes the shortest text that reads back as the same double, so different sizes never
// share a key: 200, 150 and 1 give "200_150_1".
std::string shortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

std::shared_ptr<ZDisplacementMapFilter> ZDisplacementMapFilter::create(
    const std::shared_ptr<platform::display::DisplayObject>& d, const platform::core::Value& o, double w, double h) {
  if (!d) return nullptr;
  std::shared_ptr<ZDisplacementMapFilter> f(new ZDisplacementMapFilter());
  f->d_ = d;
  f->o_ = o;
  const auto& op = o["op"];
  if (op.has("wpx")) f->wpx_ = op["wpx"].toNumber();
  if (op.has("wn")) f->wn_ = op["wn"].toNumber();
  if (op.has("ws")) f->ws_ = op["ws"].toNumber();
  // A width passed in is used as it is; only the display's own width is doubled.
  f->_w = std::isnan(w) ? 2 * d->width() : w;
  double mapH;
  // A display 50 high gets a map 150 high starting at -50, and `h` = 40 gets one 80 high starting
  // at -40. Either way the map still covers the height while it slides down to 0.
  if (std::isnan(h)) {
    f->bottom_ = -d->height();
    mapH = 3 * d->height();
  } else {
    f->bottom_ = -h;
    mapH = 2 * h;
  }
  f->_h = mapH;
  // Written as a negated test so that NaN, which fails every comparison, is refused as well.
  if (!(f->_w >= 1 && mapH >= 1 && std::isfinite(f->_w) && std::isfinite(mapH))) return nullptr;
  f->key_ = shortest(f->_w) + "_" + shortest(mapH) + "_" + shortest(f->wn_);
  auto& cache = maps().T_CATCH;
  auto it = cache.find(f->key_);
  if (it == cache.end()) {
    // Copied to locals because the redraw function stays with the shared texture and may run after
    // this filter is gone.
    double mw = f->_w, wn = f->wn_;
    auto pixels = Util::getWaterBitmapData(mw, mapH, wn);
    if (pixels.empty()) return nullptr;
    // After a lost context the map is drawn again rather than kept.
    auto texture = RestorableTexture::create(std::move(pixels), [mw, mapH, wn] {
      return Util::getWaterBitmapData(mw, mapH, wn);
    });
    it = cache.emplace(f->key_, std::move(texture)).first;
  }
  // Red drives the sideways shift by `wpx_`; the scale of 0 for blue leaves the vertical position
  // alone.
  f->filter_ = DisplacementMapFilter::create(it->second, {0, f->bottom_}, DisplacementMapFilter::Red,
                                             DisplacementMapFilter::Blue, f->wpx_, 0);
  d->setFilter(f->filter_);
  return f;
}

void ZDisplacementMapFilter::advanceTime(double) {
  auto d = d_.lock();
  if (!d || !d->parent() || !filter_) return;
  auto p = filter_->mapPoint();
  p.y += ws_;
  // From -50 with `ws_` 1 the map steps to -1, then jumps back to -50 instead of reaching 0, a
  // cycle of 50 advances. The elapsed time plays no part.
  if (p.y >= 0) p.y = bottom_;
  filter_->setMapPoint(p);
}

void ZDisplacementMapFilter::start() {
  if (started_) return;
  started_ = true;
  // shared_from_this needs an owning shared_ptr, which create provides.
  platform::display::Juggler::instance().add(shared_from_this());
}

void ZDisplacementMapFilter::dispose() {
  if (started_) platform::display::Juggler::instance().remove(this);
  started_ = false;
  // The display may have been given another filter since; only this object's own is taken off.
  if (auto d = d_.lock(); d && d->filter() == filter_) d->setFilter(nullptr);
  filter_.reset();
}

void ZDisplacementMapFilter::disposeMaps() {
  auto& cache = maps().T_CATCH;
  for (auto& [key, texture] : cache) texture->dispose();
  // With the disposed textures forgotten, the next create draws a new map.
  cache.clear();
}

std::shared_ptr<platform::display::Texture> ZDisplacementMapFilter::mapOf(const std::string& key) {
  auto& cache = maps().T_CATCH;
  auto it = cache.find(key);
  return it == cache.end() ? nullptr : it->second;
}

}  // namespace tavra
