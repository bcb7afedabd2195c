/*
 * Turns a vertical drag into steps for its listeners: the touch area's handler calls began, moved
 * and ended, and each move dispatches one step. Two timers, held by the ids _start and _repeat,
 * add steps while the finger rests beyond an edge. The knurl pictures do not follow the finger by
 * themselves; the listener calls updata when a step is to be seen.
 */
#include "mech/apparatus/micrometer/Roller.h"

#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

namespace {

// A picture, or a grey box of that size when the atlas lacks it.
std::shared_ptr<display::DisplayObject> pictureOr(physics::BaseSprite&, std::shared_ptr<display::Image> img,
                                                  double w, double h, std::uint32_t colour) {
  if (img && img->width() > 0) return img;
  return display::Quad::create(w, h, colour);
}

}  // namespace

std::shared_ptr<Roller> Roller::create(const std::string& atlas, const std::string& skin, const std::string& cover) {
  // build uses shared_from_this, which needs a shared_ptr that already owns the object, so the
  // constructor cannot call it.
  auto r = std::shared_ptr<Roller>(new Roller());
  r->build(atlas, skin, cover);
  return r;
}

Roller::~Roller() { stopTimers(); }

void Roller::build(const std::string& atlas, const std::string& skin, const std::string& cover) {
  auto coverPic = pictureOr(*this, getImage(atlas, cover), 50, 80, 0x8A949C);
  _coverWidth = coverPic->width();
  _coverHeight = coverPic->height();
  _strip = display::Sprite::create();
  _strip->setClipRect(display::Rectangle{0, 0, _coverWidth, _coverHeight});
  _knurl1 = pictureOr(*this, getImage(atlas, skin), _coverWidth, _coverHeight + 24, 0x5B6770);
  _knurl2 = pictureOr(*this, getImage(atlas, skin), _coverWidth, _coverHeight + 24, 0x5B6770);
  // The copies overlap by 4 px so that no seam shows: a 104 px knurl gives a step of 100, with the
  // copies starting at -20 and 80.
  _stripStep = _knurl1->height() - 4;
  _knurl1->setY(-20);
  _knurl2->setY(-20 + _stripStep);
  _strip->addChild(_knurl1);
  _strip->addChild(_knurl2);
  _strip->setTouchable(false);
  coverPic->setTouchable(false);
  addChild(_strip);
  addChild(coverPic);
  // Added last, the area lies over strip and cover and takes the touches. For an 80 px cover it
  // reaches from -45 to 125.
  auto area = display::Quad::create(_coverWidth, _coverHeight + 2 * kTouchMargin, 0x000000);
  area->setAlpha(0);
  area->setY(-kTouchMargin);
  addChild(area);
  setPivotX(_coverWidth / 2);
  setPivotY(_coverHeight / 2);

  std::weak_ptr<Roller> weak = std::static_pointer_cast<Roller>(shared_from_this());
  display::DisplayObject* areaPtr = area.get();
  area->addEventListener(display::TouchEvent::TOUCH, [weak, areaPtr](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    e.stopPropagation();
    auto touch = te->getTouch(*areaPtr);
    if (!touch) return;
    const double gy = touch->globalY();
    if (touch->phase() == display::TouchPhase::Began) self->began(gy);
    if (touch->phase() == display::TouchPhase::Moved)
      self->moved(gy, self->globalToLocal({touch->globalX(), gy}).y + self->pivotY());
    if (touch->phase() == display::TouchPhase::Ended) self->ended();
  });
}

platform::core::TimerQueue* Roller::timers() const {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

void Roller::stopTimers() {
  if (auto* t = timers()) {
    if (_start) t->cancel(_start);
    if (_repeat) t->cancel(_repeat);
  }
  _start = _repeat = 0;
}

void Roller::roll(bool open) {
  platform::core::Value data = platform::core::Value::object();
  data["upordown"] = open;
  display::Event e("rolling", false, data);
  dispatchEvent(e);
}

void Roller::began(double globalY) {
  _down = true;
  _lastY = globalY;
}

void Roller::moved(double globalY, double localY) {
  if (!_down) return;
  const double dy = globalY - _lastY;
  _lastY = globalY;
  auto* t = timers();
  // Each move beyond an edge restarts the wait, so the delay counts from the last such move. The
  // edge picks the direction: on an 80 px cover y 90 opens and y -5 closes.
  if (t && (localY < 0 || localY > _coverHeight)) {
    if (_start) t->cancel(_start);
    const bool open = localY > _coverHeight;
    std::weak_ptr<Roller> weak = std::static_pointer_cast<Roller>(shared_from_this());
    _start = t->setTimeout(
        kStartDelayMs,
        [weak, open] {
          auto self = weak.lock();
          if (!self) return;
          // This timeout has fired, so its id is dropped before a later move or stopTimers could
          // cancel it.
          self->_start = 0;
          auto* q = self->timers();
          if (!q) return;
          if (self->_repeat) q->cancel(self->_repeat);
          self->_repeat = q->setInterval(
              kRepeatMs,
              [weak, open] {
                if (auto s = weak.lock()) s->roll(open);
              },
              weak);
        },
        weak);
  }
  if (t && _repeat) t->cancel(_repeat);
  _repeat = 0;
  roll(dy > 0);
}

void Roller::ended() {
  _down = false;
  // The timers stop before the event goes out, so no timed step follows "rollend".
  stopTimers();
  display::Event e("rollend");
  dispatchEvent(e);
}

// Moves the first copy, sets the second a step above or below it, then checks the first against
// the second, so the pair wraps endlessly. With a step of 100 and the first copy going from -16 to
// -14, beyond -15, the second jumps from 84 to -114 and fills the top.
void Roller::updata(bool upordown) {
  _knurl1->setY(_knurl1->y() + (upordown ? 2 : -2));
  _knurl2->setY(_knurl1->y() > -15 ? _knurl1->y() - _stripStep : _knurl1->y() + _stripStep);
  _knurl1->setY(_knurl2->y() > -15 ? _knurl2->y() - _stripStep : _knurl2->y() + _stripStep);
}

double Roller::knurlY() const { return _knurl1->y(); }

}  // namespace mech
