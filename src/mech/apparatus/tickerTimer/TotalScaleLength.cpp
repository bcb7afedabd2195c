/*
 * Lays out the scale under a tape's dots: each draw() starts from clear(), puts the unit text
 * back, then walks the dots picked by TapeReading::countedDots and gives each a running number
 * and, where the mode calls for one, a hanging tag. The public settings step, scale_num,
 * textScale, isSpeed and left_pre are read here only while drawing, so a change shows after the
 * next draw().
 */
#include "mech/apparatus/tickerTimer/TotalScaleLength.h"

#include <cmath>

#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "physics/model/Locale.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<TotalScaleLength> TotalScaleLength::create() {
  return std::shared_ptr<TotalScaleLength>(new TotalScaleLength());
}

TotalScaleLength::TotalScaleLength() {
  setTouchable(false);
  unit_ = display::TextField::create(160, 30);
  unit_->setFontName("Arial");
  unit_->setFontSize(kTextSize);
  unit_->setColor(0xFFFFFF);
}

void TotalScaleLength::clear() {
  removeChildren();
  numbers_.clear();
  tags_.clear();
  unit_->setText({});
}

std::vector<std::string> TotalScaleLength::numbers() const {
  std::vector<std::string> out;
  for (auto& n : numbers_) out.push_back(n->text());
  return out;
}

std::vector<std::string> TotalScaleLength::tagTexts() const {
  std::vector<std::string> out;
  for (auto& t : tags_) out.push_back(t->label());
  return out;
}

void TotalScaleLength::draw(const std::vector<display::Point>& dotAry, int left, int right) {
  clear();
  const int count = int(dotAry.size());
  // Bad input leaves the scale empty, since clear() has already run. The test left >= count also
  // rules out an empty dot list, so the indexing below has at least one dot.
  if (step < 1 || left < 0 || left >= count) return;
  addChild(unit_);
  unit_->setFontSize(kTextSize * textScale);
  unit_->setHeight(kTextSize * textScale + 10);
  std::vector<double> xs;
  for (auto& p : dotAry) xs.push_back(p.x);
  unit_->setText(physics::Locale::getInstance().getProperty(isSpeed ? "tape_unit_speed" : "tape_unit_cm"));
  unit_->setX(xs[std::size_t(std::min(right, count - 1))] + 40);
  unit_->setY(40);
  auto tag = [&](double x, const std::optional<double>& value) {
    auto t = TickerTag::create();
    t->switchView();
    // A missing speed still gets a tag, with an empty label, so tagTexts() keeps one entry per
    // tagged dot.
    t->setLabel(value ? TapeReading::fixed(*value, 2) : std::string{});
    t->setX(x);
    t->setY(70);
    addChild(t);
    tags_.push_back(t);
  };
  int counter = 0;
  const auto counted = TapeReading::countedDots(count, left, right, step);
  for (std::size_t k = 0; k < counted.size(); ++k) {
    const int i = counted[k];
    const double xi = xs[std::size_t(i)];
    auto n = display::TextField::create(40 * textScale, kTextSize * textScale + 10, std::to_string(counter++));
    n->setFontName("Arial");
    n->setFontSize(kTextSize * textScale);
    n->setColor(0x000000);
    n->setX(xi - 5);
    addChild(n);
    numbers_.push_back(n);
    const auto speed = [&] { return TapeReading::pointSpeed(xs, i, left_pre, scale_num); };
    // The first counted dot is the zero of the distance mode, so there it has a number but no tag,
    // and tagTexts() is one shorter than numbers().
    if (k == 0) {
      if (isSpeed) {
        // The first dot of a tape without a previous position reads "0".
        const auto v = speed();
        if (v && *v == 0 && i == 0 && left_pre == 0) {
          auto t = TickerTag::create();
          t->switchView();
          t->setLabel("0");
          t->setX(xi);
          t->setY(70);
          addChild(t);
          tags_.push_back(t);
        } else {
          tag(xi, v);
        }
      }
      continue;
    }
    tag(xi, isSpeed ? speed() : std::optional<double>(TapeReading::cm(std::abs(xi - xs[std::size_t(left)]), scale_num)));
  }
}

}  // namespace mech
