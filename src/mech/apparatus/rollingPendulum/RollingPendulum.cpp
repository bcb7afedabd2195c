/*
 * Shows a looping prepared clip and keeps its playback in step with the engine's play state.
 * create() runs build(), which adds a clear area and requests the library; onLoaded() then adopts
 * the clip named "gen". From then on onFrame() stops or restarts it, and removed() disposes of it.
 */
#include "mech/apparatus/rollingPendulum/RollingPendulum.h"

#include "mech/MechEngine.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
using tavra::ZClip;

std::shared_ptr<RollingPendulum> RollingPendulum::create() {
  auto r = std::shared_ptr<RollingPendulum>(new RollingPendulum());
  r->build();
  return r;
}

RollingPendulum::RollingPendulum() = default;

RollingPendulum::~RollingPendulum() {
  if (gen_) gen_->stop();
}

void RollingPendulum::build() {
  auto area = ImageUtil::getRectImage(531, 696, 0xFFFFFF);
  area->setAlpha(0);
  addChild(area);
  // The load callback holds a weak pointer, so a pending load neither keeps the pendulum alive nor
  // touches it once it is gone.
  std::weak_ptr<RollingPendulum> weak = std::static_pointer_cast<RollingPendulum>(shared_from_this());
  BodyUtil::ZAssetManagerLoad(kLibrary, [weak](BodyUtil::ViewPtr clip) {
    if (auto self = weak.lock()) self->onLoaded(std::dynamic_pointer_cast<ZClip>(clip));
  });
}

void RollingPendulum::onLoaded(const std::shared_ptr<ZClip>& root) {
  auto gen = root ? std::dynamic_pointer_cast<ZClip>(root->getChildByName("gen")) : nullptr;
  if (!gen) return;
  gen_ = gen;
  addChild(gen_);
  gen_->play();
  gen_->setTimeScale(kTimeScale);
}

void RollingPendulum::onFrame(display::Event&) {
  if (!gen_) return;
  if (!MechEngine::getInstance().play()) {
    gen_->jumpAndStop(gen_->currentFrame());
    paused_ = true;
  } else if (paused_) {
    // paused_ limits this to the first frame after a pause, so play() is not called on every
    // running frame.
    gen_->play();
    paused_ = false;
  }
}

void RollingPendulum::removed(display::Event& event) {
  removeEventListeners(display::Event::ENTER_FRAME);
  // Released with the bench it stood on, so nothing of it stays on the clock.
  if (gen_) gen_->dispose();
  gen_.reset();
  PhysicsBase::removed(event);
}

}  // namespace mech
