/*
 * Redraws the lines and moves the ten numbers at each updata from a single shift, _position, which
 * divisionY turns into a height.
 */
#include "mech/apparatus/micrometer/ScalerV.h"

#include "mech/apparatus/micrometer/MicrometerScrew.h"

namespace mech {

std::shared_ptr<ScalerV> ScalerV::create() { return std::shared_ptr<ScalerV>(new ScalerV()); }

ScalerV::ScalerV() {
  _lines = platform::display::Canvas::create();
  addChild(_lines);
  for (int i = 0; i < 10; ++i) {
    auto t = platform::display::TextField::create(40, 25, std::to_string(i * 5));
    t->setFontName("Verdana");
    t->setFontSize(18);
    t->setColor(0x000000);
    t->setX(10);
    t->setPivotY(4);
    addChild(t);
    _labels[i] = t;
  }
  setClipRect(platform::display::Rectangle{0, -45, 50, 90});
  setTouchable(false);
  updata(0);
}

// Wraps by whole turns, so the jump from one end to the other falls near ±125, outside the visible
// ±45. At _position 0 division 10 stands at -50 and division 30 at -150 + 250 = 100. The last
// correction serves shifts near a full turn: at 245, division 49 goes from -490 to -240 to 10.
double ScalerV::divisionY(int i) const {
  double y = -(_space * i + _position);
  if (y < -_total / 2) y += _total;
  if (y > _total / 2) y -= _total;
  if (y < -_total / 2) y += _total;
  return y;
}

void ScalerV::updata(double p) {
  _position = MicrometerScrew::thimbleShift(p);
  auto& g = _lines->graphics();
  g.clear();
  g.lineStyle(1, 0x000000);
  for (int i = 0; i < 50; ++i) {
    const double y = divisionY(i);
    const bool fifth = i % 5 == 0;
    g.moveTo(0, y);
    g.lineTo(fifth ? 15 : 7, y);
    if (fifth) _labels[i / 5]->setY(y);
  }
}

void ScalerV::reScaleTxt(double num) {
  for (auto& t : _labels) {
    t->setScaleX(num);
    t->setScaleY(num);
  }
}

}  // namespace mech
