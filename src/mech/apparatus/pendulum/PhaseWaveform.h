#pragma once
// PhaseWaveform: the displacement–time panel of the pendulums. Every run is
// one curve: 100 plot units per simulated second along the time axis, one
// plot unit per 2.5 units of displacement (a displacement to the right is
// drawn upward). The plot window is 410 units wide (4.1 s); once a run is
// longer, the curve and the grid scroll left with it. The panel keeps the
// curves of the last three runs with one check row each (newest on top at
// y 200); a new run shows alone, the two before it (at alpha 0.6) can be
// ticked back in. A finger moving on the panel moves it.
//
// Panel units: the plot is x 0 … 410, y −160 … 160, the time axis at y 0.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mech/oscillator/PhaseCheck.h"
#include "mech/oscillator/WaveformPanel.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace mech {

class PhaseWaveform : public WaveformPanel {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PhaseWaveform";
  static constexpr int kMaxRows = 3;
  static constexpr std::uint32_t kColours[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xCCFF00, 0xFF9900};

  // photo: the frame picture; grid: the grid tile (either may be null).
  static std::shared_ptr<PhaseWaveform> create(const std::shared_ptr<platform::display::Image>& photo,
                                               const std::shared_ptr<platform::display::Texture>& grid);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhaseWaveform"; }

  // Starts a new run's curve and its row (bl: length text in cm, mass: text in g).
  void drawBegin(const std::string& bl, const std::string& mass);
  // Adds the point of t ms of simulated time since the release and pos units of displacement.
  void draw(double t, double pos);
  // Shows the first 4.1 s of the last run again.
  void stopDraw();
  // Disposes the panel with its rows.
  void destory();

  // Parts and state, for the owner and tests.
  const std::vector<std::shared_ptr<platform::display::Canvas>>& curves() const { return curves_; }
  const std::deque<std::shared_ptr<PhaseCheck>>& rows() const { return rows_; }
  std::uint32_t runColour() const { return kColours[colorIndex_]; }
  double scroll() const { return shift_; }
  bool headPhase() const { return headPhase_; }
  const std::vector<platform::display::Point>& windowPoints() const { return window_; }
  const std::vector<platform::display::Point>& headPoints() const { return head_; }

 protected:
  PhaseWaveform(const std::shared_ptr<platform::display::Image>& photo,
                const std::shared_ptr<platform::display::Texture>& grid);

 private:
  void redraw(const std::vector<platform::display::Point>& points, bool scrolls);
  std::vector<std::shared_ptr<platform::display::Canvas>> curves_;
  std::shared_ptr<platform::display::Canvas> current_;
  std::deque<std::shared_ptr<PhaseCheck>> rows_;
  std::vector<platform::display::Point> window_, head_;
  bool headPhase_ = false;
  int colorIndex_ = 0;
  double shift_ = 0;
};

}  // namespace mech
