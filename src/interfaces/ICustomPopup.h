#pragma once
// ICustomPopup: a tools menu or the experiment menu. The tools-menu mediator
// makes one per view name from its class name, gives it its items, listens
// for "triggered" (the chosen item) and shows getPopupView() in a callout
// next to the tool-bar button.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class DisplayObject;
class Event;
}  // namespace platform::display
namespace physics {
struct ToolItemVO;
}

namespace interfaces {

class ICustomPopup {
 public:
  virtual ~ICustomPopup() = default;
  // The menu's items, read from the tools-menu configuration.
  virtual void setData(const std::vector<std::shared_ptr<physics::ToolItemVO>>& list) = 0;
  // Listens on the menu ("triggered" carries the chosen item); returns the
  // id the display tree gives the listener.
  virtual std::uint64_t addEventListener(const std::string& type,
                                         std::function<void(platform::display::Event&)> handler) = 0;
  // The control to show in the callout.
  virtual std::shared_ptr<platform::display::DisplayObject> getPopupView() = 0;
};

}  // namespace interfaces
