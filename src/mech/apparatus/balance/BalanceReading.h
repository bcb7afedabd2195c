#pragma once
// BalanceReading: what the beam balance's rider stands for. The rider is a
// shape of the beam's body, so sliding it by dx moves the body's centre of
// mass by riderMass·dx / shapesMass; gravity pulls the beam with its fixed
// gravitational mass at that centre, which turns the beam as a load of
// gravMass·riderMass·dx / (shapesMass·arm) grams in the right pan would.
// The scale drawn on the beam follows this: 0 g with the rider at its left
// stop. Masses in grams, lengths in px.

namespace mech::balance {

struct BalanceReading {
  // The beam's gravitational mass (g) and the pans' arm (px).
  static constexpr double kGravMass = 46.5, kArm = 212;
  // The rider's travel along the beam (px): 0 g at the left stop.
  static constexpr double kRiderMin = -117, kRiderMax = 145;

  // Grams the rider at riderX adds to the right pan.
  static double grams(double riderX, double riderMass, double shapesMass) {
    if (!(shapesMass > 0)) return 0;
    return kGravMass * riderMass * (riderX - kRiderMin) / (shapesMass * kArm);
  }
  // Where the rider stands for `g` grams (the inverse of grams).
  static double riderX(double g, double riderMass, double shapesMass) {
    if (!(riderMass > 0)) return kRiderMin;
    return kRiderMin + g * shapesMass * kArm / (kGravMass * riderMass);
  }
};

}  // namespace mech::balance
