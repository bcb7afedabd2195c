#include "mech/manager/MechViewSyncManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "interfaces/IEABase.h"
#include "interfaces/IMechanics.h"
#include "interfaces/IThruster.h"
#include "interfaces/IUserConstraint.h"
#include "mech/MechEngine.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "utils/IIdentified.h"
#include "physics/PhysicsBridge.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "platform/display/Stage.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::display::DisplayObject;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {
// The drawn circle, whose friction arrow uses its rolling friction.
constexpr const char* kCircleClass = "cn.com.mirelo.mech.view::Circle";
// Contacts this deep or deeper are being pushed apart, not resting: left out.
constexpr double kMaxPenetration = 1;
// Relative speeds below this (px/s, per axis) count as resting.
constexpr double kRestSpeed = 0.1;
// A resting body whose forces sum to less than this is balanced: no static friction arrow.
constexpr double kBalanced = 0.001;

// Kept kinds of views gone are let go when there are this many more than bodies.
constexpr std::size_t kKindsSlack = 256;
}  // namespace

const MechViewSyncManager::ViewKinds& MechViewSyncManager::kindsOf(const std::shared_ptr<DisplayObject>& view) {
  auto [it, added] = kinds_.try_emplace(view.get());
  ViewKinds& k = it->second;
  // The same object, not a later one made where a gone one stood.
  const bool same = !added && !k.view.owner_before(view) && !view.owner_before(k.view);
  if (!same) {
    k.view = view;
    k.mechanics = dynamic_cast<interfaces::IMechanics*>(view.get());
    k.thruster = dynamic_cast<interfaces::IThruster*>(view.get());
    k.identified = dynamic_cast<const utils::IIdentified*>(view.get());
    auto* e = dynamic_cast<const interfaces::IEABase*>(view.get());
    k.rolls = e && e->qualifiedClassName() == kCircleClass;
  }
  return k;
}

bool MechViewSyncManager::analysed(const ViewKinds& kinds) const {
  if (engine_.getEnabledForceAnalysis()) return true;
  return kinds.mechanics && kinds.mechanics->allowForceAnalysis();
}

namespace {
// Same view, or views with the same identifier.
bool sameItem(const DisplayObject* a, const utils::IIdentified* ia, const DisplayObject* b,
              const utils::IIdentified* ib) {
  if (a == b) return true;
  return ia && ib && !ia->ID.empty() && ia->ID == ib->ID;
}
}  // namespace

std::shared_ptr<MechViewSyncManager> MechViewSyncManager::create(MechEngine& engine) {
  auto m = std::shared_ptr<MechViewSyncManager>(new MechViewSyncManager(engine));
  if (auto* stage = physics::AppStr::gpuStage()) {
    m->stage_ = stage->weak_from_this();
    m->frameListener_ = stage->addEventListener(platform::display::Event::ENTER_FRAME,
                                                [weak = std::weak_ptr<MechViewSyncManager>(m)](auto&) {
                                                  if (auto self = weak.lock()) self->onFrame();
                                                });
  }
  if (auto bench = physics::PhysicsBridge::getContainerView()) bench->addChild(m->overlay_);
  return m;
}

MechViewSyncManager::MechViewSyncManager(MechEngine& engine)
    : engine_(engine), overlay_(ForceAnalysisDraw::create()) {}

MechViewSyncManager::~MechViewSyncManager() {
  if (auto stage = stage_.lock())
    stage->removeEventListener(platform::display::Event::ENTER_FRAME, frameListener_);
}

void MechViewSyncManager::addDrawFunc(const DrawFunc& f) {
  if (f && std::find(drawFuncs_.begin(), drawFuncs_.end(), f) == drawFuncs_.end()) drawFuncs_.push_back(f);
}

void MechViewSyncManager::removeDrawFunc(const DrawFunc& f) {
  drawFuncs_.erase(std::remove(drawFuncs_.begin(), drawFuncs_.end(), f), drawFuncs_.end());
}

void MechViewSyncManager::mergeForces(std::vector<ForceEntry>& entries) {
  auto angle = [](Vec2 a, Vec2 b) {
    double c = a.dot(b) / (a.length() * b.length());
    return c >= 1 ? 0.0 : std::acos(std::max(-1.0, c));
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < entries.size() && !merged; ++i) {
      if (entries[i].vector.length() == 0) continue;
      for (std::size_t j = i + 1; j < entries.size(); ++j) {
        if (entries[j].kind != entries[i].kind || entries[j].vector.length() == 0) continue;
        if (angle(entries[i].vector, entries[j].vector) < kMergeAngle) {
          ForceEntry sum{entries[i].vector + entries[j].vector, entries[i].kind};
          entries.erase(entries.begin() + std::ptrdiff_t(j));
          entries.erase(entries.begin() + std::ptrdiff_t(i));
          entries.push_back(sum);
          merged = true;
          break;
        }
      }
    }
  }
}

