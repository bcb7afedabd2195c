#pragma once
// PendulumControls: the controls the pendulum apparatus share: a caption that
// shrinks to fit its box (English captions run longer than Chinese ones),
// the whole-number fields (digits only, at most 3, on an "inputBg" picture),
// the common nine-slice buttons with their two characters spread, and the
// reading of a field as a whole number.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mech/model/MechConst.h"
#include "platform/core/Value.h"

#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace platform::phys {
class DistanceJoint;
class Shape;
}  // namespace platform::phys

namespace mech {

class PhaseBall;

class PendulumControls {
 public:
  // What the pendulums draw alike: the string's colour, the deflection
  // arc's radius, and the size of the mount picture (the frame body of the
  // simple and the two pendulums is a box of it).
  static constexpr std::uint32_t kStringColour = 0xC3C3C3;
  static constexpr double kArcRadius = 25;
  static constexpr double kMountW = 160, kMountH = 32;
  // The experiment clock runs 1.2 times world time (a step reads 20 ms).
  static constexpr double kClockRate = 1.2;
  // Units a centimetre of a length field: on the experiment clock the
  // world's gravity is 2000 / 1.44 units/s², which stands for 9.8 m/s², so
  // a string of L cm swings with the textbook period 2π √(L / g) when it
  // is L × 1.4172 units long.
  static constexpr double kUnitsPerCm =
      MechConst::DEFAULT_GRAVITY / (kClockRate * kClockRate) / (MechConst::EARTH_GRAVITY * 100);
  // A field's text as a whole number; anything else (empty text) reads 0.
  static int wholeNumber(const std::string& text);
  // A centred white caption at (x, y) in a box w × h, its size at most
  // `size`, smaller while the text is wider than the box.
  static std::shared_ptr<platform::display::TextField> caption(const std::string& text, double x, double y,
                                                               double w = 130, double h = 40,
                                                               const std::string& font = "Arial",
                                                               double size = 30, double spacing = 2);
  // A digits-only field, at most 3 characters, padding 20, white centred text
  // in `font` 30, on the picture `background` (may be null), 120 × 70 at (x, y).
  static std::shared_ptr<platform::ui::TextInput> field(
      const std::string& text, double x, double y,
      const std::shared_ptr<platform::display::Texture>& background, const std::string& font = "Arial");
  // The common button, label size 30; two characters are spread (offset
  // 10, letter spacing 20), a longer caption is not. 110 wide at (x, y).
  static std::shared_ptr<platform::ui::Button> button(const std::string& label, double x, double y);
  // The frame's drag area: a w × h sensor box centred at `centre`, density
  // 0.1, no friction, no elasticity, so a finger on the controls takes the frame.
  static std::shared_ptr<platform::phys::Shape> dragArea(double w, double h, platform::display::Point centre);
  // The picture centred on its owner's origin (may be null).
  static std::shared_ptr<platform::display::Image> centred(std::shared_ptr<platform::display::Image> picture);

  // The mass a mass field gives (g): its whole number when positive; else
  // `kept` (the world takes only a positive mass), shown again in the field.
  static double fieldMass(platform::ui::TextInput& field, double kept);
  // A finger resting on the ball holds its string taut: the joint `joint`
  // gives is stiff from the touch's "began" to its "ended".
  static void stiffWhileTouched(const std::shared_ptr<PhaseBall>& ball,
                                std::function<std::shared_ptr<platform::phys::DistanceJoint>()> joint);
  // A listener that calls f(owner, event) while the owner lives (held weakly).
  template <class T, class F>
  static auto listener(const std::weak_ptr<T>& owner, F f) {
    return [owner, f](platform::display::Event& e) {
      if (auto self = owner.lock()) f(*self, e);
    };
  }

  // The number under `key` of a record, clamped to [lo, hi]; none when the
  // key is absent or holds no finite number (an older or a hostile file).
  static std::optional<double> recordNumber(const platform::core::Value& record, const char* key, double lo,
                                            double hi);
};

}  // namespace mech
