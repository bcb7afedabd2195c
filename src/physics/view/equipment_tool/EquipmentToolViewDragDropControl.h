#pragma once
// EquipmentToolViewDragDropControl: owns the toolbox panel's shown or
// hidden state and slides it (0.4 s) between x 2048 − 474 (shown) and
// x 2048 (hidden). A touch that begins on empty bench (an object as large
// as the whole under-level layer) or on the panel's background may slide
// the panel once: a step right of the panel's left edge heading within 15°
// of straight right hides it, within 15° of straight left shows it.

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Point.h"
#include "platform/display/Tween.h"

namespace platform::display {
class TouchEvent;
}

namespace physics {

class EquipmentToolView;

class EquipmentToolViewDragDropControl
    : public std::enable_shared_from_this<EquipmentToolViewDragDropControl> {
 public:
  static constexpr double kSlideSeconds = 0.4;
  static constexpr double kSwipeDegrees = 15;

  static std::shared_ptr<EquipmentToolViewDragDropControl> create() {
    return std::shared_ptr<EquipmentToolViewDragDropControl>(new EquipmentToolViewDragDropControl());
  }

  // The panel is shown (initially true).
  bool toolScrollContainerIsShow = true;
  // The current touch may slide the panel.
  bool toolBoxAllowHide = false;

  // Remembers the panel and listens for touches on `underLevel` (the GPU
  // root's layer that holds the bench and the header).
  void addDragDrop(const std::shared_ptr<EquipmentToolView>& panel,
                   const std::shared_ptr<platform::display::DisplayObjectContainer>& underLevel);
  void showToolScrollContainer();
  void hideToolScrollContainer();

 private:
  EquipmentToolViewDragDropControl() = default;
  void onTouch(platform::display::TouchEvent& e);
  void slideTo(double x, bool hiddenAtEnd);

  std::weak_ptr<EquipmentToolView> panel_;
  std::weak_ptr<platform::display::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::display::Tween> tween_;
  platform::display::Point reference_{0, 0};
  bool slid_ = false;
  int touchId_ = -1;
};

}  // namespace physics
