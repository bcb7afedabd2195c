#pragma once
// ScreenNavigatorSeam: the least screen navigator the root's mediator needs
// until the controls library offers one: one screen shown at a time out of
// a set kept by text id; a screen, once added, is kept for the navigator's
// life and leaves the display list (not the set) while another shows. A
// change of screen slides stack style over transitionDuration seconds: the
// new screen comes in from the right while the old one leaves to the left.
// The first screen appears at once.

#include <map>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"

namespace physics {

class ScreenNavigatorSeam : public platform::display::Sprite {
 public:
  static std::shared_ptr<ScreenNavigatorSeam> create() {
    return std::shared_ptr<ScreenNavigatorSeam>(new ScreenNavigatorSeam());
  }

  // Adds a screen under `id`; false (nothing changes) when the id is taken.
  bool addScreen(const std::string& id, std::shared_ptr<platform::display::DisplayObject> screen);
  bool hasScreen(const std::string& id) const { return screens_.count(id) > 0; }
  // The screen of `id`, or null.
  std::shared_ptr<platform::display::DisplayObject> getScreen(const std::string& id) const;
  // Shows the screen of `id` and returns it; null for an id never added,
  // which leaves the navigator as it is. Showing the active screen again
  // changes nothing. A slide still running ends at once first.
  std::shared_ptr<platform::display::DisplayObject> showScreen(const std::string& id);
  const std::string& activeScreenID() const { return activeId_; }
  std::shared_ptr<platform::display::DisplayObject> activeScreen() const { return getScreen(activeId_); }

  // Slide length in seconds (0 switches at once).
  double transitionDuration() const { return duration_; }
  void setTransitionDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
  bool isTransitionActive() const { return tween_ != nullptr; }

  std::string className() const override { return "ScreenNavigator"; }

 private:
  ScreenNavigatorSeam() = default;
  void finishTransition(bool stopTween);

  std::map<std::string, std::shared_ptr<platform::display::DisplayObject>> screens_;
  std::string activeId_;
  std::shared_ptr<platform::display::DisplayObject> leaving_;
  std::shared_ptr<platform::display::Tween> tween_;
  double duration_ = 0.4;
};

}  // namespace physics
