/*
 * Keeps an ordered list of shared children in step with each child's plain parent pointer. Each
 * change of the list first or last goes through reordered(), so the stage redraws and looks for
 * its enter-frame listeners again. Events go out while the child is attached: after insertion when
 * adding, before erasure when removing. Listeners may change the tree meanwhile, so walks that run
 * them work on copies of the shared pointers.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform::display {

void DisplayObjectContainer::reordered() {
  if (Stage* s = stage()) {
    s->requestRedraw();
    s->treeChanged();
  }
}

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may outlive the container through other owners, so their plain parent pointers must
  // be cleared.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChild(Ptr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChildAt(Ptr child, int index) {
  if (!child) return child;
  // Such a child would close a loop of parents, and the walks up to the root would never end.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) {
    core::log::write("display: refused to add a container into itself or its own descendant");
    return child;
  }
  index = std::clamp(index, 0, numChildren());
  if (child->parent_ == this) {
    // A child already here is only moved, with no events. The last valid place is one less than
    // when adding: with three children, addChild() asks for 3 and gets 2.
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return child;
  }
  // The old parent drops its reference here; the child parameter keeps the object alive until it
  // is inserted.
  child->removeFromParent();
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  reordered();
  child->dispatchEventWith(Event::ADDED, true);
  if (stage()) broadcast(*child, Event::ADDED_TO_STAGE);
  childAdded(*child);
  return child;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
  int i = getChildIndex(child);
  return i < 0 ? nullptr : removeChildAt(i, dispose);
}

// The child is still listed and has its parent while the events and childRemoved() run, so REMOVED
// bubbles through this container and its ancestors. The local pointer keeps the child alive after
// the erase.
DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  Ptr child = children_[index];
  reordered();
  child->dispatchEventWith(Event::REMOVED, true);
  if (stage()) broadcast(*child, Event::REMOVED_FROM_STAGE);
  childRemoved(*child);
  // A listener may have moved the child already; when none did, it is still
  // at `index`, which keeps emptying a large container linear.
  auto it = index < numChildren() && children_[index] == child
                ? children_.begin() + index
                : std::find(children_.begin(), children_.end(), child);
  // If a listener already took the child out, its parent pointer is left alone, since it may name
  // a new parent.
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  // The list closes up after each removal, so the same index is removed again: 1 to 3 of five
  // children removes index 1 three times. The second test stops the loop when the list has become
  // too short.
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0) index += numChildren();
  return index >= 0 && index < numChildren() ? children_[index] : nullptr;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (index == from) return;
  reordered();
  Ptr keep = children_[from];
  children_.erase(children_.begin() + from);
  // The index counts places after the erase: moving A to 2 in A, B, C leaves B, C and then gives
  // B, C, A.
  children_.insert(children_.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
  // An object that is not a child gets index -1, which swapChildrenAt() ignores.
  swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
  if (a != b) reordered();
  std::swap(children_[a], children_[b]);
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
  reordered();
  std::stable_sort(children_.begin(), children_.end(),
                   [&](const Ptr& a, const Ptr& b) { return less(*a, *b); });
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
  Matrix m = getTransformationMatrix(target);
  Rectangle r;
  if (children_.empty()) {
    // An empty container still has a place: a box of no size at its own origin in the target
    // space.
    Point p = m.transform(0, 0);
    r = {p.x, p.y, 0, 0};
  } else {
    r = children_.front()->getBounds(target);
    for (std::size_t i = 1; i < children_.size(); ++i) r = r.united(children_[i]->getBounds(target));
  }
  if (clipRect()) r = r.intersection(m.transformBounds(*clipRect()));
  return r;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& p, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (clipRect() && !clipRect()->contains(p)) return nullptr;
  if (!hitsMask(p)) return nullptr;
  // The last child is drawn on top, so the search runs backwards. The container itself is never
  // the hit, only something inside it.
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject* c = children_[i].get();
    const Matrix& m = c->transformationMatrix();
    // A child flattened to no area, such as by scaleX 0, has a matrix without an inverse and
    // cannot be hit.
    if (m.a * m.d - m.b * m.c == 0) continue;
    if (DisplayObject* hit = c->hitTest(m.inverted().transform(p), forTouch)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
  // A copy, so that a child removed while drawing stays alive until the end.
  std::vector<Ptr> list = children_;
  for (auto& c : list) painter.drawChild(*c);
}

namespace {
// Children are held by shared pointers already: copying those, rather than
// locking each one's weak self, keeps a frame's walk over a crowded tree cheap.
void collectChildren(const DisplayObject& parent, std::vector<DisplayObjectContainer::Ptr>& out) {
  auto* c = dynamic_cast<const DisplayObjectContainer*>(&parent);
  if (!c) return;
  for (auto& child : c->children()) {
    out.push_back(child);
    collectChildren(*child, out);
  }
}
}  // namespace

void DisplayObjectContainer::collect(const DisplayObject& root, std::vector<Ptr>& out) {
  // A root without a shared owner is left out, but its descendants are still collected.
  if (auto self = root.weak_from_this().lock()) out.push_back(std::const_pointer_cast<DisplayObject>(self));
  collectChildren(root, out);
}

void DisplayObjectContainer::broadcast(DisplayObject& root, const std::string& type) {
  std::vector<Ptr> all;
  collect(root, all);
  // The list was taken before the first listener runs, so an object removed by a listener stays
  // alive and still gets the event.
  for (auto& o : all) o->dispatchEventWith(type);
}

void DisplayObjectContainer::dispose() {
  // Disposing the children does not take them out of the list here.
  for (auto& c : children_) c->dispose();
}

}  // namespace platform::display
