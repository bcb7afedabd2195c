#pragma once
// ScrollContainer: a control that shows its items through a view port of
// its own size and lets the user scroll them: by dragging the content, and
// by the mouse wheel (each step moves mouseWheelScrollStep units, animated
// over mouseWheelScrollDuration seconds). The items are arranged by a
// Layout (none: they stay where they were put), with the container's
// explicit size as the view port. The content is clipped to the view port.
// Floating scroll bars show the position while scrolling and fade out over
// hideScrollBarAnimationDuration seconds once it stops. Without an explicit
// size the container is as large as its content (and does not scroll).
// Events: "scroll" on every change of a scroll position, "scrollStart" when
// a drag or an animated scroll begins, "scrollComplete" when it ends.

#include <memory>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollBar.h"

namespace platform::ui {

class ScrollContainer : public Control {
 public:
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* SCROLL_START = "scrollStart";
  static constexpr const char* SCROLL_COMPLETE = "scrollComplete";
  // A touch must move this far (stage units) before it drags the content.
  static constexpr double kDragThreshold = 16;

  // Auto: scroll when the content is larger than the view; On: always
  // allow it; Off: never (the content is laid out to the view's extent).
  enum class ScrollPolicy { Auto, On, Off };
  // Float: bars over the content that fade out; Fixed: always shown; None.
  enum class ScrollBarDisplayMode { Float, Fixed, None };

  static std::shared_ptr<ScrollContainer> create(std::shared_ptr<Layout> layout = nullptr) {
    auto c = std::shared_ptr<ScrollContainer>(new ScrollContainer());
    c->setLayout(std::move(layout));
    return c;
  }

  // The items (the children of the view port).
  void addItem(std::shared_ptr<display::DisplayObject> item) { content_->addChild(std::move(item)); }
  void addItemAt(std::shared_ptr<display::DisplayObject> item, int index) {
    content_->addChildAt(std::move(item), index);
  }
  void removeItem(display::DisplayObject* item, bool dispose = false) {
    content_->removeChild(item, dispose);
  }
  void removeItems(bool dispose = false) { content_->removeChildren(0, -1, dispose); }
  int numItems() const { return content_->numChildren(); }
  std::shared_ptr<display::DisplayObject> getItemAt(int index) const { return content_->getChildAt(index); }
  int getItemIndex(const display::DisplayObject* item) const { return content_->getChildIndex(item); }
  // The group that holds the items (moved by the scroll positions).
  const std::shared_ptr<LayoutGroup>& viewPort() const { return content_; }

  const std::shared_ptr<Layout>& layout() const { return content_->layout(); }
  void setLayout(std::shared_ptr<Layout> layout) {
    content_->setLayout(std::move(layout));
    invalidate();
  }

  // Scroll positions: how far the content is moved left and up (units).
  double horizontalScrollPosition() const { return hPos_; }
  double verticalScrollPosition() const { return vPos_; }
  // Moves the view at once (clamped at the next layout pass); stops an
  // animated scroll.
  void setHorizontalScrollPosition(double v);
  void setVerticalScrollPosition(double v);
  double maxHorizontalScrollPosition() const {
    validateSelf();
    return maxH_;
  }
  double maxVerticalScrollPosition() const {
    validateSelf();
    return maxV_;
  }
  // Animates to the positions (clamped) over `seconds` (0: at once).
  void scrollToPosition(double h, double v, double seconds);
  // Ends a drag's effect and any animated scroll where the view stands now.
  void stopScrolling();
  // True during a drag or an animated scroll.
  bool isScrolling() const { return dragging_ || tween_ != nullptr; }
  // True when the current (or last) touch has dragged the content: a
  // touch that scrolled is no tap on an item.
  bool touchDragged() const { return touchDragged_; }

  ScrollPolicy horizontalScrollPolicy() const { return hPolicy_; }
  ScrollPolicy verticalScrollPolicy() const { return vPolicy_; }
  void setHorizontalScrollPolicy(ScrollPolicy p) {
    hPolicy_ = p;
    invalidate();
  }
  void setVerticalScrollPolicy(ScrollPolicy p) {
    vPolicy_ = p;
    invalidate();
  }
  // Dragging the content scrolls it (on by default).
  bool dragEnabled() const { return dragEnabled_; }
  void setDragEnabled(bool on) { dragEnabled_ = on; }
  bool clipContent() const { return clip_; }
  void setClipContent(bool on) {
    clip_ = on;
    invalidate();
  }

  ScrollBarDisplayMode scrollBarDisplayMode() const { return barMode_; }
  void setScrollBarDisplayMode(ScrollBarDisplayMode m);
  double hideScrollBarAnimationDuration() const { return hideBarSeconds_; }
  void setHideScrollBarAnimationDuration(double s) { hideBarSeconds_ = s; }
  // Replaces the bars' thumbs with ones from the factory.
  void setScrollBarThumbFactory(ScrollBar::Factory factory);
  const std::shared_ptr<ScrollBar>& verticalScrollBar() const { return vBar_; }
  const std::shared_ptr<ScrollBar>& horizontalScrollBar() const { return hBar_; }

  double mouseWheelScrollStep() const { return wheelStep_; }
  void setMouseWheelScrollStep(double units) { wheelStep_ = units; }
  double mouseWheelScrollDuration() const { return wheelSeconds_; }
  void setMouseWheelScrollDuration(double seconds) { wheelSeconds_ = seconds; }
  // Seconds of the glide after a flick (0: the content stops with the finger).
  void setThrowDuration(double seconds) { throwSeconds_ = seconds; }

  // The content's size, padding included (after a layout pass).
  double contentWidth() const {
    validateSelf();
    return content_->contentWidth();
  }
  double contentHeight() const {
    validateSelf();
    return content_->contentHeight();
  }

  void validate() override;
  std::string className() const override { return "ScrollContainer"; }

 protected:
  ScrollContainer();
  // Lays out the items, measures, clamps the positions, places the bars.
  // Subclasses that add their own pass call this first.
  void draw() override;

 private:
  void validateSelf() const { const_cast<ScrollContainer*>(this)->validate(); }
  bool scrollsH() const;
  bool scrollsV() const;
  void applyPositions();
  void setPositions(double h, double v);
  void onTouch(display::TouchEvent& e);
  void onWheel(double delta);
  void killTween();
  void showBars();
  void fadeBars();
  void finishScroll();

  std::shared_ptr<display::Quad> catcher_;
  std::shared_ptr<LayoutGroup> content_;
  std::shared_ptr<ScrollBar> vBar_, hBar_;
  std::shared_ptr<display::Tween> tween_, fade_;
  double tweenTargetH_ = 0, tweenTargetV_ = 0;
  double hPos_ = 0, vPos_ = 0, maxH_ = 0, maxV_ = 0, viewW_ = 0, viewH_ = 0;
  ScrollPolicy hPolicy_ = ScrollPolicy::Auto, vPolicy_ = ScrollPolicy::Auto;
  ScrollBarDisplayMode barMode_ = ScrollBarDisplayMode::Float;
  double hideBarSeconds_ = 1, wheelStep_ = 88, wheelSeconds_ = 0.5, throwSeconds_ = 0.5;
  bool dragEnabled_ = true, clip_ = true;
  // The touch being followed.
  int touchId_ = -1;
  bool dragging_ = false, touchDragged_ = false;
  double startX_ = 0, startY_ = 0, startH_ = 0, startV_ = 0;
  // Recent positions of the drag, for the speed of a flick: (ms, h, v).
  struct Sample {
    double ms, h, v;
  };
  std::vector<Sample> samples_;
};

}  // namespace platform::ui
