/*
 * Holds shared animatables in a list and hands each frame's time to them. Removal by any route
 * just empties a slot, so indexes stay valid while advanceTime walks the list, and advanceTime
 * closes the gaps once the walk is over.
 */
#include "platform/display/Juggler.h"

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"

namespace platform::display {

Juggler& Juggler::instance() { return core::Context::current().instance<Juggler>(); }

void Juggler::add(std::shared_ptr<Animatable> object) {
  // An object holds one slot at most, and the juggler may not hold itself, since advancing would
  // then recurse without end.
  if (!object || object.get() == this || contains(object.get())) return;
  objects_.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
  for (auto& o : objects_)
    if (o.get() == object) o.reset();
}

bool Juggler::contains(const Animatable* object) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
}

void Juggler::removeTweens(const void* target) {
  if (!target) return;
  for (auto& o : objects_)
    if (o && o->animationTarget() == target) o.reset();
}

bool Juggler::containsTweens(const void* target) const {
  return target && std::any_of(objects_.begin(), objects_.end(),
                               [&](auto& o) { return o && o->animationTarget() == target; });
}

void Juggler::purge() {
  for (auto& o : objects_) o.reset();
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> fn, double delaySeconds,
                                                std::weak_ptr<const void> owner) {
  auto call = std::make_shared<DelayedCall>(std::move(fn), delaySeconds, std::move(owner));
  add(call);
  return call;
}

void Juggler::advanceTime(double seconds) {
  // Counted first, so callbacks run below read a clock that includes this frame.
  elapsed_ += seconds;
  // Those added while advancing wait for the next frame; removed ones leave holes.
  std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This copy keeps the object alive if its own callback removes it, and stays good if an add
    // reallocates the vector.
    std::shared_ptr<Animatable> o = objects_[i];
    if (!o) continue;
    core::guard("juggler", [&] { o->advanceTime(seconds); });
    // The whole list is searched because an object that removed and re-added itself while
    // advancing now sits in a later slot.
    if (o->isComplete())
      for (auto& slot : objects_)
        if (slot == o) slot.reset();
  }
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

std::size_t Juggler::size() const {
  return std::size_t(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

}  // namespace platform::display
