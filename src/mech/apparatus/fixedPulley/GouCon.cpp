/*
 * Turns a finger's drag into a rope direction and draws it. A touch on the picture runs through
 * onTouch() and dragTo() to setDirection(), which stores the direction, places the sprite and
 * redraws the lines. The pulley calls setDirection() too, to restore a saved direction, and reads
 * direction() and qieP() back when the editing ends. The two canvases belong to the pulley's
 * display tree, so everything is drawn in pulley coordinates.
 */
#include "mech/apparatus/fixedPulley/GouCon.h"

#include "mech/manager/MechTouchManager.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"
#include "platform/display/Canvas.h"
#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

// The handle's picture: the rope-end hook, hanging from its ring.
constexpr double kPicW = 28, kPicH = 50, kPivotX = 14, kPivotY = 6;

}  // namespace

std::shared_ptr<GouCon> GouCon::create(const std::shared_ptr<FixedPulleyComp>& pulley, bool isLeft,
                                       std::shared_ptr<platform::display::Canvas> lineShape,
                                       std::shared_ptr<platform::display::Canvas> fuShape) {
  auto g = std::shared_ptr<GouCon>(new GouCon(isLeft, std::move(lineShape), std::move(fuShape)));
  g->fixedPulleyComp = pulley;
  std::weak_ptr<GouCon> weak = g;
  // The handle owns the picture and the picture owns this listener, so a strong pointer here would
  // form a cycle.
  g->_pic->addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
  g->setDirection(RopeDirection::start(isLeft));
  return g;
}

GouCon::GouCon(bool left, std::shared_ptr<platform::display::Canvas> line,
               std::shared_ptr<platform::display::Canvas> fu)
    : isLeft(left), lineShape(std::move(line)), fuShape(std::move(fu)) {
  _pic = ImageUtil::pictureOr(FixedPulleyComp::kAtlas, "gou", kPicW, kPicH);
  // With the pivot on the ring, the handle's position is the rope's end and the picture turns
  // about it.
  _pic->setPivotX(kPivotX);
  _pic->setPivotY(kPivotY);
  addChild(_pic);
}

void GouCon::setDirection(const RopeDirection& d) {
  _dir = d;
  setX(d.place.x);
  setY(d.place.y);
  setRotation(d.rotation);
  freshLine();
}

void GouCon::dragTo(RopeDirection::Vec2 touch) { setDirection(RopeDirection::toward(touch, isLeft)); }

void GouCon::freshLine() {
  if (lineShape) {
    auto& g = lineShape->graphics();
    // Each handle has its own canvas, so clearing it leaves the other rope end's line alone.
    g.clear();
    g.lineStyle(kRopeWidth, kRopeColour);
    g.moveTo(_dir.place.x, _dir.place.y);
    g.lineTo(_dir.qieP.x, _dir.qieP.y);
  }
  if (fuShape) {
    fuShape->graphics().clear();
    const auto w = RopeDirection::kWheel;
    const ImageUtil::Point h{_dir.place.x, _dir.place.y}, q{_dir.qieP.x, _dir.qieP.y}, c{w.x, w.y};
    for (auto [a, b] : {std::pair{h, q}, std::pair{h, c}, std::pair{q, c}})
      ImageUtil::drawDashed_ShapeEx(*fuShape, a, b, 0xFFFFFF, 1, 5, 5);
  }
}

void GouCon::show(bool on) {
  setVisible(on);
  // The canvases are children of the pulley, not of this sprite, so they have to be hidden
  // separately.
  if (lineShape) lineShape->setVisible(on);
  if (fuShape) fuShape->setVisible(on);
}

void GouCon::onTouch(platform::display::Event& event) {
  auto* te = dynamic_cast<TouchEvent*>(&event);
  auto pulley = fixedPulleyComp.lock();
  if (!te || !pulley) return;
  auto touch = te->getTouch(*_pic);
  if (!touch) return;
  switch (touch->phase()) {
    case TouchPhase::Began: {
      const auto tool = MechTouchManager::getInstance().getCurrentToolStatus();
      // With another tool _touched stays false, so later moves are ignored as well and the event
      // travels on.
      if (tool != "drag" && tool != "move") return;
      // The handle takes the touch: neither the bench nor the drag tool moves the pulley.
      _touched = true;
      event.stopPropagation();
      break;
    }
    case TouchPhase::Moved: {
      if (!_touched) return;
      event.stopPropagation();
      // Measured in the pulley's space, which stays put while the handle itself moves and turns
      // under the finger.
      const auto p = touch->getLocation(*pulley);
      dragTo({p.x, p.y});
      break;
    }
    case TouchPhase::Ended:
      // Left to reach the bench, which records the new direction for undo.
      _touched = false;
      break;
    default:
      break;
  }
}

void GouCon::disposeAll() {
  if (_pic) {
    _pic->removeEventListeners(TouchEvent::TOUCH);
    _pic->removeFromParent();
  }
  // onTouch() dereferences _pic, so the listener has to go before this; a second call then finds
  // nothing to do.
  _pic.reset();
}

}  // namespace mech
