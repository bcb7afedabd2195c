#pragma once
// VernierScaleLayout: where the magnifier puts its ticks and numbers for a
// reading. A window 360 px wide (x 55 to 415) shows 15, 25 or 55 mm of the
// main scale above the line y 93, from the whole or half centimetre below
// the reading; the vernier hangs below the line with its zero at the
// reading, so the vernier line that meets a main line shows the last digit.
// Main-scale numbers (centimetres) are drawn up to the main scale's last
// one, past the jaw's full reach. Pure: the magnifier stamps what this lists.

#include <string>
#include <vector>

namespace mech {

struct VernierScaleLayout {
  static constexpr double kLeft = 55, kWidth = 360, kLineY = 93;
  // The last centimetre number of the caliper's main scale (235 mm long);
  // the jaw reaches 176.67 mm, so every number the window can show is drawn.
  static constexpr int kLastCentimetre = 23;

  enum class Tick { Short, Medium, Long };
  struct Mark {
    double x = 0;
    Tick tick = Tick::Short;
    bool labelled = false;
    std::string label;   // when labelled
    int value = 0;       // main scale: the millimetre; vernier: the division
  };
  struct Drawing {
    std::vector<Mark> main, vernier;
    double spacing = 0, vernierSpacing = 0;  // px per main mm, px per vernier division
    double zeroX = 0;                        // the vernier's zero
  };

  // type 1, 2, 3: 10, 20, 50 divisions; text: the reading without unit
  // ("12.36"); an unreadable text draws the reading 0.
  static Drawing layout(int type, const std::string& text);
};

}  // namespace mech
