#pragma once
// ScreenNavigator: shows one screen at a time out of a set kept by text
// id. A screen is made by its factory the first time it is shown and kept
// for the navigator's life: a screen that is hidden leaves the display
// list (and the stage) but is not disposed, and comes back as it was. A
// change of screen slides, stack style: the new screen comes in from the
// right while the old one leaves to the left, over transitionDuration
// seconds (0.4 by default; 0 switches at once). The first screen appears
// without a slide. The new screen is on the display list from the moment
// it is shown; the old one leaves when the slide ends. Without an explicit
// size the navigator is as large as the screen it shows.
// Events: "change" when the active screen changes, "transitionStart" and
// "transitionComplete" around a slide.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Tween.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class ScreenNavigator : public Control {
 public:
  using ScreenFactory = std::function<std::shared_ptr<display::DisplayObject>()>;
  static constexpr const char* TRANSITION_START = "transitionStart";
  static constexpr const char* TRANSITION_COMPLETE = "transitionComplete";

  static std::shared_ptr<ScreenNavigator> create() {
    return std::shared_ptr<ScreenNavigator>(new ScreenNavigator());
  }

  // Registers a screen to be made on its first show (replaces one of the
  // same id that has not been made yet; an id already shown is refused).
  bool addScreen(const std::string& id, ScreenFactory factory);
  // Registers a screen made already.
  bool addScreen(const std::string& id, std::shared_ptr<display::DisplayObject> screen);
  bool hasScreen(const std::string& id) const { return screens_.count(id) > 0; }
  // The screen of `id` once made, else null.
  std::shared_ptr<display::DisplayObject> getScreen(const std::string& id) const;
  // Forgets a screen that is not shown (disposing it); false otherwise.
  bool removeScreen(const std::string& id);

  // Shows the screen of `id` (making it first if need be) and returns it;
  // null for an unknown id, which leaves the navigator as it is. Showing
  // the active screen again changes nothing. A slide still running ends
  // at once before the next one starts.
  std::shared_ptr<display::DisplayObject> showScreen(const std::string& id);
  // Hides the active screen (at once); nothing is shown afterwards.
  void clearScreen();
  const std::string& activeScreenID() const { return activeId_; }
  std::shared_ptr<display::DisplayObject> activeScreen() const { return getScreen(activeId_); }

  double transitionDuration() const { return duration_; }
  void setTransitionDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
  void setTransitionEase(std::string name) { ease_ = std::move(name); }
  bool isTransitionActive() const { return tween_ != nullptr; }

  std::string className() const override { return "ScreenNavigator"; }

 protected:
  ScreenNavigator() = default;
  void draw() override;

 private:
  struct Entry {
    ScreenFactory factory;
    std::shared_ptr<display::DisplayObject> screen;
  };
  void finishTransition();
  double slideDistance(const display::DisplayObject& incoming) const;

  std::map<std::string, Entry> screens_;
  std::string activeId_;
  std::shared_ptr<display::DisplayObject> leaving_;
  std::shared_ptr<display::Tween> tween_;
  double duration_ = 0.4;
  std::string ease_ = "easeOut";
};

}  // namespace platform::ui
