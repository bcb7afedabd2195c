/*
 * Keeps screens by id and shows one at a time as a child, sliding the new one in from the right
 * while the old one leaves to the left. During a slide both are children, and leaving_ and tween_
 * hold its state. finishTransition() ends a slide early or on completion, and runs before another
 * screen is shown or the current one cleared, so slides never overlap.
 */
#include "platform/ui/ScreenNavigator.h"

#include <cmath>

#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"

namespace platform::ui {

bool ScreenNavigator::addScreen(const std::string& id, ScreenFactory factory) {
  auto it = screens_.find(id);
  // An id can be registered again until it has a screen; a factory that has not yet produced one
  // is simply replaced.
  if (it != screens_.end() && it->second.screen) return false;
  screens_[id] = Entry{std::move(factory), nullptr};
  return true;
}

bool ScreenNavigator::addScreen(const std::string& id, std::shared_ptr<display::DisplayObject> screen) {
  if (!screen) return false;
  auto it = screens_.find(id);
  if (it != screens_.end() && it->second.screen) return false;
  screens_[id] = Entry{{}, std::move(screen)};
  return true;
}

std::shared_ptr<display::DisplayObject> ScreenNavigator::getScreen(const std::string& id) const {
  auto it = screens_.find(id);
  return it == screens_.end() ? nullptr : it->second.screen;
}

bool ScreenNavigator::removeScreen(const std::string& id) {
  auto it = screens_.find(id);
  if (it == screens_.end() || id == activeId_) return false;
  // A screen still sliding out is a child and is moved by the tween, so the slide ends before the
  // screen is disposed.
  if (it->second.screen && it->second.screen == leaving_) finishTransition();
  if (it->second.screen) it->second.screen->dispose();
  screens_.erase(it);
  return true;
}

double ScreenNavigator::slideDistance(const display::DisplayObject& incoming) const {
  // Takes the first usable width: the explicit one, the clip's right edge, the incoming screen's,
  // the stage's, then the logical default.
  if (!std::isnan(explicitWidth()) && explicitWidth() > 0) return explicitWidth();
  if (clipRect() && clipRect()->width > 0) return clipRect()->right();
  double w = incoming.width();
  if (w > 0) return w;
  if (auto* s = stage()) return s->stageWidth();
  return display::Stage::kLogicalWidth;
}

std::shared_ptr<display::DisplayObject> ScreenNavigator::showScreen(const std::string& id) {
  auto it = screens_.find(id);
  if (it == screens_.end()) return nullptr;
  if (id == activeId_ && it->second.screen) return it->second.screen;
  finishTransition();
  Entry& entry = it->second;
  // The screen made here stays in the entry, so the factory is not called again when the id is
  // next shown.
  if (!entry.screen && entry.factory) entry.screen = entry.factory();
  // If the factory yields nothing, the current screen stays active, although a slide in progress
  // has already been finished.
  if (!entry.screen) return nullptr;
  // Must be read before activeId_ changes, or it would give the incoming screen.
  std::shared_ptr<display::DisplayObject> old = activeScreen();
  auto screen = entry.screen;
  activeId_ = id;
  screen->setX(0);
  screen->setY(0);
  addChild(screen);
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
  if (!old) return screen;
  // Without a duration the swap is immediate and no transition events are sent.
  if (duration_ <= 0) {
    old->removeFromParent();
    return screen;
  }
  leaving_ = old;
  double d = slideDistance(*screen);
  // Puts the screen at its starting place at once, so it does not appear at 0 before the first
  // tween step.
  screen->setX(d);
  auto weak = std::weak_ptr<ScreenNavigator>(std::static_pointer_cast<ScreenNavigator>(shared_from_this()));
  auto t = display::Tween::forOwner(weak, duration_, ease_);
  std::weak_ptr<display::DisplayObject> in = screen, out = old;
  // Both screens move together and stay d apart: with d = 800 and r = 0.25 the new one is at 600
  // and the old one at -200. The weak pointers keep the tween from prolonging the life of either.
  t->animate([] { return 0.0; },
             [in, out, d](double r) {
               if (auto s = in.lock()) s->setX(d * (1 - r));
               if (auto s = out.lock()) s->setX(-d * r);
             },
             1.0);
  t->onComplete([this] {
    // Dropped first, so finishTransition does not remove from the juggler a tween that is just
    // completing; leaving_ is still set and lets the call go on.
    tween_.reset();
    finishTransition();
  });
  tween_ = t;
  display::Juggler::instance().add(t);
  dispatchEventWith(TRANSITION_START);
  return screen;
}

void ScreenNavigator::finishTransition() {
  // Makes calls outside a slide harmless and keeps TRANSITION_COMPLETE from going out without one.
  if (!leaving_ && !tween_) return;
  if (tween_) {
    display::Juggler::instance().remove(tween_.get());
    tween_.reset();
  }
  if (auto s = activeScreen()) s->setX(0);
  if (leaving_) {
    leaving_->removeFromParent();
    // The old screen stays registered, so its slide offset is undone for later use.
    leaving_->setX(0);
    leaving_.reset();
  }
  invalidate();
  dispatchEventWith(TRANSITION_COMPLETE);
}

void ScreenNavigator::clearScreen() {
  finishTransition();
  // Only takes the screen off the display; its entry remains and can be shown again.
  if (auto s = activeScreen()) s->removeFromParent();
  if (activeId_.empty()) return;
  activeId_.clear();
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
}

void ScreenNavigator::draw() {
  auto s = activeScreen();
  if (!s) {
    setActualSize(0, 0);
    return;
  }
  // The screen's own extent, wherever the slide has put it.
  display::Rectangle b = s->getBounds(s.get());
  // Measures from the screen's origin to its far edge, so an empty left margin counts. Bounds from
  // 20 to 320 at scale 2 give a width of 640.
  setActualSize(std::max(0.0, b.right()) * std::abs(s->scaleX()),
                std::max(0.0, b.bottom()) * std::abs(s->scaleY()));
}

}  // namespace platform::ui
