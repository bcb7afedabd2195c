/*
 * Extends the beaker with a spout hook and passes its overflow on to a pail. The hook's bind and
 * unbind events keep a weak reference to the pail now attached, and the liquid's overflow event is
 * handed to that pail. The base init() must run first, since it creates the body and the liquid
 * that these parts attach to.
 */
#include "mech/apparatus/beaker/OverflowCup.h"

#include "mech/event/HockBaseEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/beaker/LittlePail.h"
#include "mech/apparatus/beaker/BrWater.h"
#include "mech/apparatus/beaker/HockTouchRelease.h"
#include "mech/apparatus/beaker/OverflowCupHock.h"
#include "mech/apparatus/beaker/WaterLine.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/phys/Body.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

OverflowCup::OverflowCup() : release_(std::make_unique<HockTouchRelease>()) {
  // 85000 / 280 ≈ 303.6 px. init() pours to this height, and the drawing's limit is set to the
  // same value.
  _cupOriHeight = kFullHeight;
  shuiImg()->maxH = kFullHeight;
  // Hidden rather than removed, because WaterBeaker::init() still takes the drag box from its
  // bounds.
  bei()->setAlpha(0);
  cup_ = ImageUtil::pictureOr(physics::ThermalTextureStr::OVERFLOW_CUP, "bei0000", 365, 400);
  cup_->setWidth(365);
  cup_->setHeight(400 + 37);
  cup_->setX(-365.0 / 2 + 18);
  cup_->setY(-437.0 / 2 + 12);
  cup_->setTouchable(false);
  addChildAt(cup_, 0);
  hook_ = OverflowCupHock::create();
}

OverflowCup::~OverflowCup() = default;

std::string OverflowCup::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void OverflowCup::init() {
  const bool fresh = !body();
  WaterBeaker::init();
  if (!fresh || !body()) return;
  auto self = std::static_pointer_cast<OverflowCup>(shared_from_this());
  hook_->bindParent = self;
  addBody(hook_);
  // Placed in world coordinates before its init(), so the hook's body begins at the weld point.
  const auto at = body()->localPointToWorld({kSpoutX, kSpoutY});
  hook_->setX(at.x);
  hook_->setY(at.y);
  hook_->init();
  if (auto hb = hook_->body()) hookWeld_ = JointUtil::createWeldJoint(body(), hb, {kSpoutX, kSpoutY}, {0, 0});
  std::weak_ptr<OverflowCup> weak = self;
  // The hook knows its partner hook, and the partner's bindParent is the vessel; owners other than
  // a LittlePail leave pail_ unchanged.
  hook_->addEventListener(HockBaseEvent::BIND_JOINT, [weak](platform::display::Event&) {
    auto cup = weak.lock();
    if (!cup) return;
    auto partner = cup->hook_->bind.lock();
    auto owner = partner ? partner->bindParent.lock() : nullptr;
    if (auto p = std::dynamic_pointer_cast<LittlePail>(owner)) cup->pail_ = p;
  });
  hook_->addEventListener(HockBaseEvent::UN_BIND_JOINT, [weak](platform::display::Event&) {
    if (auto cup = weak.lock()) cup->pail_.reset();
  });
  water()->addEventListener(BrWater::WATER_FLOWING, [weak](platform::display::Event& e) {
    if (auto cup = weak.lock()) cup->waterFlowing(e);
  });
  release_->start(*this, hook_);
}

// With no live pail, or a hook not in use, the event is dropped and the liquid is lost.
void OverflowCup::waterFlowing(platform::display::Event& e) {
  auto p = pail_.lock();
  if (p && hook_->isUseing && e.data().hasValue()) p->waterIn(e.data().value());
}

// The overflow listener goes before the base class destroys the liquid it sits on.
void OverflowCup::destory() {
  release_->stop(*this);
  if (hookWeld_ && hookWeld_->world()) hookWeld_->world()->removeConstraint(hookWeld_);
  hookWeld_.reset();
  if (hook_) {
    hook_->removeEventListeners();
    if (hook_->parent() && hook_->parent() == parent()) removeBody(hook_);
    hook_->destory();
  }
  if (water()) water()->removeEventListeners(BrWater::WATER_FLOWING);
  WaterBeaker::destory();
}

}  // namespace mech
