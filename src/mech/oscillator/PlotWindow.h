#pragma once
// PlotWindow: the scrolling rule of the vibrators' displacement panels. The
// plot is 410 units wide (x 0 … 410, y −160 … 160); a trace is redrawn from
// its newest sample back, and the first sample more than 410 units left of
// the newest starts the window: the trace is cut there and, for the trace
// that governs scrolling, moved to the left edge with the two grid tiles
// behind it. Panel units throughout.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace mech {

class PlotWindow {
 public:
  static constexpr double kPlotWidth = 410, kPlotHalfHeight = 160;
  static constexpr double kGridPivotY = 151.5;
  // The frame picture's pivot: the plot's origin sits 44 in and 200 down.
  static constexpr double kPhotoPivotX = 44, kPhotoPivotY = 200;
  static constexpr double kLineWidth = 3;

  // grid: the tile texture (may be null: no tiles).
  explicit PlotWindow(const std::shared_ptr<platform::display::Texture>& grid);

  // The clipped layer holding the tiles, and a new clipped layer for traces.
  const std::shared_ptr<platform::display::Sprite>& gridLayer() const { return gridLayer_; }
  static std::shared_ptr<platform::display::Sprite> traceLayer();
  // Puts the frame picture on its pivot (when there is one).
  static void placePhoto(const std::shared_ptr<platform::display::Image>& photo);

  // Clears `line` and draws `samples` from the newest back. Answers the index
  // of the first sample lying more than 410 units left of the newest (where
  // the drawing stopped), or none when the whole trace fits.
  static std::optional<std::size_t> redraw(platform::display::Canvas& line,
                                           const std::vector<platform::display::Point>& samples,
                                           std::uint32_t colour);
  // The scroll to a line shift of `shift` (minus the window's first x): the
  // tiles move left by oldX − shift, a tile gone wholly out on the left comes
  // in again behind the other, and oldX takes the shift.
  void scrollTo(double shift);
  // Tiles back to 0 and to the first tile's width, oldX 0.
  void reset();

  double oldX() const { return oldX_; }
  const std::shared_ptr<platform::display::Image>& tile(int i) const { return i == 0 ? tile1_ : tile2_; }

 private:
  std::shared_ptr<platform::display::Sprite> gridLayer_;
  std::shared_ptr<platform::display::Image> tile1_, tile2_;
  double tileWidth_ = 0;
  double oldX_ = 0;
};

}  // namespace mech
