#pragma once
// ColorMatrixFilter: every pixel's straight colour (R, G, B, A, each 0 to 1)
// goes through a 4 × 5 matrix: each row gives one channel as the sum of four
// factors times R, G, B, A plus an offset (in 0..255). The disabled look of
// a skin is adjustSaturation(-1).

#include <array>
#include <memory>

#include "platform/display/FragmentFilter.h"
#include "platform/display/Redraw.h"

namespace platform::display {

class ColorMatrixFilter : public FragmentFilter {
 public:
  using Values = std::array<double, 20>;
  static constexpr Values kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

  static std::shared_ptr<ColorMatrixFilter> create(const Values& matrix = kIdentity) {
    return std::shared_ptr<ColorMatrixFilter>(new ColorMatrixFilter(matrix));
  }

  const Values& matrix() const { return matrix_; }
  void setMatrix(const Values& m) {
    matrix_ = m;
    Redraw::request();
  }
  void reset() { setMatrix(kIdentity); }
  // Applies `after` to the result of the current matrix.
  void concat(const Values& after);
  // Changes saturation on top of the matrix: -1 takes the colour out (grey
  // of the same brightness), 0 changes nothing, 1 doubles it.
  void adjustSaturation(double change);

 protected:
  explicit ColorMatrixFilter(const Values& m) : matrix_(m) {}
  render::BatchRenderer::Filter describe(const Frame& frame) const override;

 private:
  Values matrix_;
};

}  // namespace platform::display
