#include "physics/view/equipment/BenchDoubleTap.h"

#include "physics/interfaces/IBenchApparatus.h"
#include "platform/display/TouchEvent.h"

namespace physics {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::TouchEvent;

namespace {

DisplayObject* visibleHit(DisplayObject& object, const platform::display::Point& local) {
  if (!object.visible()) return nullptr;
  if (object.clipRect() && !object.clipRect()->contains(local)) return nullptr;
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
    for (int i = container->numChildren() - 1; i >= 0; --i) {
      DisplayObject* child = container->getChildAt(i).get();
      const auto& m = child->transformationMatrix();
      if (m.a * m.d - m.b * m.c == 0) continue;
      if (DisplayObject* hit = visibleHit(*child, m.inverted().transform(local))) return hit;
    }
    return nullptr;
  }
  return object.hitTest(local, false);
}

}  // namespace

bool BenchDoubleTap::visiblePartUnder(DisplayObject& object, const Point& stagePoint) {
  return visibleHit(object, object.globalToLocal(stagePoint)) != nullptr;
}

BenchDoubleTap::Aim BenchDoubleTap::aim(const DisplayObjectContainer& container,
                                        const std::shared_ptr<DisplayObject>& target, const Point& stagePoint) {
  Aim aim;
  // The shell the target lies in, and whether a part with a touch handler of
  // its own stands between the target and the apparatus.
  bool handled = false;
  DisplayObject* component = nullptr;
  for (DisplayObject* o = target.get(); o && o != &container; o = o->parent())
    if (auto* shell = dynamic_cast<EquipmentShell*>(o)) component = shell->component().get();
  for (DisplayObject* o = target.get(); o && o != &container; o = o->parent()) {
    if (auto* shell = dynamic_cast<EquipmentShell*>(o)) {
      if (o->parent() != &container || !shell->component()) break;
      aim.shell = std::static_pointer_cast<EquipmentShell>(shell->shared_from_this());
      aim.control = handled;
      return aim;
    }
    // An apparatus's own handler (the attachment tree's, a drag's) takes every
    // touch on it, and so does that of each apparatus part of a set-up (its
    // hooks, its weights) and of a carrier of its pictures: only a handler of
    // a picture or a widget marks a control.
    if (o != component && o->hasEventListener(TouchEvent::TOUCH) && !dynamic_cast<IBenchApparatus*>(o) &&
        o->name() != IBenchApparatus::kCarrierName)
      handled = true;
  }
  // No apparatus took the touch: the topmost one that shows a part there.
  for (int i = container.numChildren() - 1; i >= 0; --i) {
    auto shell = std::dynamic_pointer_cast<EquipmentShell>(container.getChildAt(i));
    if (!shell || !shell->component()) continue;
    if (visiblePartUnder(*shell, stagePoint)) {
      aim.shell = shell;
      return aim;
    }
  }
  return aim;
}

std::shared_ptr<EquipmentShell> BenchDoubleTap::began(const Aim& aim, double nowMs) {
  if (!aim.shell || aim.control) {
    last_.reset();
    lastMs_.reset();
    return nullptr;
  }
  auto previous = last_.lock();
  bool asks = previous == aim.shell && lastMs_ && nowMs - *lastMs_ < EquipmentShell::kDoubleTapMs;
  last_ = aim.shell;
  lastMs_ = nowMs;
  return asks ? aim.shell : nullptr;
}

}  // namespace physics
