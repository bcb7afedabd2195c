#pragma once
// PanelScreen: the scrolling panel of popups and of the toolbox grids: a
// ScrollContainer that scrolls vertically only (the content is laid out to
// the panel's width), by dragging and by the wheel (steps of 88 units
// animated over 0.5 s), with a floating vertical bar that fades out over
// 1 s once scrolling stops, and its content clipped to the panel.

#include <memory>

#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

class PanelScreen : public ScrollContainer {
 public:
  static std::shared_ptr<PanelScreen> create(std::shared_ptr<Layout> layout = nullptr) {
    auto p = std::shared_ptr<PanelScreen>(new PanelScreen());
    p->setLayout(std::move(layout));
    return p;
  }
  std::string className() const override { return "PanelScreen"; }

 protected:
  PanelScreen() {
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    setScrollBarDisplayMode(ScrollBarDisplayMode::Float);
    setHideScrollBarAnimationDuration(1);
    setMouseWheelScrollStep(88);
    setMouseWheelScrollDuration(0.5);
  }
};

}  // namespace platform::ui
