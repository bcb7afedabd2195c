#pragma once
// SpringSyComp: a coil spring drawn between two points (apparatus units) as
// one batch of the wire pictures "qian" and "hou" of the resonance atlas.
// Its number of zigzags is fixed when it is made: floor(length / 8).

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"

namespace mech {

class SpringSyComp : public platform::display::Sprite {
 public:
  using Point = platform::display::Point;
  static constexpr double SPRINT_LEN = 8;

  static std::shared_ptr<SpringSyComp> create(const Point& start, const Point& end);
  // Moves the ends and redraws.
  void fresh(const Point& start, const Point& end);
  // Redraws: zigzag points P1 … Pn, pushed w + 2 sideways (w the half-width
  // a wire of the picture's height spans over one segment); "qian" on
  // (P2, P3), (P4, P5) …, then "hou" on (P1, P2), (P3, P4) … on top.
  void freshSJ();

  int count() const { return count_; }
  const std::shared_ptr<platform::display::QuadBatch>& batch() const { return batch_; }

 protected:
  SpringSyComp() = default;

 private:
  Point start_, end_;
  int count_ = 0;
  double h_ = 0;
  std::shared_ptr<platform::display::QuadBatch> batch_;
  std::shared_ptr<platform::display::Image> qian_, hou_;
};

}  // namespace mech
