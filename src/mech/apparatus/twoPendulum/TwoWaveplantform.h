#pragma once
// TwoWaveplantform: the displacement–time panel of the two pendulums: curve
// 0 is ball A (red), curve 1 ball B (yellow), both kept for the panel's life,
// each with a check row that shows or hides it (a hidden curve still records).
// 100 plot units per simulated second, one plot unit per 2.5 units of
// displacement (to the right is drawn upward). The window is 410 units wide
// (4.1 s); a curve that outgrows it scrolls left and forgets what went out,
// so a history never holds more than the points in view. Only the first
// curve ever drawn moves the grid. A finger moving on the panel moves it.
//
// Panel units: the plot is x 0 … 410, y −160 … 160, the time axis at y 0.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "mech/oscillator/PhaseCheck.h"
#include "mech/oscillator/WaveformPanel.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace mech {

class TwoWaveplantform : public WaveformPanel {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::TwoWaveplantform";
  static constexpr std::uint32_t kColours[2] = {0xFF0000, 0xFFFF00};
  // A history's hard bound, whatever the clock does (a window holds ~205 points).
  static constexpr std::size_t kMaxPoints = 2048;

  // photo: the frame picture; grid: the grid tile (either may be null).
  static std::shared_ptr<TwoWaveplantform> create(const std::shared_ptr<platform::display::Image>& photo,
                                                  const std::shared_ptr<platform::display::Texture>& grid);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TwoWaveplantform"; }

  // Starts a new run: both histories forgotten, curves, scroll and grid back at 0.
  void reset();
  // Adds to curve `index` (0 or 1) the point of t ms since the release and pos units of displacement.
  void draw(int index, double t, double pos);
  // Destroys both rows, stops listening to touches and removes every child.
  void destory();

  // Parts and state, for the owner and tests.
  const std::shared_ptr<platform::display::Canvas>& curve(int index) const { return curves_[index & 1]; }
  const std::shared_ptr<PhaseCheck>& row(int index) const { return rows_[index & 1]; }
  const std::vector<platform::display::Point>& history(int index) const { return history_[index & 1]; }
  bool inPlot(int index) const { return WaveformPanel::inPlot(curves_[index & 1]); }
  double scroll() const { return gridShift_; }

 protected:
  TwoWaveplantform(const std::shared_ptr<platform::display::Image>& photo,
                   const std::shared_ptr<platform::display::Texture>& grid);

 private:
  std::array<std::shared_ptr<platform::display::Canvas>, 2> curves_;
  std::array<std::shared_ptr<PhaseCheck>, 2> rows_;
  std::array<std::vector<platform::display::Point>, 2> history_;
  std::array<double, 2> shift_{0, 0};
  int firstCurve_ = -1;
  double gridShift_ = 0;
};

}  // namespace mech
