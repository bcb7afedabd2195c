#include "mech/oscillator/AngleLabel.h"

#include <cmath>
#include <numbers>

#include "mech/util/M.h"
#include "mech/util/ReadingText.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {
// Room for "180°" at the reading size.
constexpr double kLabelW = 80, kLabelH = 30;
}

std::shared_ptr<AngleLabel> AngleLabel::create() { return std::shared_ptr<AngleLabel>(new AngleLabel()); }

AngleLabel::AngleLabel() {
  setTouchable(false);
  arc_ = display::Canvas::create();
  addChild(arc_);
  label_ = display::TextField::create(kLabelW, kLabelH);
  label_->setFontName("微软雅黑");
  label_->setFontSize(ReadingText::kFontSize);
  label_->setColor(0xFFFFFF);
  label_->setHAlign("center");
  label_->setVAlign("center");
  label_->setPivotX(kLabelW / 2);
  label_->setPivotY(kLabelH / 2);
  addChild(label_);
}

double AngleLabel::deflection(const Point& pivot, const Point& tie) {
  const double a = std::numbers::pi / 2 - std::atan2(tie.y - pivot.y, tie.x - pivot.x);
  // atan2 of a point above the pivot on the left wraps past π: fold into (-π, π].
  return a > std::numbers::pi ? a - 2 * std::numbers::pi : a;
}

void AngleLabel::update(const Point& p1, const Point& p2, const Point& p3, double r) {
  const Point a = M::getXianDianByDis(r, true, p2, p1);
  const Point b = M::getXianDianByDis(r, true, p2, p3);
  const Point c{a.x + b.x - p2.x, a.y + b.y - p2.y};
  auto& g = arc_->graphics();
  g.clear();
  g.lineStyle(2, 0xFFFFFF, 0.6);
  const Point la = arc_->globalToLocal(a), lb = arc_->globalToLocal(b), lc = arc_->globalToLocal(c);
  g.moveTo(la.x, la.y);
  g.curveTo(lc.x, lc.y, lb.x, lb.y);
  // The label's parent is this sprite: C in our own frame.
  const Point own = globalToLocal(c);
  label_->setX(own.x);
  label_->setY(own.y);
  const double a2 = deflection(p2, p3);
  label_->setText(std::to_string(int(std::lround(std::abs(a2) * 180 / std::numbers::pi))) + "°");
}

void AngleLabel::clear() {
  arc_->graphics().clear();
  label_->setText("");
}

}  // namespace mech
