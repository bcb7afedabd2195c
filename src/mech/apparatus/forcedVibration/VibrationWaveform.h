#pragma once
// VibrationWaveform: the five-trace panel of the coupled pendulums: one line
// per ball over a scrolling grid, with a check row per ball that shows or
// hides its line (a hidden line is still drawn). One panel unit is 50 ms of
// the simulation clock; a sideways shift of p units plots at p × 3.2. A
// sample closer than 3 units to its line's last one is dropped. The first
// line ever drawn governs the scrolling of all five.
//
// Panel units: the plot is x 0 … 410, y −160 … 160, the time axis at y 0.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "mech/oscillator/PhaseCheck.h"
#include "mech/oscillator/PlotWindow.h"
#include "physics/base/BaseSprite.h"

namespace mech {

class VibrationWaveform : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.forcedVibration::VibrationWaveform";
  static constexpr int kBalls = 5;
  static constexpr double kMsPerUnit = 50, kShiftScale = 3.2, kMinStep = 3;
  static constexpr std::uint32_t kColours[kBalls] = {0x0000FF, 0xFF0000, 0x9900CC, 0xFFFF00, 0x00FF00};

  // photo: the frame picture; grid: the grid tile (either may be null).
  static std::shared_ptr<VibrationWaveform> create(const std::shared_ptr<platform::display::Image>& photo,
                                                   const std::shared_ptr<platform::display::Texture>& grid);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VibrationWaveform"; }

  // Adds ball i's sample of t ms since the run began and shift p (units).
  void draw(int i, int t, double p);
  // Empties every history and unshifts every line; the governing line stays.
  void reset();
  // Disposes the rows.
  void destory();

  const std::vector<platform::display::Point>& history(int i) const { return histories_[i]; }
  const std::shared_ptr<platform::display::Canvas>& line(int i) const { return lines_[i]; }
  const std::shared_ptr<PhaseCheck>& row(int i) const { return rows_[i]; }
  bool shown(int i) const { return lines_[i]->parent() == traceLayer_.get(); }
  int firstLine() const { return firstLine_; }
  const PlotWindow& window() const { return window_; }
  // How many times line i was redrawn (for tests of the drop rule).
  int redraws(int i) const { return redraws_[i]; }

 protected:
  VibrationWaveform(const std::shared_ptr<platform::display::Image>& photo,
                    const std::shared_ptr<platform::display::Texture>& grid);

 private:
  void onRow(platform::display::Event& e);

  PlotWindow window_;
  std::shared_ptr<platform::display::Image> photo_;
  std::shared_ptr<platform::display::Sprite> traceLayer_;
  std::array<std::shared_ptr<platform::display::Canvas>, kBalls> lines_;
  std::array<std::shared_ptr<PhaseCheck>, kBalls> rows_;
  std::array<std::vector<platform::display::Point>, kBalls> histories_;
  std::array<int, kBalls> redraws_{};
  int firstLine_ = -1;
};

}  // namespace mech
