#pragma once
// ModalLayers: where popups and alerts stand and what they keep from touches.
// The upper layer holds them; the lower layer (the screens and the header)
// takes no touches while any popup or alert is open, counted one by one, and
// takes touches again when the last of them closes.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace physics {

class PopupViewAbstract;

class ModalLayers {
 public:
  // The GPU root's upper and lower layers (null before the root is made).
  static std::shared_ptr<platform::display::DisplayObjectContainer> top();
  static std::shared_ptr<platform::display::DisplayObjectContainer> under();
  // Puts other layers in place of the root's (tests; null goes back to the root's).
  static void setLayers(std::shared_ptr<platform::display::DisplayObjectContainer> top,
                        std::shared_ptr<platform::display::DisplayObjectContainer> under);

  // `modal` (a popup, the alert overlay) is now open; the lower layer stops taking touches.
  static void opened(const void* modal);
  // `modal` closed (also when it was not open); the lower layer takes touches
  // again once nothing is open.
  static void closed(const void* modal);
  // The popups the upper layer holds, lowest first.
  static std::vector<std::shared_ptr<PopupViewAbstract>> getPopupViewAbstractArray();
  // The class names of the open popups, then the type of the shown alert.
  static std::vector<std::string> openNames();

 private:
  struct State {
    std::weak_ptr<platform::display::DisplayObjectContainer> top, under;
    std::set<const void*> open;
  };
  static State& state();
  static void apply();
};

}  // namespace physics
