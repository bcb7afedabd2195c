/*
 * Turns touches on the ball into drag steps and into two events that carry the ball itself. A move
 * passes its horizontal change to dragBy(), which lets ConicalModel place the ball on its arc. The
 * end of the touch fixes the values from which the pendulum computes the run.
 */
#include "mech/apparatus/conicalPendulum/ConicalBall.h"

#include "mech/util/BuiltInAtlas.h"
#include "mech/apparatus/conicalPendulum/ConicalModel.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<ConicalBall> ConicalBall::create() {
  auto ball = std::shared_ptr<ConicalBall>(new ConicalBall());
  // The ball holds this listener itself, so a strong pointer would keep it alive for good.
  std::weak_ptr<ConicalBall> weak = ball;
  ball->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    auto t = te->getTouch(*self);
    if (!t) return;
    if (t->phase() == display::TouchPhase::Began) {
      self->dispatchEventWith(BALL_DRAG_BEGIN, false, platform::core::Body(self));
    } else if (t->phase() == display::TouchPhase::Moved) {
      self->dragBy(t->globalX() - t->previousGlobalX());
    } else if (t->phase() == display::TouchPhase::Ended) {
      // Set before the event goes out, since they are the run's amplitudes: x = 170 gives a depth
      // of 110 · 170 / 215 ≈ 87.
      self->currentX = self->x();
      self->currentY = ConicalModel::depthOf(self->x());
      self->endY = self->y();
      self->dispatchEventWith(BALL_START, false, platform::core::Body(self));
    }
  });
  return ball;
}

ConicalBall::ConicalBall() {
  BuiltInAtlas::ensure(physics::ThermalTextureStr::CONICAL_PENDULUM, "ball");
  picture_ = getImage(physics::ThermalTextureStr::CONICAL_PENDULUM, "ball");
  picture_->setX(-48);
  picture_->setY(-12);
  addChild(picture_);
  reset();
}

void ConicalBall::reset() {
  setX(0);
  setY(originY);
  setRotation(0);
  setScaleX(1);
  setScaleY(1);
  currentX = 0;
  currentY = 0;
}

void ConicalBall::dragBy(double dx) {
  const auto p = ConicalModel::dragPoint(x() + dx);
  setX(p.x);
  setY(p.y);
  currentX = p.x;
}

}  // namespace mech
