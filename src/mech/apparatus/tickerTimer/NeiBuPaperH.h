#pragma once
// NeiBuPaperH: the paper tape while it runs through a horizontal ticker
// timer: a 750 x 40 strip centred on its origin, the dots stamped on it
// (a dot's top-left corner on its stamping point, first stamp first) and the
// touches that slide it along the timer or tear it off. Tape coordinates:
// x along the tape, y across it (units); the timer's origin is the stamp.
//
// Events on the tape: "end" (a touch ended without a tear) and
// "neiBuLineJointBreak" with the dots as data ([{x, y}, …]) at a tear.

#include <memory>
#include <vector>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace mech {

class HTickerTimer;

class NeiBuPaperH : public physics::BaseSprite {
 public:
  static constexpr double kWidth = 750, kHeight = 40;
  // A tape slid this far past the tape's half width (units) starts to tear.
  static constexpr double kTearBeyond = 30;
  // Sideways pull that tears a tape of a timer that is off, unless the
  // finger first moved lengthwise by kLengthwise.
  static constexpr double kSideways = 50, kLengthwise = 30;
  // A torn tape released this close to the line snaps back (never ran).
  static constexpr double kSnapBack = 20;

  static std::shared_ptr<NeiBuPaperH> create(const std::shared_ptr<HTickerTimer>& root);
  std::string className() const override { return "NeiBuPaperH"; }

  // Visible at (x, 0).
  void show(double x);
  // Stamps a dot where the timer's origin lies on the tape (none while torn).
  void addDot();
  // Stamps a dot at a point of the tape (a restored tape's dots).
  void addDotAt(const platform::display::Point& at);
  // The timer ran since this tape was loaded.
  void dadian() { isDa = true; }

  // Touch steps in the timer's coordinates (the touch handler calls these).
  void touchBegan(const platform::display::Point& at);
  void touchMoved(const platform::display::Point& movement, const platform::display::Point& at);
  void touchEnded();

  const std::vector<platform::display::Point>& dot_vec() const { return dot_vec_; }
  // Acceleration (units/s²) the cart handed over; -1: none.
  double _a = -1;
  bool working = false;
  bool isDa = false;
  bool isBreak() const { return isBreak_; }
  const std::shared_ptr<platform::display::Sprite>& dotLayer() const { return dots_; }

 protected:
  NeiBuPaperH() = default;

 private:
  void tearOff();

  std::weak_ptr<HTickerTimer> thisRoot;
  std::shared_ptr<platform::display::Image> paper;
  std::shared_ptr<platform::display::Sprite> dots_;
  std::shared_ptr<platform::display::Texture> dotTexture_;
  std::vector<platform::display::Point> dot_vec_;
  bool canBreak = false, isBreak_ = false;
  platform::display::Point startP;
};

}  // namespace mech
