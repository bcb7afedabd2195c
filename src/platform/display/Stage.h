#pragma once
// Stage: the root of the display tree, a logical area of stageWidth ×
// stageHeight units (2048 wide, the height following the window's aspect)
// drawn over the whole window. Touches on empty stage space hit the stage.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Stage : public DisplayObjectContainer {
 public:
  // The logical width every window shows.
  static constexpr int kLogicalWidth = 2048;
  // The logical height for a native area of width × height: 2048 × height /
  // width, truncated (1024 × 768 gives 1536).
  static int logicalHeight(int nativeWidth, int nativeHeight);

  static std::shared_ptr<Stage> create(double width = kLogicalWidth, double height = 1536) {
    return std::shared_ptr<Stage>(new Stage(width, height));
  }

  double stageWidth() const { return stageWidth_; }
  double stageHeight() const { return stageHeight_; }
  void setStageSize(double width, double height);
  // The background colour, 0xRRGGBB.
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb) {
    if (rgb != color_) requestRedraw();
    color_ = rgb;
  }

  // Whether the tree changed since it was last drawn (see
  // DisplayObject::changed): asked of every object the stage holds, and
  // true after a redraw was asked. A new stage needs drawing.
  void requestRedraw() { redraw_ = true; }
  bool redrawRequested();
  // The tree's order or its enter-frame listeners changed: the objects
  // advanceTime() calls are found again at the next frame.
  void treeChanged() { listenersFound_ = false; }
  // The tree was drawn as it stands.
  void redrawDone() { redraw_ = false; }

  // The object that receives typed text (a text input), or null.
  std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
  void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

  // Sends the frame's EnterFrameEvent: first to the stage's own listeners
  // (in registration order), then to each listening object of the tree,
  // parents before children, as the tree stood when the frame began.
  void advanceTime(double passedMs);

  DisplayObject* hitTest(const Point& global, bool forTouch = false) override;
  std::string className() const override { return "Stage"; }
  Stage* asStage() override { return this; }

 private:
  friend class DisplayObject;
  Stage(double w, double h) : stageWidth_(w), stageHeight_(h) {}
  double stageWidth_, stageHeight_;
  std::uint32_t color_ = 0xFFFFFF;
  std::weak_ptr<DisplayObject> focus_;
  bool redraw_ = true;
  std::vector<std::weak_ptr<DisplayObject>> suspects_;
  // The objects of the tree with enter-frame listeners, in tree order, as
  // found when the tree last changed.
  std::vector<std::weak_ptr<DisplayObject>> listening_;
  bool listenersFound_ = false;  // see DisplayObject::contentMayHaveChanged
};

}  // namespace platform::display
