#pragma once
// ScaleShapeEx: a vector shape that draws graduated scales with their
// numbers: the horizontal millimetre scale of the boards (3 units a
// millimetre, numbers in centimetres), the millilitre scale of the beakers
// (upward from the origin) and the micrometer's sleeve. Each call clears the
// drawing of the one before; number labels (untouchable text fields, its
// children) are only added.

#include <memory>
#include <string>

#include "platform/display/Canvas.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace mech {

class ScaleShapeEx : public platform::display::Sprite {
 public:
  // Units of one millimetre on the board scales.
  static constexpr double kUnitsPerMm = 3;

  static std::shared_ptr<ScaleShapeEx> create();
  std::string className() const override { return "ScaleShapeEx"; }

  // Ticks every 1 mm along x from the origin, downward from y 0: 10 long at
  // whole centimetres (with the number), 8 at half centimetres, else 5;
  // `length` + 1 ticks in all.
  void init_woodSlopesPlane(int length);
  // A container's scale, upward from the origin on the vessel's inner wall,
  // one tick every `space` units pointing into the vessel: every tenth to
  // x 15 (every fiftieth to x 20), every fifth to x 10, the rest to x 5
  // only with has5; then the spine. Ticks and numbers are drawn in
  // `colour`, the numbers (kContainerBig at every fiftieth or with has5,
  // else kContainerSmall) right-aligned so that they end at x `numbersEnd`
  // (left of the wall, outside the vessel), clear of its liquid and of a
  // body dipped in it.
  void initWaterBeaker2(int length, double space, bool has5, double numbersEnd, std::uint32_t colour);
  static constexpr double kContainerBig = 25, kContainerSmall = 20, kContainerLine = 2;
  // The micrometer sleeve: 1.5 units a half millimetre, whole millimetres
  // below the base line, half millimetres above, numbers every 5 mm.
  void initMicrometerH();

  platform::display::Graphics& graphics() { return shape_->graphics(); }

 private:
  ScaleShapeEx() = default;
  void addLabel(double w, double h, const std::string& text, double x, double y, double size = 0,
                const std::string& font = "");
  std::shared_ptr<platform::display::Canvas> shape_;
};

}  // namespace mech
