/*
 * Turns a stretch of dots into ticks, arrows and numbers above the tape. draw() wipes what the
 * last pass left, lets TapeReading choose the counted dots, draws ticks and arrows in one pass
 * while collecting each interval's middle and number, and only then places the numbers, because
 * how many fit depends on all of them. The public settings (step, scale_num, textScale, isSpeed,
 * left_pre) are read only inside draw(), so set them first and call draw() again after a change.
 */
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
  t->setFontSize(IntervalScale::kLabelSize);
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

// Tries strides 1, 2, … and returns the first at which neighbouring numbers keep clear of each
// other. At size 20 a text of four characters takes 0.56 * 20 * 4 + 8 = 52.8 units, so three such
// numbers with middles 50 apart fail at stride 1 and pass at stride 2, where they stand 100 apart.
int IntervalScale::labelStride(const std::vector<double>& middles, const std::vector<std::string>& texts,
                               double size) {
  // A number's width in Arial of that size, with room either side.
  auto width = [size](const std::string& t) { return 0.56 * size * double(t.size()) + kLabelRoom; };
  const std::size_t n = middles.size();
  // The bound of at least 2 lets stride 1 be tried even for no or one interval, which gives 1.
  for (std::size_t every = 1; every < std::max<std::size_t>(n, 2); ++every) {
    bool clear = true;
    for (std::size_t k = every; k < n && clear; k += every)
      clear = std::abs(middles[k] - middles[k - every]) >= (width(texts[k]) + width(texts[k - every])) / 2;
    if (clear) return int(every);
  }
  // No stride was clear: a stride of n leaves just the first number.
  return int(std::max<std::size_t>(n, 1));
}

std::shared_ptr<IntervalScale> IntervalScale::create() { return std::shared_ptr<IntervalScale>(new IntervalScale()); }

IntervalScale::IntervalScale() {
  setTouchable(false);
  lines_ = display::Canvas::create();
  addChild(lines_);
  unit_ = label(160);
  every_note_ = label(360);
  acc_ = label(360);
  // The acceleration is the tape's result: larger than the interval numbers.
  acc_->setFontSize(kAccSize);
  acc_->setHeight(kAccSize + 10);
}

std::vector<std::string> IntervalScale::values() const {
  std::vector<std::string> out;
  for (auto& v : values_) out.push_back(v->text());
  return out;
}

// Child 0 is the line canvas and stays; the fields after it are taken off and added again below
// only when they are needed, so an early return leaves a blank scale.
void IntervalScale::draw(const std::vector<display::Point>& dotAry, int left, int right) {
  while (numChildren() > 1) removeChildAt(1);
  auto& g = lines_->graphics();
  g.clear();
  values_.clear();
  unit_->setText({});
  acc_->setText({});
  every_note_->setText({});
  every_ = 1;
  const double size = kLabelSize * textScale;
  for (auto* t : {unit_.get(), every_note_.get()}) {
    t->setFontSize(size);
    t->setHeight(size + 10);
  }
  acc_->setFontSize(kAccSize * textScale);
  acc_->setHeight(kAccSize * textScale + 10);
  const int count = int(dotAry.size());
  if (step < 1 || left < 0 || left >= count) return;
  // A stretch shorter than one step holds no whole interval and stays blank. With step 1 a single
  // marked dot still gets its tick and the unit.
  if (step > 1 && right - left < step) return;
  addChild(unit_);
  const auto xs = xsOf(dotAry);
  g.lineStyle(2, 0xFFFFFF);
  const auto counted = TapeReading::countedDots(count, left, right, step);
  // Each interval's middle and number; labelled below, every n-th.
  std::vector<double> middles;
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < counted.size(); ++k) {
    const int i = counted[k];
    const double xi = xs[std::size_t(i)];
    g.moveTo(xi, 0);
    g.lineTo(xi, kTick);
    if (k == 0) continue;
    const double xj = xs[std::size_t(counted[k - 1])];
    const double d = std::abs(xj - xi);
    // The arrows leave a gap of kLabelWidth for the number: dots at 0 and 140 give arms of (140 -
    // 100) / 2 = 20, drawn from 0 to 20 and from 140 back to 120.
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
    middles.push_back((xi + xj) / 2);
    texts.push_back(TapeReading::fixed(value, 2));
  }
  // Measured at the scaled size, so larger text thins the numbers out sooner.
  every_ = labelStride(middles, texts, size);
  for (std::size_t k = 0; k < texts.size(); k += std::size_t(every_)) {
    auto v = label(kLabelWidth, texts[k]);
    v->setFontSize(size);
    v->setHeight(size + 10);
    v->setHAlign("center");
    v->setX(middles[k] - kLabelWidth / 2);
    v->setY(-15);
    addChild(v);
    values_.push_back(v);
  }
  auto& locale = physics::Locale::getInstance();
  unit_->setText(locale.getProperty(isSpeed ? "tape_unit_speed" : "tape_unit_cm"));
  // right may lie beyond the last dot; countedDots() stops there too.
  const int last = std::min(right, count - 1);
  unit_->setX(xs[std::size_t(last)] + 40);
  unit_->setY(-15);
  // Said on the tape when the intervals stand too close for every number.
  every_note_->setText(every_ > 1 ? locale.formatted("tape_every_nth", {std::to_string(every_)})
                                  : std::string());
  if (every_ > 1) {
    // Above the unit, on the bench: the tape under it is light.
    every_note_->setX(unit_->x());
    every_note_->setY(unit_->y() - 26);
    addChild(every_note_);
  }
  if (!isSpeed) return;
  addChild(acc_);
  // Below the running scale's hanging tags, where it stays readable.
  acc_->setX(xs[std::size_t(left)] - 10);
  acc_->setY(kAccY);
  // Without a value the text stays empty, as cleared at the start.
  if (auto a = TapeReading::acceleration(xs, left, right, step, left_pre, scale_num))
    acc_->setText("a=" + TapeReading::fixed(*a, 3) + "m/s²");
}

}  // namespace mech
