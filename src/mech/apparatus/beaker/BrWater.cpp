/*
 * Keeps a body of liquid in step with what is dipped into it. An update adds up the overlap areas
 * of the bodies in the liquid and hands the sum to level_. The answer is either an outflow, sent
 * on as a WATER_FLOWING event, or a new level, which rescales the shape, moves the drawn surface
 * and corrects the container's mass. The container is held weakly through bei; without it the
 * liquid still changes its own shape.
 */
#include "mech/apparatus/beaker/BrWater.h"

#include <algorithm>
#include <cmath>

#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/apparatus/beaker/WaterLine.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

std::shared_ptr<BrWater> BrWater::create(double width, double height) {
  return std::shared_ptr<BrWater>(new BrWater(width, height));
}

BrWater::BrWater(double width, double height) : level_(width, height, height) {
  const double w = level_.width() / 2;
  points = std::vector<phys::Vec2>{{-w, -height}, {-w, 0}, {w, 0}, {w, -height}};
  phys::Material m;
  m.density = 1;
  _material = m;
  setViscosity(1);
  setAllowSaveData(false);
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
}

BrWater::~BrWater() = default;

void BrWater::init() {
  const bool fresh = !_body;
  FluidBase::init();
  if (!fresh || !_body) return;
  addCbType(CallbackTypeStr::WATER_BEAKER());
  // A body dipped in the liquid is grabbed before the container under the same finger.
  auto mark = [](phys::InteractionCallback& cb, bool on) {
    for (phys::Body* b : {&cb.body1, &cb.body2})
      if (!b->shapes().empty() && !b->shapes().front()->fluidEnabled()) b->userData().priority = on;
  };
  enter_ = phys::InteractionListener::create(phys::CbEvent::Begin, phys::InteractionType::Fluid,
                                             {CallbackTypeStr::WATER_BEAKER()}, {PHYSICS_OBJECT()},
                                             [mark](phys::InteractionCallback& cb) { mark(cb, true); });
  leave_ = phys::InteractionListener::create(phys::CbEvent::End, phys::InteractionType::Fluid,
                                             {CallbackTypeStr::WATER_BEAKER()}, {PHYSICS_OBJECT()},
                                             [mark](phys::InteractionCallback& cb) { mark(cb, false); });
  addListeners(enter_);
  addListeners(leave_);
}

// The listeners are removed while the body is still in its world, before the base teardown.
void BrWater::destory() {
  if (_body && _body->world()) {
    if (enter_) removeListeners(enter_);
    if (leave_) removeListeners(leave_);
  }
  enter_.reset();
  leave_.reset();
  FluidBase::destory();
}

void BrWater::setView(const std::shared_ptr<WaterLine>& line) {
  line_ = line;
  if (!line_) return;
  level_.setMaxH(line_->maxH);
  line_->changeH(level_.level() - 5);
}

double BrWater::area() const {
  if (!_body) return level_.area();
  double a = 0;
  for (auto& s : _body->shapes()) a += s->area();
  return a;
}

std::shared_ptr<phys::Body> BrWater::dragTarget() const {
  if (auto b = bei.lock())
    if (b->body()) return b->body();
  return _body;
}

double BrWater::displaced() const {
  double s = 0;
  // An overlap that is not finite is left out, since a single NaN would spoil the whole sum and
  // with it the level.
  for (auto& a : _body->arbiters())
    if (a.isFluid() && std::isfinite(a.overlapArea)) s += a.overlapArea;
  return s;
}

void BrWater::update() {
  FluidBase::update();
  if (!_body || _body->shapes().empty()) return;
  if (line_) line_->changeH(level_.level());
  const auto step = level_.step(displaced());
  // While liquid runs out, the update ends here; the shape and the container's mass wait for a
  // step without outflow.
  if (step.out > 0) {
    platform::core::Value data = platform::core::Value::object();
    data["out"] = step.out;
    data["kk"] = 100;
    data["density"] = density();
    platform::display::Event e(WATER_FLOWING, false, data);
    dispatchEvent(e);
    return;
  }
  if (!step.changed) return;
  auto shape = _body->shapes().front();
  // The present height comes from the real area, so scaling errors do not build up: a height of
  // 100 with a level of 110 gives a factor of 1.1. A level of zero is skipped because it would
  // flatten the shape to nothing.
  const double now = area() / level_.width();
  if (now > 0 && level_.level() > 0) shape->scale(1, level_.level() / now);
  if (line_) line_->changeH(level_.level());
  // The container gives up 0.001 · density for each px² the liquid's area exceeds the poured
  // amount: 2000 px² more at density 1 takes 2 off thisMass.
  if (auto b = bei.lock())
    if (auto cb = b->body()) {
      // A heavy liquid could ask for a container lighter than nothing; it keeps a gram.
      const double m = b->thisMass - (area() - level_.poured()) * 0.001 * density();
      cb->setMass(std::max(m, 1.0));
    }
  keepContainerInFront();
  if (updateVFunc) updateVFunc(area());
}

void BrWater::keepContainerInFront() {
  auto b = bei.lock();
  auto* shell = b ? b->parent() : nullptr;
  auto* box = shell ? shell->parent() : nullptr;
  if (!box) return;
  for (auto& a : _body->arbiters()) {
    if (!a.isFluid()) continue;
    phys::Body* other = a.other(_body.get());
    if (!other || other->type() != phys::BodyType::Dynamic) continue;
    auto view = other->userData().viewAs<platform::display::DisplayObject>();
    auto* otherShell = view ? view->parent() : nullptr;
    if (!otherShell || otherShell == shell || otherShell->parent() != box) continue;
    // Indices are read afresh for each body because a move shifts the others. A shell at 2 with
    // bodies at 5 and 4 goes to 5, they slide down to 4 and 3, and no second move is needed.
    const int mine = box->getChildIndex(shell), theirs = box->getChildIndex(otherShell);
    if (theirs > mine) box->setChildIndex(shell, theirs);
  }
}

}  // namespace mech
