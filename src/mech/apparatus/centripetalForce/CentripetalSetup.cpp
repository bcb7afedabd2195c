/*
 * Turns taps into one active set-up and its forces; buttons other than current stay at frame 0, so
 * frames[current] alone decides sides() and reading().
 */
#include "mech/apparatus/centripetalForce/CentripetalSetup.h"

namespace mech {

void CentripetalSetup::tap(int i) {
  if (i < 0 || i > 2) return;
  frames[i] = frames[i] == 0 ? 1 : 0;
  if (i != current) {
    frames[current] = 0;
    current = i;
  }
}

std::array<CentripetalSetup::Side, 2> CentripetalSetup::sides() const {
  Side left, right;
  if (frames[current] == 1) {
    if (current == 0) right.m = 2;
    if (current == 1) left.r = 2;
    if (current == 2) right.w = 2;
  }
  return {left, right};
}

CentripetalSetup::Reading CentripetalSetup::reading() const {
  const int f = frames[current];
  Reading r;
  if (current == 0) {
    r = {0, 1, double(1 + f)};
  } else if (current == 1) {
    r = {1, double(1 + f), 1};
  } else {
    // Speed counts squared: w = 2 gives 1 · 2² · 1 = 4.
    r = {f == 0 ? 0 : 2, 1, f == 0 ? 1.0 : 4.0};
  }
  return r;
}

}  // namespace mech