void MechViewSyncManager::onFrame() {
  if (!engine_.initialised()) return;
  auto& world = engine_.space();

  // 1. The world step (nothing while paused).
  engine_.update();
  // 2.
  overlay_->clear();

  // 3. Thrust of the analysed thruster holders, also while paused.
  const std::vector<std::shared_ptr<Body>> bodies = world.bodies();
  if (kinds_.size() > bodies.size() + kKindsSlack)
    std::erase_if(kinds_, [](const auto& entry) { return entry.second.view.expired(); });
  ThrustMap thrust;
  for (const auto& b : bodies) {
    auto view = BodyUtil::getView(*b);
    if (!view) continue;
    const ViewKinds& kinds = kindsOf(view);
    if (!analysed(kinds)) continue;
    if (auto* holder = kinds.thruster) thrust[b.get()] = holder->getThrusterForces();
  }

  // 4. The system's own spring constraints, only while playing. One that
  // fails is logged and skipped; the frame goes on.
  if (engine_.play()) {
    const auto constraints = world.constraints();
    for (const auto& c : constraints) {
      auto* user = dynamic_cast<interfaces::IUserConstraint*>(c.get());
      if (!user) continue;
      try {
        user->validate();
      } catch (const std::exception& e) {
        physics::Printer::print("MechViewSyncManager", "user constraint failed", std::string(e.what()));
      } catch (...) {
        physics::Printer::print("MechViewSyncManager", "user constraint failed", "unknown error");
      }
    }
  }

  // 5. Force arrows.
  analyseForces(bodies, thrust);
  overlay_->finishFrame();

  // 6. Selection outlines; the draw callbacks start from this line style.
  overlay_->graphics().lineStyle(8, 0xFFFFFF);
  overlay_->drawBorder(selection_ ? selection_() : std::vector<std::shared_ptr<Body>>{});

  // 7. Every apparatus's update() and its view on its body, also while paused.
  placeViews();

  // 8. Draw callbacks, in order; one added or removed meanwhile counts from the next frame.
  const auto funcs = drawFuncs_;
  for (const auto& f : funcs)
    if (f && *f) (*f)(overlay_->graphics());
}

void MechViewSyncManager::placeViews() {
  if (!engine_.initialised()) return;
  auto& world = engine_.space();
  // An update() may add or remove bodies: the list is read afresh.
  for (std::size_t i = 0; i < world.bodies().size(); ++i) {
    auto body = world.bodies()[i];
    auto view = BodyUtil::getView(*body);
    if (!view) continue;
    if (auto* m = kindsOf(view).mechanics) m->update();
    Vec2 p = body->position();
    view->setX(p.x);
    view->setY(p.y);
    view->setRotation(body->rotation());
  }
}

void MechViewSyncManager::analyseForces(const std::vector<std::shared_ptr<Body>>& bodies,
                                        const ThrustMap& thrust) {
  // Only the y of gravity counts: under tilted device gravity the weight still points down.
  const double gravityY = engine_.space().gravity().y;
  std::vector<Vec2> forces;
  std::vector<ForceEntry> entries;
  for (const auto& b : bodies) {
    if (!b->isDynamic()) continue;
    auto view = BodyUtil::getView(*b);
    if (!view) continue;
    const ViewKinds& kinds = kindsOf(view);
    if (!analysed(kinds)) continue;
    forces.clear();
    auto draw = [&](Vec2 v, int kind) {
      overlay_->drawSimpleForce(*b, v, kind);
      forces.push_back(v);
    };

    if (auto it = thrust.find(b.get()); it != thrust.end())
      for (Vec2 t : it->second) draw(t, ForceAnalysisDraw::kThrust);
    draw({0, MechConst::weightImpulse(b->mass(), gravityY)}, ForceAnalysisDraw::kWeight);

    const utils::IIdentified* identified = kinds.identified;
    const double coefficient = b->shapes().empty() ? 0
                               : kinds.rolls       ? b->shapes().front()->material().rollingFriction
                                                   : b->shapes().front()->material().dynamicFriction;

    bool resting = false;
    for (const auto& arb : b->arbiters()) {
      if (!arb.isCollision()) continue;
      auto firstView = BodyUtil::getView(*arb.body1());
      if (!firstView) continue;
      const utils::IIdentified* firstIdentified = kindsOf(firstView).identified;
      Body* other =
          sameItem(firstView.get(), firstIdentified, view.get(), identified) ? arb.body2() : arb.body1();
      resting = false;
      entries.clear();
      for (const auto& c : arb.contacts()) {
        if (std::abs(c.penetration) >= kMaxPenetration) continue;
        Vec2 normal = arb.normalImpulseOn(c, b.get());
        entries.push_back({normal, ForceAnalysisDraw::kContact});
        double friction = normal.length() * coefficient;
        Vec2 rel = b->velocity() - other->velocity();
        if (std::abs(rel.x) < kRestSpeed) rel.x = 0;
        if (std::abs(rel.y) < kRestSpeed) rel.y = 0;
        if (rel.x != 0 || rel.y != 0)
          entries.push_back({rel / -rel.length() * friction, ForceAnalysisDraw::kFriction});
        else
          resting = true;
      }
      mergeForces(entries);
      for (const auto& e : entries) draw(e.vector, e.kind);
    }

    if (resting) {
      Vec2 sum;
      for (Vec2 f : forces) sum += f;
      if (sum.length() > kBalanced) overlay_->drawSimpleForce(*b, -sum, ForceAnalysisDraw::kFriction);
    }
  }
}

}  // namespace mech
