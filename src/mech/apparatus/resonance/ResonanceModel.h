#pragma once
// ResonanceModel: the cam-driven resonance apparatus's motion, apart from
// its pictures (apparatus units, y down, one step per played frame). A motor
// of speed quanNum (0 to 40, from the knob) drives two heads up and down
// between y 30 and 52 at 0.2 + quanNum / 50 × 9.8 units a frame; each mass
// follows its head, 360 / (frames per stroke) × (1 − |quanNum − own| / 50)^10
// units a frame, held within 180 of its rest: all of its range at its own
// speed (25 left, 15 right), a factor 0.3487 five speed steps away, 0.1074
// at ten.

#include <array>
#include <cmath>

namespace mech {

class ResonanceModel {
 public:
  static constexpr double gunMinNum = 30, gunMaxNum = 52;  // the heads' stroke (their y)
  static constexpr double zhenMax = 180;                   // a mass's excursion about its rest
  static constexpr double kStroke = 22;                    // frames per stroke = 22 / head speed
  static constexpr double kTravel = 360;                   // a mass's travel in one stroke at resonance
  static constexpr double kSettle = 3, kEase = 0.1;        // switched off: easing back to rest
  static constexpr int kKnobSteps = 250;                   // the knob: 0 to 100 in steps of 0.4
  static constexpr int kMaxSpeed = 40;
  static constexpr double kHeadStart = 41;
  static constexpr double kXianGap = 10;                   // belt dash spacing

  struct Head {
    double y = kHeadStart;
    bool isup = true;  // moving towards larger y
    double yiNum = INFINITY;
  };
  struct Mass {
    double y;
    double maPY;  // rest y
    int gupin;    // its own speed
  };
  struct Belt {
    double offset = 0;
    int counter = 0;
    double step;  // the offset's rise per move
  };

  ResonanceModel();

  // The knob: n > 0 turns it up by n / 5 (clamped to 0..100); quanNum
  // follows as floor(value / 2.5).
  void addNum(double n);
  double knobValue() const { return knobSteps_ * 100.0 / kKnobSteps; }
  void setKnobValue(double value);
  int quanNum() const { return quanNum_; }

  bool isOpen = false;
  // Head speed (units a frame); 0 when stopped.
  double headSpeed() const;
  // The factor of a mass's travel at the present speed.
  double factor(const Mass& m) const;
  static double factor(int speed, int own) { return std::pow(1 - std::abs(speed - own) / 50.0, 10); }

  // One played frame: heads, masses, belts, in that order.
  void step();

  std::array<Head, 2> heads;
  std::array<Mass, 2> masses;
  std::array<Belt, 2> belts;
  // The belts' periods (frames × 2) at the present speed.
  int beltPeriod(int belt) const;
  static int beltPeriod(int belt, int speed);

 private:
  void stepHead(Head& h, double v, bool& towardsLarger);
  void stepMass(Mass& m, bool towardsLarger, double v);
  void stepBelt(Belt& b, int period);

  int knobSteps_ = 0;
  int quanNum_ = 0;
};

}  // namespace mech
