#include "mech/apparatus/wave/RopePass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mech {

void RopePass::initLine(int mode) {
  mode_ = std::clamp(mode, 0, 2);
  const double a = kHeights[mode_][0], b = kHeights[mode_][1];
  ary1.fill(0);
  ary2.fill(0);
  for (int i = 0; i < m; ++i) {
    const double s = std::sin(double(i) / m * std::numbers::pi);
    ary1[i] = a * s;
    ary2[k + i] = b * s;
  }
}

void RopePass::step() {
  cont += 1;
  if (cont > kPoints) {
    cont = 0;
    initLine(mode_);
    return;
  }
  // Until frame 600 the value carried round is always 0, so rotating and
  // moving are the same; past it the pulses run off the ends.
  std::rotate(ary1.rbegin(), ary1.rbegin() + 1, ary1.rend());
  std::rotate(ary2.begin(), ary2.begin() + 1, ary2.end());
  if (cont > k) {
    ary1.front() = 0;
    ary2.back() = 0;
  }
}

}  // namespace mech
