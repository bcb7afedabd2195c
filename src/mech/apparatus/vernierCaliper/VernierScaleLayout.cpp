/*
 * Turns a reading's text into tick positions and numbers for the magnifier. The text is split into
 * whole millimetres and a fraction; the whole part picks the window's start and the fraction
 * shifts the vernier's zero between two main ticks.
 */
#include "mech/apparatus/vernierCaliper/VernierScaleLayout.h"

#include <cstdlib>

namespace mech {

namespace {

struct Parsed {
  long whole = 0;       // millimetres before the point, from the digits
  double fraction = 0;  // what follows the point
};

// Digits alone: "43.0" is 43 mm and no fraction, never 42.999….
Parsed parse(const std::string& text) {
  Parsed p;
  const auto dot = text.find('.');
  const std::string head = text.substr(0, dot);
  // Six digits at most keep the value within a long; an empty, signed or longer head gives 0.
  if (head.empty() || head.size() > 6 || head.find_first_not_of("0123456789") != std::string::npos) return p;
  p.whole = std::strtol(head.c_str(), nullptr, 10);
  if (dot == std::string::npos) return p;
  const std::string tail = text.substr(dot + 1);
  // A bad tail discards the whole part too, so "12." reads as 0, not 12.
  if (tail.empty() || tail.size() > 6 || tail.find_first_not_of("0123456789") != std::string::npos) return {};
  p.fraction = std::strtod(("0." + tail).c_str(), nullptr);
  return p;
}

}  // namespace

VernierScaleLayout::Drawing VernierScaleLayout::layout(int type, const std::string& text) {
  if (type < 1 || type > 3) type = 1;
  static constexpr int kDivisions[3] = {10, 20, 50}, kSpan[3] = {15, 25, 55};
  const int n = kDivisions[type - 1], span = kSpan[type - 1];
  const Parsed v = parse(text);
  const long c = v.whole / 10, m = v.whole % 10;
  const long start = m >= 5 ? 5 : 0;

  Drawing d;
  d.spacing = kWidth / span;
  // n vernier divisions span n - 1 main millimetres.
  d.vernierSpacing = d.spacing * (n - 1) / n;
  // A window starting at 5 meets its first long tick at the next centimetre: for 17 mm that tick
  // is numbered 2.
  long number = start == 0 ? c : c + 1;
  for (long t = start, i = 0; t <= start + span; ++t, ++i) {
    Mark mark;
    mark.x = kLeft + double(i) * d.spacing;
    mark.value = int(10 * c + t);
    if (t % 10 == 0) {
      mark.tick = Tick::Long;
      if (number <= kLastCentimetre) {
        mark.labelled = true;
        mark.label = std::to_string(number);
      }
      ++number;
    } else if (t % 5 == 0) {
      mark.tick = Tick::Medium;
    }
    // Met once in each layout, because m lies between start and start + 9.
    if (t == m) d.zeroX = mark.x + d.spacing * v.fraction;
    d.main.push_back(mark);
  }
  // One line more than there are divisions, so the closing line is drawn too.
  for (int k = 0; k <= n; ++k) {
    Mark mark;
    mark.x = d.zeroX + k * d.vernierSpacing;
    mark.value = k;
    if (n == 50) {
      if (k % 5 == 0) {
        mark.tick = Tick::Long;
        mark.labelled = true;
        mark.label = std::to_string(k / 5);
      }
    } else if (k % 10 == 0) {
      mark.tick = Tick::Long;
      mark.labelled = true;
      mark.label = std::to_string(k);
    } else if (k % 5 == 0) {
      mark.tick = Tick::Medium;
    }
    d.vernier.push_back(mark);
  }
  return d;
}

}  // namespace mech
