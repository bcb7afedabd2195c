#include "mech/apparatus/tickerTimer/IntervalScale.h"

#include <cmath>

#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "physics/model/Locale.h"

namespace mech {

namespace display = platform::display;

namespace {

std::shared_ptr<display::TextField> label(double w, std::string text = {}) {
  auto t = display::TextField::create(w, 30, std::move(text));
  t->setFontName("Arial");
  t->setFontSize(20);
  t->setColor(0xFFFFFF);
  return t;
}

std::vector<double> xsOf(const std::vector<display::Point>& dots) {
  std::vector<double> xs;
  xs.reserve(dots.size());
  for (auto& p : dots) xs.push_back(p.x);
  return xs;
}

}  // namespace

std::shared_ptr<IntervalScale> IntervalScale::create() { return std::shared_ptr<IntervalScale>(new IntervalScale()); }

IntervalScale::IntervalScale() {
  setTouchable(false);
  lines_ = display::Canvas::create();
  addChild(lines_);
  unit_ = label(160);
  acc_ = label(260);
}

std::vector<std::string> IntervalScale::values() const {
  std::vector<std::string> out;
  for (auto& v : values_) out.push_back(v->text());
  return out;
}

void IntervalScale::draw(const std::vector<display::Point>& dotAry, int left, int right) {
  while (numChildren() > 1) removeChildAt(1);
  auto& g = lines_->graphics();
  g.clear();
  values_.clear();
  unit_->setText({});
  acc_->setText({});
  const int count = int(dotAry.size());
  if (step < 1 || left < 0 || left >= count) return;
  if (step > 1 && right - left < step) return;
  addChild(unit_);
  const auto xs = xsOf(dotAry);
  g.lineStyle(2, 0xFFFFFF);
  const auto counted = TapeReading::countedDots(count, left, right, step);
  for (std::size_t k = 0; k < counted.size(); ++k) {
    const int i = counted[k];
    const double xi = xs[std::size_t(i)];
    g.moveTo(xi, 0);
    g.lineTo(xi, kTick);
    if (k == 0) continue;
    const double xj = xs[std::size_t(counted[k - 1])];
    const double d = std::abs(xj - xi);
    if (d > 90) {
      const double arm = (d - kLabelWidth) / 2;
      const double lo = std::min(xi, xj), hi = std::max(xi, xj);
      g.moveTo(lo, 10);
      g.lineTo(lo + arm, 10);
      g.moveTo(hi, 10);
      g.lineTo(hi - arm, 10);
      g.moveTo(lo + 5, 5);
      g.lineTo(lo, 10);
      g.lineTo(lo + 5, 15);
      g.moveTo(hi - 5, 5);
      g.lineTo(hi, 10);
      g.lineTo(hi - 5, 15);
    }
    const double value =
        isSpeed ? TapeReading::intervalSpeed(xs, i, step, scale_num) : TapeReading::cm(d, scale_num);
    auto v = label(kLabelWidth, TapeReading::fixed(value, 2));
    v->setHAlign("center");
    v->setX((xi + xj) / 2 - kLabelWidth / 2);
    v->setY(-15);
    addChild(v);
    values_.push_back(v);
  }
  auto& locale = physics::Locale::getInstance();
  unit_->setText(locale.getProperty(isSpeed ? "tape_unit_speed" : "tape_unit_cm"));
  const int last = std::min(right, count - 1);
  unit_->setX(xs[std::size_t(last)] + 40);
  unit_->setY(-15);
  if (!isSpeed) return;
  addChild(acc_);
  // Below the running scale's hanging tags, where it stays readable.
  acc_->setX(xs[std::size_t(left)] - 10);
  acc_->setY(kAccY);
  if (auto a = TapeReading::acceleration(xs, left, right, step, left_pre, scale_num))
    acc_->setText("a=" + TapeReading::fixed(*a, 3) + "m/s²");
}

}  // namespace mech
