#include "physics/utils/GpuDispose.h"

#include "physics/data/AppStr.h"
#include "platform/core/Context.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace physics {
namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

GpuDispose& self() { return platform::core::Context::current().instance<GpuDispose>(); }

// A container's own dispose() already walks its descendants depth first, so
// each descendant is disposed once; an image lets go of its texture there
// (freed only when nothing else, an atlas included, still holds it).
void disposeQueued(DisplayObject& object) {
  if (auto* box = dynamic_cast<DisplayObjectContainer*>(&object)) {
    const int count = box->numChildren();
    for (int i = 0; i < count; ++i)
      if (auto child = box->getChildAt(i)) child->dispose();
    return;
  }
  object.dispose();
}

}  // namespace

void GpuDispose::disposeAll(const std::shared_ptr<DisplayObject>& object) {
  if (!object) return;
  GpuDispose& d = self();
  if (!AppStr::gpuStage()) {
    disposeQueued(*object);
    return;
  }
  d.queue_.push_back(object);
  if (d.stageKey_ == AppStr::gpuStage() && d.listener_ && !d.stage_.expired()) return;
  d.detach();
  d.stage_ = AppStr::gpuStage()->weak_from_this();
  d.stageKey_ = AppStr::gpuStage();
  d.listener_ = AppStr::gpuStage()->addEventListener(platform::display::Event::ENTER_FRAME,
                                                     [](platform::display::Event&) { self().onFrame(); });
}

std::size_t GpuDispose::pending() { return self().queue_.size(); }

void GpuDispose::onFrame() {
  if (queue_.empty()) {
    detach();
    return;
  }
  auto next = queue_.front();
  queue_.pop_front();
  disposeQueued(*next);
}

void GpuDispose::detach() {
  if (auto s = stage_.lock(); s && listener_)
    s->removeEventListener(platform::display::Event::ENTER_FRAME, listener_);
  stage_.reset();
  stageKey_ = nullptr;
  listener_ = 0;
}

GpuDispose::~GpuDispose() { detach(); }

}  // namespace physics
