#pragma once
// LineGraphics: a small vector drawing surface of straight lines, each drawn
// as a thin turned quad. It serves the force-analysis overlay, its draw
// callbacks and the world's debug drawing. Its calls are named as the
// display tree's vector graphics name them (lineStyle, moveTo, lineTo,
// drawCircle, clear), so that callers move to that surface unchanged.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Point.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace mech {

class LineGraphics : public platform::display::Sprite {
 public:
  static std::shared_ptr<LineGraphics> create() { return std::shared_ptr<LineGraphics>(new LineGraphics()); }

  // Removes every line drawn (the quads are kept for the next lines); the
  // line style stays.
  void clear();
  // Lines from now on: `thickness` units wide (0 or less: none), colour 0xRRGGBB, alpha 0 to 1.
  void lineStyle(double thickness = 0, std::uint32_t rgb = 0, double alpha = 1);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A circle of straight pieces (one per 8 units of arc, at least 12).
  void drawCircle(double x, double y, double radius);
  // The closed outline through `points`.
  void drawPolygon(const std::vector<platform::display::Point>& points);
  // One segment, whatever the pen.
  void drawLine(const platform::display::Point& a, const platform::display::Point& b);

  double lineThickness() const { return thickness_; }
  std::uint32_t lineColor() const { return rgb_; }
  // Lines drawn since the last clear().
  int lineCount() const { return used_; }
  std::string className() const override { return "LineGraphics"; }

 protected:
  LineGraphics() = default;

 private:
  std::vector<std::shared_ptr<platform::display::Quad>> pool_;
  int used_ = 0;
  double thickness_ = 0, alpha_ = 1;
  std::uint32_t rgb_ = 0;
  platform::display::Point pen_;
};

}  // namespace mech
