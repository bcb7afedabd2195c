/*
 * Forwards an owner's drag events to a hook through two listeners, whose ids are kept so that
 * stop() can remove them from that same owner.
 */
#include "mech/hook/HookLiftWatch.h"

#include "mech/event/DragEvent.h"

namespace mech {

void HookLiftWatch::start(MechanicsBase& owner, const std::shared_ptr<HockBase>& hook) {
  stop(owner);
  // Held weakly, so the listeners don't keep the hook alive.
  std::weak_ptr<HockBase> weak = hook;
  begin_ = owner.addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto h = weak.lock(); h && h->isUseing) h->bodyDragBeginHandler();
  });
  end_ = owner.addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto h = weak.lock()) h->bodyDragEndHandler();
  });
}

void HookLiftWatch::stop(MechanicsBase& owner) {
  if (begin_) owner.removeEventListener(DragEvent::BEGIN, begin_);
  if (end_) owner.removeEventListener(DragEvent::END, end_);
  begin_ = end_ = 0;
}

}  // namespace mech
