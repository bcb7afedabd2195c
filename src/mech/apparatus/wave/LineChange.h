#pragma once
// LineChange: a rope of the pulse-superposition board, drawn as one polyline
// through its 780 points (a unit apart, from x 0) in its colour, 7 wide.
// Started, it runs its pass one step per played frame; stopped, it keeps
// its picture and its place in the pass.

#include <cstdint>
#include <memory>

#include "mech/apparatus/wave/RopePass.h"
#include "platform/display/Canvas.h"

namespace mech {

class LineChange : public platform::display::Canvas {
 public:
  static constexpr double thickness = 7;

  static std::shared_ptr<LineChange> create(std::uint32_t color = 0x66FF00);
  // Prepares the pulses of `mode` and shows the rope straight.
  void initLine(int mode);
  void start();
  void stop();
  bool running() const { return listener_ != 0; }
  // One frame of a started rope: a step and a redraw while the simulation plays.
  void frame();

  const RopePass& pass() const { return pass_; }
  std::uint32_t color() const { return color_; }

 protected:
  explicit LineChange(std::uint32_t color) : color_(color) {}

 private:
  void draw();

  std::uint32_t color_;
  RopePass pass_;
  std::uint64_t listener_ = 0;
};

}  // namespace mech
