#pragma once
// SpringWavePlatform: the spring vibrator's displacement–time panel: one red
// trace over a scrolling grid inside the frame picture. One panel unit is
// 10 ms of the simulation clock and 2.5 units of displacement; a ball below
// its rest line plots above the axis. A finger moving on the panel moves it.
// Samples taken at one clock time (a paused simulation) replace each other,
// so the sample list stays within the 410-unit window.
//
// Panel units: the plot is x 0 … 410, y −160 … 160, the time axis at y 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "mech/oscillator/PlotWindow.h"
#include "physics/base/BaseSprite.h"

namespace mech {

class SpringWavePlatform : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.springVibrator::SpringWavePlatform";
  static constexpr std::uint32_t kColour = 0xFF0000;

  // photo: the frame picture; grid: the grid tile (either may be null).
  static std::shared_ptr<SpringWavePlatform> create(const std::shared_ptr<platform::display::Image>& photo,
                                                    const std::shared_ptr<platform::display::Texture>& grid);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringWavePlatform"; }

  // Adds the sample of t ms since the release and displacement d (units), and redraws.
  void draw(int t, double displacement);
  // Starts a new trace.
  void reset();
  // Stops listening to touches.
  void destory();

  const std::vector<platform::display::Point>& samples() const { return samples_; }
  const std::shared_ptr<platform::display::Canvas>& line() const { return line_; }
  const PlotWindow& window() const { return window_; }

 protected:
  SpringWavePlatform(const std::shared_ptr<platform::display::Image>& photo,
                     const std::shared_ptr<platform::display::Texture>& grid);

 private:
  void onTouch(platform::display::Event& e);

  PlotWindow window_;
  std::shared_ptr<platform::display::Image> photo_;
  std::shared_ptr<platform::display::Sprite> traceLayer_;
  std::shared_ptr<platform::display::Canvas> line_;
  std::vector<platform::display::Point> samples_;
  platform::display::EventDispatcher::ListenerId touchId_ = 0;
};

}  // namespace mech
