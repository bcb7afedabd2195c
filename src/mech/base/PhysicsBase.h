#pragma once
// PhysicsBase: the layer between EABase and MechanicsBase. It gives
// subclasses hooks for the touch phases on the item and for every frame, the
// attachment tree (ITree), and the clean-up when the item leaves the stage
// (it leaves its tree, its children are deleted from the bench without an
// undo snapshot, and its display objects are queued for deferred disposal).

#include <memory>
#include <vector>

#include "experimentalApparatus/EABase.h"
#include "interfaces/ITree.h"
#include "platform/display/Touch.h"

namespace mech {

class PhysicsBase : public experimentalApparatus::EABase, public interfaces::ITree {
 public:
  // One offset move's speed when tweened without a duration, units per second.
  static constexpr double kTweenSpeed = 300;
  static constexpr const char* kClassName = "cn.com.mirelo.mech.base::PhysicsBase";
  static std::shared_ptr<PhysicsBase> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhysicsBase"; }

  // ITree.
  TreePtr treeParent() const override { return treeParent_.lock(); }
  void setTreeParent(const TreePtr& parent) override { treeParent_ = parent; }
  void addElement(const TreePtr& tree) override;
  void addElementAt(const TreePtr& tree, int index) override;
  void removeElement(const TreePtr& tree) override;
  bool hasElement(const TreePtr& tree) const override;
  std::vector<TreePtr> getElements() const override { return childs_; }
  double addOffsetXY(double valueX, double valueY, double duration = 0,
                     const std::optional<TweenObj>& tweenObj = std::nullopt) override;
  bool isEmpty() const override { return childs_.empty(); }
  void addElementWithOffset(const TreePtr& tree, double valueX, double valueY, double duration = 0,
                            const std::optional<TweenObj>& tweenObj = std::nullopt) override;
  bool freezz() const override { return cannotSystemDrag(); }
  void setFreezz(bool on) override { setCannotSystemDrag(on); }
  TreePtr getRoot() override;

  // The items of the whole tree that are a T, breadth first from the root, root first.
  template <class T>
  std::vector<std::shared_ptr<T>> getElementsFromCurrentRoot() {
    std::vector<std::shared_ptr<T>> out;
    std::vector<TreePtr> queue{getRoot()};
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (auto t = std::dynamic_pointer_cast<T>(queue[i])) out.push_back(std::move(t));
      if (auto* pb = dynamic_cast<PhysicsBase*>(queue[i].get()))
        queue.insert(queue.end(), pb->childs_.begin(), pb->childs_.end());
    }
    return out;
  }

  // Every child follows a bench drag step by step.
  void onMoveWithOffset(double offsetX, double offsetY) override;

 protected:
  PhysicsBase();
  TreePtr selfTree() { return std::dynamic_pointer_cast<interfaces::ITree>(shared_from_this()); }

  virtual void onFrame(platform::display::Event& event) {}
  // Touch phase "began": an attached item that is not frozen leaves its parent.
  virtual void onBegin(platform::display::Touch& touch);
  virtual void onMoved(platform::display::Touch& touch) {}
  virtual void onEnd(platform::display::Touch& touch) {}
  void removed(platform::display::Event& event) override;

 private:
  std::weak_ptr<interfaces::ITree> treeParent_;
  std::vector<TreePtr> childs_;
};

}  // namespace mech
