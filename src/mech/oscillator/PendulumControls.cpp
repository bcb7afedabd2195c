/*
 * Builds the captions, number fields, buttons and drag areas of pendulum controls, and reads
 * numbers back from typed text and saved records. The functions keep nothing between calls.
 * Unusable numbers do not reach the caller: a typed mass falls back to the one in use, and a
 * record entry comes back as none.
 */
#include "mech/oscillator/PendulumControls.h"

#include <algorithm>
#include <cmath>

#include "mech/util/ControlsViewUtil.h"
#include "mech/oscillator/PhaseBall.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace display = platform::display;
namespace ui = platform::ui;

namespace {
constexpr double kFieldW = 120, kFieldH = 70;
// Wide enough for two characters 20 apart, moved 10 to the right.
constexpr double kButtonW = 110;
}  // namespace

// Reads the leading digits only: "12a" gives 12, while "a12" and empty text give 0.
int PendulumControls::wholeNumber(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Stops at six digits, long before int could overflow: "1234567" gives 123456.
    if (n > 99999) break;
  }
  return n;
}

std::shared_ptr<display::TextField> PendulumControls::caption(const std::string& text, double x, double y,
                                                              double w, double h, const std::string& font,
                                                              double size, double spacing) {
  // The probe only measures and is not returned. Its font shrinks by 1 at a time until the text
  // fits w or the size is down to 16, so a very long text can still be too wide. The height is not
  // tested.
  auto probe = display::TextField::create(10, 10, text);
  probe->setFontName(font);
  probe->setLetterSpacing(spacing);
  probe->setFontSize(size);
  probe->setAutoSize(display::TextField::AutoSize::Both);
  while (probe->width() > w && size > 16) probe->setFontSize(--size);
  auto t = display::TextField::create(w, h, text);
  t->setFontName(font);
  t->setFontSize(size);
  t->setColor(0xFFFFFF);
  t->setLetterSpacing(spacing);
  t->setHAlign("center");
  t->setVAlign("center");
  t->setX(x);
  t->setY(y);
  t->setTouchable(false);
  return t;
}

std::shared_ptr<ui::TextInput> PendulumControls::field(const std::string& text, double x, double y,
                                                       const std::shared_ptr<display::Texture>& background,
                                                       const std::string& font) {
  auto input = ControlsViewUtil::createTextInput(font, 30, 0xFFFFFF, "center", [background](ui::TextInputParams& p) {
    // Without a background the skin parameter is left untouched.
    if (background) p.backgroundSkin = ui::Skins::image(background);
    p.restrict = "0-9";
    p.paddingTop = p.paddingRight = p.paddingBottom = p.paddingLeft = 20;
    p.maxChars = 3;
    p.caretColor = 0xFFFFFF;
  });
  input->setText(text);
  input->setX(x);
  input->setY(y);
  input->setWidth(kFieldW);
  input->setHeight(kFieldH);
  return input;
}

std::shared_ptr<ui::Button> PendulumControls::button(const std::string& label, double x, double y) {
  // Counts decoded characters, not bytes: a label of two Chinese characters takes six bytes in
  // UTF-8 and is still spread.
  const bool spread = ui::utf8::decode(label).size() <= 2;
  auto b = ControlsViewUtil::simpleButton(
      label, 30, [spread](ui::ButtonParams& p) { p.labelOffsetX = spread ? 10 : 0; },
      [spread](ui::TextFormat& f) { f.setLetterSpacing(spread ? 20 : 0); });
  b->setX(x);
  b->setY(y);
  b->setWidth(kButtonW);
  return b;
}

std::shared_ptr<platform::phys::Shape> PendulumControls::dragArea(double w, double h, display::Point centre) {
  platform::phys::Material area;
  area.density = 0.1;
  area.dynamicFriction = 0;
  area.staticFriction = 0;
  area.elasticity = 0;
  auto shape = platform::phys::Shape::box(w, h, {centre.x, centre.y}, 0, area);
  // As a sensor the box does not collide, so it pushes nothing it overlaps.
  shape->setSensorEnabled(true);
  return shape;
}

std::shared_ptr<display::Image> PendulumControls::centred(std::shared_ptr<display::Image> picture) {
  // Null passes straight through. With the pivot in the middle, x and y place the picture's
  // centre.
  if (picture) {
    picture->setPivotX(picture->width() / 2);
    picture->setPivotY(picture->height() / 2);
  }
  return picture;
}

double PendulumControls::fieldMass(ui::TextInput& field, double kept) {
  const int m = wholeNumber(field.text());
  // Empty text and "0" both read as 0 and bring the kept mass back. The field shows it without its
  // fraction but the caller gets it whole: 12.7 shows as 12 and returns 12.7.
  if (m > 0) return m;
  field.setText(std::to_string(int(kept)));
  return kept;
}

void PendulumControls::stiffWhileTouched(const std::shared_ptr<PhaseBall>& ball,
                                         std::function<std::shared_ptr<platform::phys::DistanceJoint>()> joint) {
  if (!ball) return;
  // The ball holds this listener, so capturing a shared_ptr to the ball would make it keep itself
  // alive.
  std::weak_ptr<PhaseBall> weak = ball;
  ball->addEventListener(display::TouchEvent::TOUCH, [weak, joint](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    // Asked for on each touch event, so a joint replaced since the listener was added is still
    // found. Without one the touch is ignored.
    auto j = joint ? joint() : nullptr;
    if (!self || !te || !j) return;
    // The joint is stiff from touch-down to release.
    if (te->getTouch(*self, display::TouchPhase::Began)) j->stiff = true;
    if (te->getTouch(*self, display::TouchPhase::Ended)) j->stiff = false;
  });
}

std::optional<double> PendulumControls::recordNumber(const platform::core::Value& record, const char* key,
                                                    double lo, double hi) {
  if (!record.isObject() || !record.has(key)) return std::nullopt;
  const double v = record[key].toNumber();
  // Tested before clamping because NaN would pass through std::clamp, and infinity would turn into
  // a limit. With limits 1 and 999, 1500 gives 999. lo must not exceed hi.
  if (!std::isfinite(v)) return std::nullopt;
  return std::clamp(v, lo, hi);
}

}  // namespace mech
