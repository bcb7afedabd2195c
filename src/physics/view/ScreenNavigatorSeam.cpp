/*
 * Keeps screens by id and slides from one to the next with a tween on the shared juggler.
 * showScreen() settles a running slide before starting another, and finishTransition() does the
 * clearing up both for that case and for a slide that ran out.
 */
#include "physics/view/ScreenNavigatorSeam.h"

#include "physics/data/AppStr.h"
#include "platform/display/Juggler.h"

namespace physics {

using platform::display::DisplayObject;

bool ScreenNavigatorSeam::addScreen(const std::string& id, std::shared_ptr<DisplayObject> screen) {
  if (!screen || hasScreen(id)) return false;
  screens_.emplace(id, std::move(screen));
  return true;
}

std::shared_ptr<DisplayObject> ScreenNavigatorSeam::getScreen(const std::string& id) const {
  auto it = screens_.find(id);
  return it == screens_.end() ? nullptr : it->second;
}

std::shared_ptr<DisplayObject> ScreenNavigatorSeam::showScreen(const std::string& id) {
  auto incoming = getScreen(id);
  if (!incoming) return nullptr;
  // Tested before the running slide is ended, so asking again for the incoming screen does not cut
  // its slide short.
  if (id == activeId_) return incoming;
  // Must come before activeId_ changes, since it uses that id to settle the earlier incoming
  // screen.
  finishTransition(true);
  auto outgoing = getScreen(activeId_);
  activeId_ = id;
  incoming->setX(0);
  addChild(incoming);
  if (!outgoing || duration_ <= 0) {
    if (outgoing) outgoing->removeFromParent();
    return incoming;
  }
  // Stack style: the new screen pushes the old one out to the left.
  const double distance = AppStr::W;
  leaving_ = outgoing;
  incoming->setX(distance);
  // Weak pointers keep the tween's callbacks from holding the screens or the navigator alive.
  std::weak_ptr<DisplayObject> in = incoming, out = outgoing;
  auto self = std::static_pointer_cast<ScreenNavigatorSeam>(shared_from_this());
  std::weak_ptr<ScreenNavigatorSeam> weakSelf = self;
  tween_ = platform::display::Tween::forOwner(weakSelf, duration_, "easeOut");
  tween_->animate(
      [in] {
        auto s = in.lock();
        return s ? s->x() : 0.0;
      },
      [in, out, distance](double x) {
        if (auto s = in.lock()) s->setX(x);
        // The old screen stays one width behind: with the new one at 512, it is at 512 − 2048 =
        // −1536.
        if (auto s = out.lock()) s->setX(x - distance);
      },
      0);
  tween_->onComplete([weakSelf] {
    // The juggler drops a finished tween by itself.
    if (auto me = weakSelf.lock()) me->finishTransition(false);
  });
  platform::display::Juggler::instance().add(tween_);
  return incoming;
}

void ScreenNavigatorSeam::finishTransition(bool stopTween) {
  if (!tween_) return;
  // The local pointer keeps the tween alive through this call, which may come from its own
  // completion callback.
  auto tween = std::move(tween_);
  tween_.reset();
  if (stopTween) platform::display::Juggler::instance().remove(tween.get());
  if (auto active = getScreen(activeId_)) active->setX(0);
  if (leaving_) {
    leaving_->setX(0);
    leaving_->removeFromParent();
    leaving_.reset();
  }
}

}  // namespace physics
