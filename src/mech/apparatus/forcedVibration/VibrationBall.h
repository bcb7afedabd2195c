#pragma once
// VibrationBall: one bob of the coupled pendulums: a picture tied to its
// string 14 units below the picture's top. It swings towards and away from
// the viewer, seen at 0.45 π: an offset o (units, −600 … 600) shows as a
// sideways shift of o × 0.5 cos(0.45 π), a rise of |o cos(a)| × 0.5 sin(0.45 π)
// at phase a, and a scale of 1 + 0.3 o / 600. A driven ball also keeps its
// delay counter and its growing amplitude here.

#include <memory>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"

namespace mech {

class VibrationBall : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.forcedVibration::VibrationBall";
  static constexpr double kTieY = 14;
  static constexpr double kViewAngle = 0.45;  // × π
  static constexpr double kMaxOffset = 600;
  static constexpr double kStartSpeed = 0.03;

  // picture: the bob (may be null: a 40-unit clear box); len: string length;
  // the ball stands at its rest position (x, y).
  static std::shared_ptr<VibrationBall> create(const std::shared_ptr<platform::display::Image>& picture, int len,
                                               int index, double x, double y);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "VibrationBall"; }

  // Where a ball of rest position `rest` stands at offset o and phase a, and its scale.
  static platform::display::Point placement(platform::display::Point rest, double o, double a);
  static double scaleAt(double o) { return 1 + 0.3 * o / kMaxOffset; }
  // Puts the ball at offset o and phase a.
  void place(double o, double a);

  // Back to rest: dir 1, counter 0, phase 0, offset 0, scale 1; speed keeps its value.
  void reset();
  // Raises speed by 0.02, to at most 1, and answers it.
  double getAS();
  // Global position of the ball's centre.
  platform::display::Point centerP() const;

  int len = 0;
  int index = 0;
  double orignX = 0, orignY = 0;
  double lenCha = 0;
  double poNum = 0;
  double ang = 0;
  double speed = kStartSpeed;
  double offX = 0;
  double maxOff = 0;
  int dir = 1;

 protected:
  VibrationBall(const std::shared_ptr<platform::display::Image>& picture, int len, int index, double x, double y);

 private:
  std::shared_ptr<platform::display::DisplayObject> picture_;
};

}  // namespace mech
