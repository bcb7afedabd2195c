#pragma once
// DisplayObjectContainer: a display object with an ordered list of
// children, the first drawn at the bottom. Adding a child that has another
// parent moves it; adding an ancestor of the container is refused. A child
// gets "added" (bubbling) when it joins and "removed" before it leaves; with
// the container on the stage, it and its descendants also get
// "addedToStage" / "removedFromStage".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
 public:
  using Ptr = std::shared_ptr<DisplayObject>;
  ~DisplayObjectContainer() override;

  // Adds on top (or at `index`, clamped to 0..numChildren); returns the child.
  Ptr addChild(Ptr child);
  Ptr addChildAt(Ptr child, int index);
  // Removes a child (null when it is not one of ours), disposing it when asked.
  Ptr removeChild(DisplayObject* child, bool dispose = false);
  Ptr removeChildAt(int index, bool dispose = false);
  // Removes the children from `begin` to `end` inclusive (-1: the last).
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);

  int numChildren() const { return int(children_.size()); }
  // The child at `index` (negative counts from the top: -1 is the top one), or null.
  Ptr getChildAt(int index) const;
  // The first child with that name, or null.
  Ptr getChildByName(const std::string& name) const;
  // The child's index, or -1.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  void swapChildrenAt(int a, int b);
  // Stable sort of the children by `less`.
  void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
  // True for the container itself and for any descendant.
  bool contains(const DisplayObject* object) const;
  const std::vector<Ptr>& children() const { return children_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
  void render(Painter& painter) override;
  void dispose() override;
  std::string className() const override { return "DisplayObjectContainer"; }

  // `root` and every descendant, depth first, parents before children.
  static void collect(const DisplayObject& root, std::vector<Ptr>& out);
  // Dispatches a plain event of `type` on `root` and every descendant.
  static void broadcast(DisplayObject& root, const std::string& type);

 protected:
  DisplayObjectContainer() = default;
  // Called after a child joined or left (for events and layout).
  virtual void childAdded(DisplayObject& child) {}
  virtual void childRemoved(DisplayObject& child) {}

 private:
  // The children's order changed: the stage draws again and finds its
  // enter-frame listeners again.
  void reordered();
  std::vector<Ptr> children_;
};

}  // namespace platform::display
