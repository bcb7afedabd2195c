/*
 * Keeps the ball's pictures in a deque, oldest first: draw appends one at the ball's current top,
 * drops from the front past the limit, then shifts and re-fades the whole row.
 */
#include "mech/apparatus/springVibrator/SpringShadow.h"

#include "mech/oscillator/PhaseBall.h"
#include "mech/apparatus/springVibrator/SpringVibratorReading.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<SpringShadow> SpringShadow::create(const std::shared_ptr<display::Texture>& picture) {
  return std::shared_ptr<SpringShadow>(new SpringShadow(picture));
}

SpringShadow::SpringShadow(const std::shared_ptr<display::Texture>& picture) : texture_(picture) {
  setTouchable(false);
}

void SpringShadow::draw(const PhaseBall& ball) {
  auto img = texture_ ? display::Image::create(texture_) : nullptr;
  if (!img) return;
  const auto top = globalToLocal(ball.weldP());
  img->setX(0);
  img->setY(top.y);
  addChild(img);
  pictures_.push_back(img);
  while (int(pictures_.size()) > kMaxPictures) {
    pictures_.front()->removeFromParent(true);
    pictures_.pop_front();
  }
  // The new picture shifts with the rest, from 0 to one quarter width, so the one before it stands
  // at two quarters; among 20 pictures the oldest gets alpha 0.
  const double step = img->width() / 4;
  const int n = int(pictures_.size());
  for (int i = 0; i < n; ++i) {
    pictures_[i]->setX(pictures_[i]->x() + step);
    pictures_[i]->setAlpha(SpringVibratorReading::ghostAlpha(i, n));
  }
}

void SpringShadow::clear() {
  for (auto& p : pictures_) p->removeFromParent(true);
  pictures_.clear();
}

}  // namespace mech
