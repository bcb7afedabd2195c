/*
 * Links bench items into a tree of their own, separate from the display tree, so that moving or
 * removing one item carries through to those attached to it. The list of children and each child's
 * tree parent are two halves of one link, and attaching or detaching changes both. Offsets move an
 * item's display parent, its shell, and then pass down the child list. Touch and frame events
 * enter through listeners set in the constructor; a press takes the item off its tree parent, and
 * removal from the display dissolves its remaining links.
 */
#include "mech/base/PhysicsBase.h"

#include <algorithm>
#include <cmath>

#include "physics/data/AppStr.h"
#include "physics/utils/GpuDispose.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"

namespace mech {

using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
std::shared_ptr<DisplayObject> asDisplay(const interfaces::ITree::TreePtr& t) {
  return std::dynamic_pointer_cast<DisplayObject>(t);
}
}  // namespace

std::shared_ptr<PhysicsBase> PhysicsBase::create() { return std::shared_ptr<PhysicsBase>(new PhysicsBase()); }

PhysicsBase::PhysicsBase() {
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    auto t = te->getTouch(*this);
    if (!t) return;
    if (t->phase() == TouchPhase::Began)
      onBegin(*t);
    else if (t->phase() == TouchPhase::Moved)
      onMoved(*t);
    else if (t->phase() == TouchPhase::Ended)
      onEnd(*t);
  });
  addEventListener(Event::ENTER_FRAME, [this](Event& e) { onFrame(e); });
}

void PhysicsBase::addElement(const TreePtr& tree) { addElementAt(tree, int(childs_.size())); }

void PhysicsBase::addElementAt(const TreePtr& tree, int index) {
  if (!tree || tree.get() == this) return;
  if (auto old = tree->treeParent()) old->removeElement(tree);
  // Clamped only after the detach above, which shortens this list when the item was already a
  // child here: re-adding one of three with index 3 leaves two, so the index becomes 2, the end.
  index = std::clamp(index, 0, int(childs_.size()));
  childs_.insert(childs_.begin() + index, tree);
  tree->setTreeParent(selfTree());
  platform::mvc::Facade::current().sendNotification(physics::AppStr::SORT_EQUIPMENT_DEPTH,
                                                    platform::core::Body(shared_from_this()));
}

void PhysicsBase::removeElement(const TreePtr& tree) {
  auto it = std::find(childs_.begin(), childs_.end(), tree);
  // An item that is not a child here keeps its tree parent, which may be another item.
  if (it == childs_.end()) return;
  childs_.erase(it);
  tree->setTreeParent(nullptr);
}

// Also true when a different child has the same dynamic type, so it does not prove that this very
// item is attached.
bool PhysicsBase::hasElement(const TreePtr& tree) const {
  if (!tree) return false;
  const interfaces::ITree& wanted = *tree;
  return std::any_of(childs_.begin(), childs_.end(),
                     [&](const TreePtr& c) { return c == tree || typeid(*c) == typeid(wanted); });
}

double PhysicsBase::addOffsetXY(double valueX, double valueY, double duration,
                                const std::optional<TweenObj>& tweenObj) {
  if (auto* shell = parent()) {
    if (!tweenObj) {
      shell->setX(shell->x() + valueX);
      shell->setY(shell->y() + valueY);
      duration = 0;
    } else {
      auto& juggler = platform::display::Juggler::instance();
      // A tween still running on the shell would go on writing its position against the new one.
      juggler.removeTweens(shell);
      if (duration == 0) duration = std::hypot(valueX, valueY) / kTweenSpeed;
      auto tween =
          platform::display::Tween::create(shell->shared_from_this(), duration, tweenObj->transition);
      tween->moveTo(shell->x() + valueX, shell->y() + valueY);
      if (tweenObj->onComplete) tween->onComplete(tweenObj->onComplete);
      juggler.add(tween);
    }
  } else if (tweenObj && duration == 0) {
    duration = std::hypot(valueX, valueY) / kTweenSpeed;
  }
  // The duration worked out here is handed down, so attached items arrive together: an offset of
  // (30, 40) takes 50 / kTweenSpeed for them all. Iterating over a copy keeps the loop valid if a
  // call changes the list.
  for (auto& c : std::vector<TreePtr>(childs_)) c->addOffsetXY(valueX, valueY, duration, tweenObj);
  return tweenObj ? duration : 0;
}

void PhysicsBase::addElementWithOffset(const TreePtr& tree, double valueX, double valueY, double duration,
                                       const std::optional<TweenObj>& tweenObj) {
  auto other = asDisplay(tree);
  if (!other) return;
  auto* mine = parent();
  auto* theirs = other->parent();
  double mx = mine ? mine->x() : 0, my = mine ? mine->y() : 0;
  double tx = theirs ? theirs->x() : 0, ty = theirs ? theirs->y() : 0;
  // Brings the other shell to this one's position plus the offset: with shells at x 100 and 40 and
  // valueX 10, it moves by 70 to 110.
  tree->addOffsetXY(mx - tx + valueX, my - ty + valueY, duration, tweenObj);
  addElement(tree);
}

interfaces::ITree::TreePtr PhysicsBase::getRoot() {
  TreePtr at = selfTree();
  // A parent chain never loops (attaching detaches first), but a guard keeps
  // a bad link from hanging the frame.
  for (int guard = 0; guard < 100000; ++guard) {
    auto up = at->treeParent();
    if (!up) break;
    at = up;
  }
  return at;
}

void PhysicsBase::onMoveWithOffset(double offsetX, double offsetY) {
  // Moves the attached items only; this item's own shell stays put.
  for (auto& c : std::vector<TreePtr>(childs_)) c->addOffsetXY(offsetX, offsetY);
}

void PhysicsBase::onBegin(platform::display::Touch&) {
  auto up = treeParent();
  if (up && !freezz()) up->removeElement(selfTree());
}

void PhysicsBase::removed(Event& event) {
  auto self = shared_from_this();  // the removal may drop the last other owner
  if (auto up = treeParent()) up->removeElement(selfTree());
  auto children = childs_;
  childs_.clear();
  for (auto& c : children) {
    // Unlinked before the notification, so a child removed in response finds no tree parent to
    // detach from.
    c->setTreeParent(nullptr);
    if (auto view = asDisplay(c))
      platform::mvc::Facade::current().sendNotification(physics::AppStr::DEL_ONE_EQUIPMENT,
                                                        platform::core::Body(view), "saveNone");
  }
  physics::GpuDispose::disposeAll(self);
  EABase::removed(event);
}

}  // namespace mech
