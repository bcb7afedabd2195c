#pragma once
// ITree: an item that carries other items as ordered children that follow
// its moves, are raised with it and leave the bench with it. The tree lives
// in memory only (records do not hold it).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace interfaces {

class ITree {
 public:
  // Optional tween of an offset move: the transition (juggler names such as
  // "linear", "easeOutQuad") and a callback at the end.
  struct TweenObj {
    std::string transition = "linear";
    std::function<void()> onComplete;
  };
  using TreePtr = std::shared_ptr<ITree>;

  virtual ~ITree() = default;
  // The parent link (null for a root); the setter only stores it.
  virtual TreePtr treeParent() const = 0;
  virtual void setTreeParent(const TreePtr& parent) = 0;
  virtual void addElement(const TreePtr& tree) = 0;
  // Detaches `tree` from its present parent, inserts it at `index`, makes
  // this its parent and sends "sortEquipmentDepth" with this item.
  virtual void addElementAt(const TreePtr& tree, int index) = 0;
  // Nothing when `tree` is not a child.
  virtual void removeElement(const TreePtr& tree) = 0;
  // Some child is `tree` or of exactly its class.
  virtual bool hasElement(const TreePtr& tree) const = 0;
  // A copy of the children list.
  virtual std::vector<TreePtr> getElements() const = 0;
  // Moves the item's shell by (valueX, valueY) units, then every child the
  // same way. With a tween: running tweens of the shell stop, a duration of 0
  // becomes the distance / 300 units per second, and the shell is tweened
  // there. Returns the duration used (seconds; 0 without a tween).
  virtual double addOffsetXY(double valueX, double valueY, double duration = 0,
                             const std::optional<TweenObj>& tweenObj = std::nullopt) = 0;
  virtual bool isEmpty() const = 0;
  // Moves `tree` so its shell lands at this shell's position plus (valueX,
  // valueY), then attaches it.
  virtual void addElementWithOffset(const TreePtr& tree, double valueX, double valueY, double duration = 0,
                                    const std::optional<TweenObj>& tweenObj = std::nullopt) = 0;
  // The item's cannotSystemDrag flag: a frozen item cannot leave its parent by a touch.
  virtual bool freezz() const = 0;
  virtual void setFreezz(bool on) = 0;
  // Follows the parent links up to the item that has none.
  virtual TreePtr getRoot() = 0;
};

}  // namespace interfaces
