#pragma once
// ZDisplacementMapFilter: the ripple of a clip display named "水波": the
// display is drawn through a displacement-map filter whose map (red and blue
// bands, Util::getWaterBitmapData) scrolls down by `ws` units each advance,
// so the picture wavers sideways by up to |wpx| / 2 units. Options come from
// the frame's `op` {wpx (default -20), wn (waves, default 1), ws (default
// 1)}. Maps are shared by size and wave count across the program (key
// "w_h_wn") and are drawn again after a lost GL context.

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Animatable.h"
#include "platform/display/DisplacementMapFilter.h"
#include "platform/display/DisplayObject.h"

namespace tavra {

class ZDisplacementMapFilter : public platform::display::Animatable,
                               public std::enable_shared_from_this<ZDisplacementMapFilter> {
 public:
  // Puts the filter on `d` for the frame `o`. The map is 2 × `_w` wide
  // (`_w`: the display's width when not a number) and 3 × the display's
  // height high starting at −height, or 2 × `_h` high starting at −`_h`.
  // Null, and `d` left alone, when the display has no area to make a map of.
  static std::shared_ptr<ZDisplacementMapFilter> create(const std::shared_ptr<platform::display::DisplayObject>& d,
                                                        const platform::core::Value& o, double _w = kNaN,
                                                        double _h = kNaN);

  // Scrolls the map, unless the display has no parent.
  void advanceTime(double time) override;
  // Puts the filter on the animation clock by itself.
  void start();
  // Takes the filter off the display and the clock; the shared map stays.
  void dispose();
  // Disposes every shared map.
  static void disposeMaps();
  // The shared map under `key`, or null.
  static std::shared_ptr<platform::display::Texture> mapOf(const std::string& key);

  const std::shared_ptr<platform::display::DisplacementMapFilter>& filter() const { return filter_; }
  // The frame object the filter came from.
  const platform::core::Value& frame() const { return o_; }
  const std::string& key() const { return key_; }
  double bottom() const { return bottom_; }
  double wpx() const { return wpx_; }
  double wn() const { return wn_; }
  double ws() const { return ws_; }

 private:
  static constexpr double kNaN = __builtin_nan("");
  ZDisplacementMapFilter() = default;

  std::weak_ptr<platform::display::DisplayObject> d_;
  platform::core::Value o_;
  std::shared_ptr<platform::display::DisplacementMapFilter> filter_;
  std::string key_;
  double _w = 0, _h = 0, wn_ = 1, wpx_ = -20, ws_ = 1, bottom_ = 0;
  bool started_ = false;
};

}  // namespace tavra
