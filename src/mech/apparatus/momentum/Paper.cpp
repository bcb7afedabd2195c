/*
 * Draws the record sheet and keeps its dots grouped by configuration key, each key with one colour
 * and one set of P, M and N letters. The constructor places the origins, but the white ground and
 * the origin dots come from clear(), which also opens the first configuration. After that
 * addPoint() adds landings, opening a configuration whenever a key is new. A touch handler lets
 * the user drag the sheet.
 */
#include "mech/apparatus/momentum/Paper.h"

#include <cmath>
#include <numbers>

#include "mech/util/M.h"
#include "mech/apparatus/momentum/MomentumReading.h"
#include "platform/core/Random.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

// The listener holds a weak pointer, since a strong one stored in the paper's own listener would
// keep the paper alive for good.
std::shared_ptr<Paper> Paper::create() {
  auto paper = std::shared_ptr<Paper>(new Paper());
  std::weak_ptr<Paper> weak = paper;
  paper->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
  return paper;
}

Paper::Paper() {
  ink_ = display::Canvas::create();
  addChild(ink_);
  textO_ = letter("O", kInkColour);
  textO1_ = letter("O'", kInkColour);
  addChild(textO_);
  addChild(textO1_);
  letters_ = display::Sprite::create();
  letters_->setTouchable(false);
  addChild(letters_);
  initFirstPoint({MomentumReading::kOriginX, 0});
}

std::shared_ptr<display::TextField> Paper::letter(const std::string& text, std::uint32_t colour) const {
  auto t = display::TextField::create(kLetterW, kLetterH, text);
  t->setFontName("verdana");
  t->setFontSize(25);
  t->setColor(colour);
  t->setHAlign("center");
  t->setVAlign("top");
  t->setTouchable(false);
  t->setY(0);
  return t;
}

// Moves both origins and their letters but draws no dot; p.y is ignored. With x −278, O' lands at
// −244.
void Paper::initFirstPoint(const display::Point& p) {
  o_ = {o_.count, {p.x, 0}, ORIGIN};
  o1_ = {o1_.count, {p.x + MomentumReading::kTargetOriginOffset, 0}, ORIGIN};
  textO_->setX(o_.vec2.x - kLetterW / 2);
  textO1_->setX(o1_.vec2.x - kLetterW / 2);
}

Paper::Config& Paper::newConfig(const std::string& key, std::uint32_t colour) {
  Config c;
  c.key = key;
  c.colour = colour;
  // Counted before the push, so the first configuration gets plain P, M, N and the second P', M',
  // N'.
  c.primes = int(configs_.size());
  const std::string primes(std::size_t(c.primes), '\'');
  const char* names[3] = {"P", "M", "N"};
  for (int i = 0; i < 3; ++i) {
    c.letters[i] = letter(names[i] + primes, colour);
    c.letters[i]->setVisible(false);
    letters_->addChild(c.letters[i]);
    // NAN marks a letter that has no dot yet.
    c.latest[i] = NAN;
  }
  configs_.push_back(std::move(c));
  return configs_.back();
}

void Paper::clear(const std::string& firstKey) {
  pointColor_ = kInkColour;
  auto& g = ink_->graphics();
  g.clear();
  g.beginFill(0xFFFFFF, 1);
  g.drawRect(-kWidth / 2, -kHeight / 2, kWidth, kHeight);
  g.endFill();
  // Letters and configurations go together; emptying the list also restarts the primes at none.
  letters_->removeChildren(0, -1, true);
  configs_.clear();
  dots_.clear();
  newConfig(firstKey, pointColor_);
  // The origins must carry the new key before addPoint(), or it would open a second configuration
  // for them.
  o_.count = firstKey;
  o1_.count = firstKey;
  addPoint(o_);
  addPoint(o1_);
}

// Affects later configurations; existing ones keep the colour stored in them.
void Paper::changeColor() { pointColor_ = M::getRandColor(); }

const Paper::Config* Paper::config(const std::string& key) const {
  for (const auto& c : configs_)
    if (c.key == key) return &c;
  return nullptr;
}

void Paper::addPoint(const Point& point) {
  // An index equal to the size means the key was not found, and is also where newConfig() will
  // append.
  std::size_t index = configs_.size();
  for (std::size_t i = 0; i < configs_.size(); ++i)
    if (configs_[i].key == point.count) index = i;
  if (index == configs_.size()) {
    changeColor();
    newConfig(point.count, pointColor_);
  }
  Config& c = configs_[index];
  const double x = point.vec2.x;
  if (!std::isfinite(x)) return;
  if (point.type >= P && point.type <= N) {
    // The letter and the latest value use the exact x; the scatter below shifts just the drawn
    // dot.
    auto& t = c.letters[point.type - 1];
    t->setX(x - kLetterW / 2);
    t->setVisible(true);
    letters_->setChildIndex(t.get(), letters_->numChildren() - 1);
    c.latest[point.type - 1] = x;
    auto& random = platform::core::Random::instance();
    // Two independent draws, so the dot can fall anywhere in a square reaching kScatter each way,
    // not just on a circle.
    const double r1 = random.uniform01(), r2 = random.uniform01();
    const double dx = x + kScatter * std::cos(2 * std::numbers::pi * r1);
    const double dy = kScatter * std::sin(2 * std::numbers::pi * r2);
    drawDot(dx, dy, c.colour);
    dots_.push_back({dx, dy, point.type, c.colour, index});
  } else {
    drawDot(x, 0, c.colour);
    dots_.push_back({x, 0, ORIGIN, c.colour, index});
  }
}

void Paper::drawDot(double x, double y, std::uint32_t colour) {
  auto& g = ink_->graphics();
  g.beginFill(colour, 1);
  g.drawCircle(x, y, kDotRadius);
  g.endFill();
}

void Paper::onTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te || !visible()) return;
  auto touch = te->getTouch(*this);
  if (!touch || !parent()) return;
  switch (touch->phase()) {
    case display::TouchPhase::Began:
      // The grabbed point is kept in the sheet's own coordinates, so it can be located again after
      // each move.
      grab_ = globalToLocal({touch->globalX(), touch->globalY()});
      e.stopPropagation();
      break;
    case display::TouchPhase::Moved: {
      if (!grab_) return;
      e.stopPropagation();
      // Where the grabbed point lies now (the parent's units) and where the touch is.
      const auto at = parent()->globalToLocal(localToGlobal(*grab_));
      const auto want = parent()->globalToLocal({touch->globalX(), touch->globalY()});
      // Shifting by the difference in the parent's units keeps the grabbed point under the finger
      // even if the sheet is scaled.
      setX(x() + want.x - at.x);
      setY(y() + want.y - at.y);
      break;
    }
    case display::TouchPhase::Ended:
      if (grab_) e.stopPropagation();
      grab_.reset();
      break;
    default:
      break;
  }
}

}  // namespace mech
