#pragma once
// BasePanelScreen: the scrolling body of every popup and the base of the
// toolbox's grids. Its content scrolls vertically only, by dragging it or by
// the mouse wheel (88 units a step, eased over 0.5 s); everything outside
// the panel is clipped. A thin scroll bar floats over the right edge to show
// the position: it takes no touches and fades out over 1 s once scrolling
// stops. The whole clip takes touches, blank space between the items
// included, so a drag anywhere inside scrolls. The bar's thumb is the nine-slice "vertical-scroll-bar-thumb-skin"
// of "textureAtlas1".

#include <memory>
#include <string>

#include "physics/base/BaseScale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"
#include "platform/ui/Control.h"

namespace platform::display {
class TouchEvent;
class MouseWheelEvent;
}  // namespace platform::display

namespace physics {

class BasePanelScreen : public platform::ui::Control {
 public:
  static constexpr double kWheelStep = 88;      // units per wheel step
  static constexpr double kWheelSeconds = 0.5;  // the eased wheel scroll
  static constexpr double kBarFadeSeconds = 1;  // the bar's fade after scrolling
  static constexpr const char* kThumbTexture = "vertical-scroll-bar-thumb-skin";
  // Dispatched on every change of the scroll position.
  static constexpr const char* SCROLL = "scroll";

  static std::shared_ptr<BasePanelScreen> create();

  // What scrolls: put the panel's content here.
  const std::shared_ptr<platform::display::Sprite>& content() const { return content_; }
  // Units the content is scrolled up by, 0 to maxVerticalScrollPosition().
  double verticalScrollPosition() const { return position_; }
  void setVerticalScrollPosition(double units);
  double maxVerticalScrollPosition() const;
  // Ends any eased scroll where it stands.
  void stopScrolling();
  const std::shared_ptr<BaseScale9Image>& scrollBarThumb() const { return thumb_; }

  std::string className() const override { return "BasePanelScreen"; }
  // An item under the point, else the panel itself anywhere in its clip.
  platform::display::DisplayObject* hitTest(const platform::display::Point& local, bool forTouch = false) override;

 protected:
  BasePanelScreen();
  void draw() override;

 private:
  void onTouch(platform::display::TouchEvent& e);
  void onWheel(platform::display::MouseWheelEvent& e);
  void showBar();
  void fadeBar();
  void placeBar();

  std::shared_ptr<platform::display::Sprite> content_;
  std::shared_ptr<BaseScale9Image> thumb_;
  std::shared_ptr<platform::display::Tween> scrollTween_, fadeTween_;
  double position_ = 0;
  double wheelTarget_ = 0;  // where the eased wheel scroll ends
  int touchId_ = -1;
  double touchStartY_ = 0, positionAtTouch_ = 0;
};

}  // namespace physics
