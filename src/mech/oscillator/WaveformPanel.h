#pragma once
// WaveformPanel: what the pendulums' displacement–time panels share: the
// grid (two tiles side by side that scroll left with the curves and wrap
// round), the frame picture, the clipped curve layer and the rows' layer;
// a check row's "showOnceImg" puts its curve into the plot or takes it out,
// and a finger moving on the panel moves it.
//
// Panel units: the plot is x 0 … 410, y −160 … 160, the time axis at y 0;
// 100 plot units per simulated second, one per 2.5 units of displacement.

#include <memory>

#include "physics/base/BaseSprite.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace mech {

class WaveformPanel : public physics::BaseSprite {
 public:
  static constexpr double kPlotWidth = 410, kPlotHalfHeight = 160;
  static constexpr double kMsPerUnit = 10, kDisplacementPerUnit = 2.5;

  bool inPlot(const std::shared_ptr<platform::display::Canvas>& curve) const;
  const std::shared_ptr<platform::display::Sprite>& curveLayer() const { return curveLayer_; }
  const std::shared_ptr<platform::display::Sprite>& gridLayer() const { return gridLayer_; }
  const std::shared_ptr<platform::display::Image>& gridTile(int k) const { return k ? grid2_ : grid1_; }

 protected:
  // photo: the frame picture; grid: the grid tile (either may be null).
  WaveformPanel(const std::shared_ptr<platform::display::Image>& photo,
                const std::shared_ptr<platform::display::Texture>& grid);
  // Both tiles back to `shift` units scrolled, side by side.
  void setGridOffset(double shift);
  // Both tiles `change` units further left; a tile gone wholly out on the
  // left comes in again behind the other.
  void scrollGrid(double change);
  // The answer to a row's "showOnceImg".
  void onRow(platform::display::Event& e);
  // Stops moving with a finger.
  void stopTouches();

  std::shared_ptr<platform::display::Sprite> gridLayer_, curveLayer_, rowLayer_;
  std::shared_ptr<platform::display::Image> photo_, grid1_, grid2_;
  double gridWidth_ = 0;
};

}  // namespace mech
