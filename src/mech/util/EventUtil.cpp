/*
 * Turns raw touch events into taps. Each registration has its own touch listener and its own state
 * in a table keyed by target and then by callback object. The listener captures only the keys and
 * a weak target, and finds its registration afresh on every event, so one that has been removed is
 * simply ignored. Removal needs the same callback object that was added.
 */
#include "mech/util/EventUtil.h"

#include <cmath>
#include <map>

#include "platform/core/Context.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::DisplayObject;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

struct Registration {
  EventUtil::OnClick callback;
  double validDis = 30;
  // True from the start of a touch until it strays too far or ends; coming back within range does
  // not set it again.
  bool armed = false;
  double startX = 0, startY = 0;
  std::uint64_t listener = 0;
};

struct Table {
  std::map<const DisplayObject*, std::map<const void*, Registration>> byTarget;
};

Table& table() { return platform::core::Context::current().instance<Table>(); }

Registration* find(const DisplayObject* target, const void* key) {
  auto& t = table().byTarget;
  auto it = t.find(target);
  if (it == t.end()) return nullptr;
  auto r = it->second.find(key);
  return r == it->second.end() ? nullptr : &r->second;
}

}  // namespace

void EventUtil::addClickTouchEvent(const std::shared_ptr<DisplayObject>& target, const OnClick& onClick,
                                   double validDis) {
  if (!target || !onClick) return;
  const DisplayObject* key = target.get();
  const void* cb = onClick.get();
  // A repeated pair leaves the first registration as it is, including its allowed distance.
  if (find(key, cb)) return;
  Registration reg;
  reg.callback = onClick;
  reg.validDis = validDis;
  std::weak_ptr<DisplayObject> weak = target;
  reg.listener = target->addEventListener(TouchEvent::TOUCH, [weak, key, cb](platform::display::Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    auto t = weak.lock();
    if (!te || !t) return;
    auto touch = te->getTouch(*t);
    Registration* r = find(key, cb);
    if (!touch || !r) return;
    switch (touch->phase()) {
      case TouchPhase::Began:
        r->armed = true;
        r->startX = touch->globalX();
        r->startY = touch->globalY();
        break;
      case TouchPhase::Moved:
        // With the default 30, a finger 18 across and 24 down is exactly 30 away and stays armed;
        // 18 and 25 gives about 30.8 and disarms.
        if (std::hypot(touch->globalX() - r->startX, touch->globalY() - r->startY) > r->validDis)
          r->armed = false;
        break;
      case TouchPhase::Ended:
        if (r->armed) {
          // Disarmed before the call, because the callback may erase the registration and leave
          // `r` dangling; nothing reads `r` after it.
          r->armed = false;
          auto keep = r->callback;  // the callback may remove its own registration
          (*keep)(*te);
        }
        break;
      default:
        break;
    }
  });
  table().byTarget[key][cb] = std::move(reg);
}

void EventUtil::removeClickTouchEvent(const std::shared_ptr<DisplayObject>& target, const OnClick& onClick) {
  if (!target || !onClick) return;
  auto& t = table().byTarget;
  auto it = t.find(target.get());
  if (it == t.end()) return;
  auto r = it->second.find(onClick.get());
  if (r == it->second.end()) return;
  target->removeEventListener(TouchEvent::TOUCH, r->second.listener);
  it->second.erase(r);
  // Dropping the empty inner map leaves no entry for a target without callbacks.
  if (it->second.empty()) t.erase(it);
}

std::size_t EventUtil::registrations(const DisplayObject& target) {
  auto& t = table().byTarget;
  auto it = t.find(&target);
  return it == t.end() ? 0 : it->second.size();
}

}  // namespace mech
