#pragma once
// WaterLine: the drawn liquid column: a filled shape W px wide with rounded
// lower corners (radius r), from its bottom (the origin, middle of the
// column's bottom edge) up to the current height (upward is negative y).
// maxH is the brim above the bottom (280 until the container sets it).

#include <cstdint>
#include <memory>

#include "platform/display/Canvas.h"

namespace mech {

class WaterLine : public platform::display::Canvas {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.beaker::WaterLine";
  static std::shared_ptr<WaterLine> create(std::uint32_t colour = 0x000000, double alpha = 0.15, double width = 100,
                                           double height = 100, double radius = 40);

  // How clear water (the colour 0x000000) is drawn.
  static constexpr std::uint32_t kClearWater = 0x5DA3E8;
  static constexpr double kClearAlpha = 0.35;

  double maxH = 280;
  // Stores the height (px) and redraws.
  void changeH(double height);
  double currentHeight() const { return height_; }
  double columnWidth() const { return width_; }
  std::uint32_t colour() const { return colour_; }

 protected:
  WaterLine(std::uint32_t colour, double alpha, double width, double height, double radius);

 private:
  void draw();
  std::uint32_t colour_;
  double alpha_, width_, height_, radius_;
};

}  // namespace mech
