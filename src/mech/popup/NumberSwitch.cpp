/*
 * Turns a ring of three text cells into an endless number drum. onTouch moves only the holder
 * _con, by drag steps and by the snap tween at release. refresh, run each frame, finds the cell
 * now at the centre, takes its number as _speed, and places and renumbers the other two round it.
 * Until init has made the holder and the listeners, touches and frames do nothing; destory ends
 * both.
 */
#include "mech/popup/NumberSwitch.h"

#include <cmath>
#include <string>

#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"

namespace mech {

namespace display = platform::display;

NumberSwitch::~NumberSwitch() = default;

void NumberSwitch::show(Cell& cell, int n) {
  cell.number = n;
  cell.txt->setText(std::to_string(n));
}

void NumberSwitch::init(int start, int end, const std::shared_ptr<display::Image>& background) {
  if (background) {
    background->setPivotX(background->width() / 2);
    background->setPivotY(background->height() / 2);
    addChild(background);
  }
  _con = display::Sprite::create();
  addChild(_con);
  _start = start;
  _end = end;
  for (int i = 0; i < 3; ++i) {
    Cell& c = txtArr[std::size_t(i)];
    c.index = i;
    c.view = display::Sprite::create();
    c.txt = display::TextField::create(150, 50);
    c.txt->setFontName("Verdana");
    c.txt->setFontSize(25);
    c.txt->setColor(0xFFFFFF);
    // Minus half of the 150 × 50 field, so that the field is centred on the cell and refresh
    // scales it about its middle.
    c.txt->setX(-75);
    c.txt->setY(-25);
    c.txt->setTouchable(false);
    c.view->addChild(c.txt);
    c.view->setY(i * kRow);
    _con->addChild(c.view);
  }
  // One number is enough: the first refresh finds this cell at y 0 and fills in the other two.
  show(txtArr[0], start);
  _speed = start;
  std::weak_ptr<NumberSwitch> weak = std::static_pointer_cast<NumberSwitch>(shared_from_this());
  touchListener_ = addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
  frameListener_ = addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->refresh();
  });
}

void NumberSwitch::destory() {
  if (touchListener_) removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  if (frameListener_) removeEventListener(display::Event::ENTER_FRAME, frameListener_);
  touchListener_ = frameListener_ = 0;
  if (_con) display::Juggler::instance().removeTweens(_con.get());
}

void NumberSwitch::refresh() {
  if (!_con) return;
  for (auto& cell : txtArr) {
    const double y = _con->y() + cell.view->y();
    // Rows lie 30 apart, so at most one cell is within 10 of the centre. Half-way between rows
    // none is: all three are dimmed and _speed keeps its last value.
    if (y > -10 && y < 10) {
      cell.view->setAlpha(1);
      // Adding 2 steps back one place in the ring without a negative remainder: index 0 gives 2,
      // index 1 gives 0.
      Cell& before = txtArr[std::size_t((cell.index + 2) % 3)];
      Cell& after = txtArr[std::size_t((cell.index + 1) % 3)];
      before.view->setY(cell.view->y() - kRow);
      after.view->setY(cell.view->y() + kRow);
      const int n = cell.number;
      _speed = n;
      // In a range of 1 to 9, a centred 1 gets 9 before it, and a centred 9 gets 1 after it.
      show(before, n - 1 == _start - 1 ? _end : n - 1);
      show(after, n + 1 == _end + 1 ? _start : n + 1);
      cell.view->setScaleY(1);
      before.view->setScaleY(0.5);
      after.view->setScaleY(0.5);
    } else {
      cell.view->setAlpha(0.3);
    }
  }
}

void NumberSwitch::onTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !_con) return;
  auto touch = te->getTouch(*this);
  if (!touch) return;
  switch (touch->phase()) {
    case display::TouchPhase::Began:
      _starty = touch->globalY();
      break;
    case display::TouchPhase::Moved:
      // One step a move however far the finger went: the drum turns evenly.
      if (touch->globalY() < _starty)
        _con->setY(_con->y() - kMoveStep);
      else if (touch->globalY() > _starty)
        _con->setY(_con->y() + kMoveStep);
      _starty = touch->globalY();
      break;
    case display::TouchPhase::Ended: {
      auto& juggler = display::Juggler::instance();
      // An earlier snap still running would pull the holder towards its own target as well.
      juggler.removeTweens(_con.get());
      // Half-way goes to the row of larger y.
      const double target = std::floor(_con->y() / kRow + 0.5) * kRow;
      auto tween = display::Tween::create(_con, kSnapSeconds);
      tween->animate("y", target);
      juggler.add(tween);
      break;
    }
    default:
      break;
  }
}

}  // namespace mech
