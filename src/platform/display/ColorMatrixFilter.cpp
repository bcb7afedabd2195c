#include "platform/display/ColorMatrixFilter.h"

namespace platform::display {

namespace {
// The brightness weights of red, green and blue (ITU-R BT.601).
constexpr double kLumaR = 0.299, kLumaG = 0.587, kLumaB = 0.114;
}  // namespace

void ColorMatrixFilter::concat(const Values& b) {
  // (b ∘ a): rows of b over the columns of a, with a's offsets carried through.
  Values out{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      double sum = col == 4 ? b[std::size_t(row * 5 + 4)] : 0;
      for (int k = 0; k < 4; ++k) sum += b[std::size_t(row * 5 + k)] * matrix_[std::size_t(k * 5 + col)];
      out[std::size_t(row * 5 + col)] = sum;
    }
  }
  setMatrix(out);
}

void ColorMatrixFilter::adjustSaturation(double change) {
  double s = change + 1, i = 1 - s;
  double r = i * kLumaR, g = i * kLumaG, b = i * kLumaB;
  concat({r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

render::BatchRenderer::Filter ColorMatrixFilter::describe(const Frame&) const {
  render::BatchRenderer::Filter f;
  f.kind = render::BatchRenderer::Filter::Kind::ColorMatrix;
  for (std::size_t i = 0; i < 20; ++i) f.matrix[i] = float(matrix_[i]);
  return f;
}

}  // namespace platform::display
