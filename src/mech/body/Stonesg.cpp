/*
 * Builds the stone and corrects its place after a drop onto a liquid container. init() sets up two
 * listeners: the end of a drag stores the world's step count in armedAt_, and a contact with a
 * container uses that mark up in onContainer(), which moves the stone to the place settle()
 * computes. update() clears a mark that met no container in time, and destory() takes the
 * listeners down before the base class does its part.
 */
#include "mech/body/Stonesg.h"

#include <algorithm>

#include "mech/event/DragEvent.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/CallbackTypeStr.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<Stonesg> Stonesg::create() {
  auto stone = std::shared_ptr<Stonesg>(new Stonesg());
  BuiltInAtlas::traceBody(stone, kAtlas, "stonesg", kDensity);
  return stone;
}

Stonesg::Stonesg() : cbType_(phys::CbType::create("stonesg")) {}

Stonesg::~Stonesg() = default;

void Stonesg::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->align();
  _body->setBullet(true);
  addCbType(cbType_);
  if (dropPivot_) {
    // Applied once to the new body and then forgotten: a body at (300, 200) with an offset of (10,
    // 5) goes to (290, 195).
    _body->setPosition(_body->position() - Vec2{dropPivot_->x, dropPivot_->y});
    dropPivot_.reset();
  }
  // The listeners hold the stone weakly, so they do not keep it alive. shared_from_this() needs a
  // shared_ptr owner, so init() cannot run from the constructor.
  std::weak_ptr<Stonesg> weak = std::static_pointer_cast<Stonesg>(shared_from_this());
  containerListener_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Collision, {cbType_}, {CallbackTypeStr::LIQUID_CONTAINER()},
      [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        if (self && &cb.body1 == self->_body.get()) self->onContainer(cb.body2);
      });
  addListeners(containerListener_);
  dragEnd_ = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    auto self = weak.lock();
    if (self && self->_body && self->_body->world()) self->armedAt_ = self->_body->world()->stepCount();
  });
}

void Stonesg::update() {
  MechanicsBase::update();
  // Uses the same limit as onContainer(): a drag ended at step 10 stays armed through step 11 and
  // is cleared from step 12 on.
  if (armedAt_ && _body && _body->world() && _body->world()->stepCount() > *armedAt_ + 1) armedAt_.reset();
}

Vec2 Stonesg::settle(const phys::Body::Bounds& S, const phys::Body::Bounds& C, Vec2 p) {
  const double sw = S.maxX - S.minX, sh = S.maxY - S.minY;
  // Width of the overlap between stone and container, 0 when they lie apart; sw - iw is then the
  // part that sticks out.
  const double iw = std::max(0.0, std::min(S.maxX, C.maxX) - std::max(S.minX, C.minX));
  const bool enclosed = S.minX >= C.minX && S.maxX <= C.maxX && S.minY >= C.minY && S.maxY <= C.maxY;
  // The formulas take p as the middle of S. For a stone from 80 to 120 and a container from 100 to
  // 300, p.x = 100 and iw = 20, so p.x becomes 100 + 20 + 50 + 20 = 190.
  if (!enclosed) {
    if (p.x < (C.minX + C.maxX) / 2)
      p.x = C.minX + (sw - iw) + kMargin + sw / 2;
    else if (p.x < C.maxX)
      p.x = C.maxX - (sw - iw) - kMargin - sw / 2;
    else if (p.x > C.maxX)
      p.x = C.maxX + iw + sw / 2;
  }
  // Applies to enclosed stones too. With the bottom at 400 and a stone 40 high, a lower edge below
  // 350 puts p.y at 330.
  if (S.maxY > C.maxY - kMargin) p.y = C.maxY - kMargin - sh / 2;
  return p;
}

// Once per drop: the contact in the first step after the drag ended.
void Stonesg::onContainer(phys::Body& container) {
  if (!armedAt_ || !_body || !_body->world()) return;
  const bool fresh = _body->world()->stepCount() <= *armedAt_ + 1;
  // Cleared before the freshness test, so an ongoing contact, reported again in later steps,
  // cannot move the stone twice.
  armedAt_.reset();
  if (!fresh) return;
  _body->setPosition(settle(_body->bounds(), container.bounds(), _body->position()));
}

void Stonesg::destory() {
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  dragEnd_ = 0;
  // Must come before the base teardown, while the body can still be asked for its world.
  if (containerListener_ && _body && _body->world()) removeListeners(containerListener_);
  containerListener_.reset();
  armedAt_.reset();
  MechanicsBase::destory();
}

}  // namespace mech
