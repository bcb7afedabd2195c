/*
 * Draws graduated scales as lines on one canvas child, with the numbers as text fields beside it.
 * Each init method sets a line style and walks its ticks from 0 through the last one, choosing
 * length and label by the remainder of the index. The board and sleeve scales place their numbers
 * through addLabel; the beaker scale makes its own fields, as it also sets colour and alignment.
 */
#include "mech/popup/ScaleShapeEx.h"

#include <string>

namespace mech {

namespace display = platform::display;

std::shared_ptr<ScaleShapeEx> ScaleShapeEx::create() {
  auto s = std::shared_ptr<ScaleShapeEx>(new ScaleShapeEx());
  s->shape_ = display::Canvas::create();
  s->shape_->setTouchable(false);
  s->addChild(s->shape_);
  return s;
}

void ScaleShapeEx::addLabel(double w, double h, const std::string& text, double x, double y, double size,
                            const std::string& font) {
  auto label = display::TextField::create(w, h, text);
  // An empty font or a size of 0 leaves the text field's own setting in place.
  if (!font.empty()) label->setFontName(font);
  if (size > 0) label->setFontSize(size);
  label->setX(x);
  label->setY(y);
  label->setTouchable(false);
  addChild(label);
}

void ScaleShapeEx::init_woodSlopesPlane(int length) {
  auto& g = graphics();
  g.clear();
  g.lineStyle(1);
  for (int i = 0; i <= length; ++i) {
    const double x = kUnitsPerMm * i;
    double tick = 5;
    // Tens are tested before fives, since each multiple of 10 is also one of 5.
    if (i % 10 == 0) {
      tick = 10;
      // The box is 50 wide and starts 25 left of the tick: i = 20 writes "2" in a box from x 35 to
      // 85.
      addLabel(50, 30, std::to_string(i / 10), x - 25, 0, 0, "Verdana");
    } else if (i % 5 == 0) {
      tick = 8;
    }
    g.moveTo(x, 0);
    g.lineTo(x, tick);
  }
}

void ScaleShapeEx::initWaterBeaker2(int length, double space, bool has5, double numbersEnd, std::uint32_t colour) {
  auto& g = graphics();
  g.clear();
  g.lineStyle(kContainerLine, colour);
  constexpr double kNumberW = 70, kNumberH = 35;
  int last = 0;
  for (int i = 0; i <= length; ++i) {
    last = i;
    // Negative y runs upward: with a space of 4, tick 10 lies at y -40.
    const double y = -i * space;
    if (i % 10 == 0) {
      const bool big = i % 50 == 0;
      g.moveTo(0, y);
      g.lineTo(big ? 20 : 15, y);
      auto label = display::TextField::create(kNumberW, kNumberH, std::to_string(i));
      label->setFontSize(big || has5 ? kContainerBig : kContainerSmall);
      label->setColor(colour);
      label->setHAlign("right");
      // With numbersEnd at -10 the box starts at -80, so its right edge falls on -10.
      label->setX(numbersEnd - kNumberW);
      label->setY(y - 17);
      label->setTouchable(false);
      addChild(label);
    } else if (i % 5 == 0) {
      g.moveTo(0, y);
      g.lineTo(10, y);
    } else if (has5) {
      g.moveTo(0, y);
      g.lineTo(5, y);
    }
  }
  // The spine reaches one step above the top tick.
  g.moveTo(0, -(last + 1) * space);
  g.lineTo(0, 0);
}

void ScaleShapeEx::initMicrometerH() {
  auto& g = graphics();
  g.clear();
  g.lineStyle(1);
  for (int i = 0; i <= 30; ++i) {
    const double x = 1.5 * i;
    // Here i counts half millimetres: i = 10 is 5 mm, at x 15 with the number 10 * 5 / 10 = 5.
    double to = i % 2 == 0 ? 10 : -5;
    if (i % 10 == 0) {
      to = 15;
      addLabel(32, 20, std::to_string(i * 5 / 10), x - 16, 15, 12, "verdana");
    }
    g.moveTo(x, 0);
    g.lineTo(x, to);
  }
  g.moveTo(0, 0);
  // The base line ends one step past the last tick: 1.5 * 31 = 46.5.
  g.lineTo(46.5, 0);
}

}  // namespace mech
