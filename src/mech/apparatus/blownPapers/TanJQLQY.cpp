/*
 * Requests an animation library, shows its clips once they arrive, and keeps them in step with the
 * simulation's play state. Loading and being placed on the stage can finish in either order, so
 * both onLoaded() and added() call attach(), which starts the per-frame check only when the clips
 * exist. Removal drops the clips for good, since only create() starts a load.
 */
#include "mech/apparatus/blownPapers/TanJQLQY.h"

#include "mech/MechEngine.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
using tavra::ZClip;

namespace {
std::shared_ptr<ZClip> clipNamed(const std::shared_ptr<ZClip>& parent, const char* name) {
  return parent ? std::dynamic_pointer_cast<ZClip>(parent->getChildByName(name)) : nullptr;
}
}  // namespace

std::shared_ptr<TanJQLQY> TanJQLQY::create() {
  auto t = std::shared_ptr<TanJQLQY>(new TanJQLQY());
  t->build();
  return t;
}

TanJQLQY::TanJQLQY() = default;

TanJQLQY::~TanJQLQY() {
  if (gen_) gen_->stop();
}

void TanJQLQY::build() {
  // The load callback holds only a weak pointer, so a pending load does not keep a deleted
  // apparatus alive.
  std::weak_ptr<TanJQLQY> weak = std::static_pointer_cast<TanJQLQY>(shared_from_this());
  BodyUtil::ZAssetManagerLoad(kLibrary, [weak](BodyUtil::ViewPtr clip) {
    if (auto self = weak.lock()) self->onLoaded(std::dynamic_pointer_cast<ZClip>(clip));
  });
}

void TanJQLQY::onLoaded(const std::shared_ptr<ZClip>& root) {
  auto gen = clipNamed(root, "gen");
  auto left = clipNamed(gen, "left"), right = clipNamed(gen, "right"), feng = clipNamed(gen, "feng");
  // All four clips or none: if one is missing the members stay null, and attach() and frame() do
  // nothing.
  if (!gen || !left || !right || !feng) return;
  gen_ = gen;
  left_ = left;
  right_ = right;
  feng_ = feng;
  gen_->play();
  gen_->setX(500);
  gen_->setY(-100);
  addChild(gen_);
  auto area = ImageUtil::getRectImage(400, 390, 0xFFFFFF);
  area->setAlpha(0);
  area->setX(-200);
  addChild(area);
  if (stage()) attach();
}

void TanJQLQY::attach() {
  if (!gen_ || hasEventListener(display::Event::ENTER_FRAME)) return;
  std::weak_ptr<TanJQLQY> weak = std::static_pointer_cast<TanJQLQY>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void TanJQLQY::added(display::Event&) { attach(); }

void TanJQLQY::frame() {
  if (!gen_) return;
  if (!MechEngine::getInstance().play()) {
    paused_ = true;
    // Each paused frame puts all four clips on the outer clip's frame number, so clips that finish
    // loading during a pause are frozen too.
    const int f = gen_->currentFrame();
    for (auto* c : {&gen_, &left_, &right_, &feng_}) (*c)->jumpAndStop(f);
  } else if (paused_) {
    paused_ = false;
    for (auto* c : {&gen_, &left_, &right_, &feng_}) (*c)->play();
  }
}

void TanJQLQY::release() {
  if (gen_) gen_->dispose();
  gen_.reset();
  left_.reset();
  right_.reset();
  feng_.reset();
}

void TanJQLQY::removed(display::Event& event) {
  // Gone from the bench (deleted, cleared or rebuilt from a snapshot): its
  // clips leave the clock and their pictures go.
  removeEventListeners(display::Event::ENTER_FRAME);
  release();
  EABase::removed(event);
}

}  // namespace mech
