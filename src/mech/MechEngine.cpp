#include "mech/MechEngine.h"

#include <algorithm>

#include <cmath>
#include <exception>
#include <string>

#include "mech/command/RegisterCommandManager.h"
#include "mech/command/RegisterProxyManager.h"
#include "mech/command/RegisterViewManager.h"
#include "mech/manager/DebugDrawView.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/bench/AirResistanceMarker.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Platform.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/World.h"
#include "platform/runtime/RuntimeServices.h"

namespace mech {

using platform::phys::Vec2;

namespace {
constexpr double kWallThickness = 1000;
}

MechEngine& MechEngine::getInstance() {
  // Bodies of this adapter never fall asleep, so there is no sleep delay to
  // lengthen: an experiment never stops on its own.
  return platform::core::Context::current().instance<MechEngine>();
}

MechEngine::MechEngine() = default;
MechEngine::~MechEngine() {
  // The accelerometer may outlive the world (both live in the Context): its
  // listener checks that the world is still there.
  alive_.reset();
}

void MechEngine::init() {
  if (world_) return;
  world_ = std::make_unique<platform::phys::World>(Vec2{0, MechConst::DEFAULT_GRAVITY});
  setWorldDragEnabled(false);
  BodyUtil::setStaticBodySource([this] { return world_ ? world_->staticBody() : nullptr; });

  debugDraw = DebugDrawView::create();
  viewSync = MechViewSyncManager::create(*this);

  RegisterCommandManager();
  RegisterProxyManager();
  RegisterViewManager();

  buildWalls();
}

void MechEngine::buildWalls() {
  const double W = physics::AppStr::W, H = physics::AppStr::H();
  wallGroup_ = MechInteractionGroup::WALL_GROUP();
  auto floor = Platform::create(W / 2, H + 400, W + 2000, kWallThickness);
  auto ceiling = Platform::create(W / 2, -500, W + 2000, kWallThickness);
  auto left = Platform::create(-500, H / 2, kWallThickness, H);
  auto right = Platform::create(W + 500, H / 2, kWallThickness, H);
  walls_ = {floor, ceiling, left, right};
  for (auto& w : walls_) w->init();
  floorPicture_ = floor->fill();
  if (auto container = physics::PhysicsBridge::getEquipmentShellConatiner()) {
    container->addChild(floorPicture_);
    // Air resistance changes every motion on the bench: say so on it.
    airMarker_ = AirResistanceMarker::create();
    airMarker_->setVisible(getWorldDragEnabled());
    container->addChild(airMarker_);
  }
}

void MechEngine::update() {
  if (!play_ || !world_) return;
  // A joint's hook that fails inside the step leaves the step untaken: log
  // it and count nothing, so the frame goes on.
  try {
    world_->step(timeStep, int(velocityIterations), int(positionIterations));
  } catch (const std::exception& e) {
    physics::Printer::print("MechEngine", "world step failed", std::string(e.what()));
    return;
  }
  holdWithinExtent();
  if (debugDraw && debugDraw->parent()) debugDraw->redraw(*world_);
  steps_ += 1;
  if (auto* stage = physics::AppStr::gpuStage()) stage->dispatchEventWith(MechStr::WORLD_TIME_CHANGE);
}

void MechEngine::holdWithinExtent() {
  for (const auto& body : world_->bodies()) {
    const platform::phys::Vec2 p = body->position();
    const auto held = [](double v) { return std::isfinite(v) ? std::clamp(v, -kExtent, kExtent) : 0.0; };
    const platform::phys::Vec2 kept{held(p.x), held(p.y)};
    if (kept.x == p.x && kept.y == p.y) continue;
    // Stopped at the edge: a record of it reads again, where one from
    // beyond the edge would be refused and the item lost.
    body->setPosition(kept);
    body->setVelocity({0, 0});
    body->setAngularVel(0);
  }
}

double MechEngine::getTimer() const { return std::floor(steps_ * timeStep * 1000 * 1.2); }

void MechEngine::setEnabledDeviceGravity(bool on) {
  deviceGravity_ = on;
  if (on) {
    if (world_) savedGravity_ = world_->gravity();
    if (!accelerometerLooked_) {
      accelerometer_ = platform::runtime::RuntimeServices::instance().accelerometer();
      accelerometerLooked_ = true;
    }
    if (accelerometer_) {
      // One listener: switching on again replaces it rather than adding a second.
      accelerometer_->setListener(
          [this, alive = std::weak_ptr<int>(alive_)](const platform::runtime::Acceleration& a) {
            if (alive.expired() || !world_) return;
            world_->setGravity({-a.x * MechConst::DEFAULT_GRAVITY, a.y * MechConst::DEFAULT_GRAVITY});
          });
    }
  } else {
    if (accelerometer_) accelerometer_->setListener({});
    if (world_) world_->setGravity(savedGravity_);
  }
}

void MechEngine::setWorldDragEnabled(bool on) {
  if (!world_) return;
  world_->setLinearDrag(on ? MechConst::WORLD_LINEAR_DRAG : 0);
  world_->setAngularDrag(on ? MechConst::WORLD_ANGULAR_DRAG : 0);
  if (airMarker_) airMarker_->setVisible(on);
}

bool MechEngine::getWorldDragEnabled() const { return world_ && world_->angularDrag() != 0; }

}  // namespace mech
