#pragma once
// WaterLevel: the level of a liquid column W px wide poured h px high into a
// container whose brim stands maxH px above the column's bottom. Each frame
// the bodies dipped in it displace S px²; the level follows, and whatever
// would rise above the brim flows out. 1000 px² of liquid are 1 mL.

#include <string>

namespace mech {

class WaterLevel {
 public:
  WaterLevel(double width, double height, double maxH);

  struct Step {
    bool changed = false;  // the level moved this frame
    double out = 0;        // px² that flowed over the brim this frame
  };
  // The new displacement S (px²): the level rises to (S + A0 - outWater) / W;
  // above the brim the excess flows out and the level stays (it reaches the
  // brim at the next step).
  Step step(double displaced);

  double width() const { return width_; }
  double poured() const { return a0_; }      // A0, px²
  double maxH() const { return maxH_; }
  void setMaxH(double h) { maxH_ = h; }
  double level() const { return level_; }    // px above the bottom
  double area() const { return level_ * width_; }
  double outWater() const { return out_; }   // px² flowed out so far
  void setOutWater(double a) { out_ = a; }
  // The column's height with nothing dipped: (A0 - outWater) / W.
  double restLevel() const { return (a0_ - out_) / width_; }

  // An area (px²) as the readouts show it: mL to one decimal, halves up,
  // no trailing zeros, then "mL" (70000 → "70mL", 12345 → "12.3mL").
  static std::string mlText(double area);

 private:
  double width_, a0_, maxH_, level_, out_ = 0;
};

}  // namespace mech
