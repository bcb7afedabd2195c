/*
 * Gives a band end its two physical states and decides what it may touch. init() sets up the body,
 * a contact filter in the world and two drag listeners; update() then derives the state from
 * isUseing each time, so whoever holds or frees the end need only change that flag. Links and
 * drags are passed to the other end through other_, which is weak like tar_ and linkOne_, so ends
 * and anchors never keep each other alive. destory() withdraws the listeners before the base goes.
 */
#include "mech/apparatus/rubberBand/RubberHock.h"

#include "mech/base/ILongBoard.h"
#include "mech/event/DragEvent.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/body/Platform.h"
#include "mech/hook/RubberCarHock.h"
#include "platform/core/Context.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

namespace {
// Kept as a Context instance so that every end gets the same group object; ends with separate
// groups would collide with one another.
struct BandGroupSlot {
  std::shared_ptr<phys::InteractionGroup> group = phys::InteractionGroup::create(true);
};
// The lab table, known by its name so that the band needs none of its code.
constexpr const char* kDeskClass = "cn.com.mirelo.mech.view::QxDesk";
}  // namespace

std::shared_ptr<RubberHock> RubberHock::create() { return std::shared_ptr<RubberHock>(new RubberHock()); }

RubberHock::RubberHock() : HockBase(0, 0, kSize, kSize) {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = kFreeFriction;
  m.staticFriction = 0;
  m.density = 0.5;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
}

RubberHock::~RubberHock() = default;

const std::shared_ptr<phys::InteractionGroup>& RubberHock::bandGroup() {
  return platform::core::Context::current().instance<BandGroupSlot>().group;
}

bool RubberHock::restsOn(const std::shared_ptr<platform::display::DisplayObject>& item) {
  if (dynamic_cast<Platform*>(item.get()) || dynamic_cast<ILongBoard*>(item.get())) return true;
  auto* eq = dynamic_cast<EABase*>(item.get());
  // The desk is matched by its exact class name, so a class derived from it with another name
  // would not count.
  return eq && eq->qualifiedClassName() == kDeskClass;
}

void RubberHock::init() {
  const bool fresh = !_body;
  HockBase::init();
  if (!fresh || !_body) return;
  applyState(false, kFreeFriction);
  _body->setAllowRotation(false);
  _body->setGroup(bandGroup());
  MechanicsBase::addCbType(CallbackTypeStr::NEW_RUBBER_HOCK());
  priorityDrag();
  createListener({CallbackTypeStr::NEW_RUBBER_HOCK()}, CallbackTypeStr::OPTION_TOP());
  // This object owns contactFilter_, and a strong pointer in its callback would form a cycle that
  // keeps the end alive for good.
  std::weak_ptr<RubberHock> weak = std::static_pointer_cast<RubberHock>(shared_from_this());
  contactFilter_ = phys::PreListener::create(
      phys::InteractionType::Collision, {CallbackTypeStr::NEW_RUBBER_HOCK()}, {MechanicsBase::PHYSICS_OBJECT()},
      [weak](phys::PreCallback& cb) -> std::optional<phys::PreFlag> {
        auto self = weak.lock();
        // Every band end registers a filter for the same callback type, so each one hears of the
        // others' contacts too. It judges only those of its own body and returns no verdict on the
        // rest.
        if (!self || &cb.body1 != self->_body.get()) return std::nullopt;
        return restsOn(BodyUtil::getView(cb.body2)) ? phys::PreFlag::Accept : phys::PreFlag::Ignore;
      });
  if (auto* w = _body->world()) w->addListener(contactFilter_);
  dragBeginListener_ = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onDragBegin();
  });
  dragEndListener_ = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onDragEnd();
  });
}

void RubberHock::linkHock(const std::shared_ptr<HockBase>& hook) {
  linkOne_ = hook;
  // The hook is recorded on both ends, so either can tell what the band is linked to. setLinkOne()
  // changes one end only.
  if (auto o = other_.lock()) o->linkOne_ = hook;
}

bool RubberHock::inUse() const { return isUseing; }

void RubberHock::applyState(bool sensor, double friction) {
  if (!_body) return;
  for (auto& s : _body->shapes()) {
    s->setSensorEnabled(sensor);
    auto m = s->material();
    // update() comes through here each time, so the material is written back only when the
    // friction really differs.
    if (m.dynamicFriction != friction) {
      m.dynamicFriction = friction;
      s->setMaterial(m);
    }
  }
}

void RubberHock::update() {
  HockBase::update();
  if (inUse())
    applyState(true, kUsedFriction);
  else
    applyState(false, kFreeFriction);
}

void RubberHock::onDragBegin() {
  auto o = other_.lock();
  // The other end may be missing, for an end without a band or one whose partner is gone, hence
  // the null check.
  for (auto* end : {this, o.get()})
    if (end) {
      end->draging = true;
      end->applyState(true, end->inUse() ? kUsedFriction : kFreeFriction);
    }
  if (auto anchor = std::dynamic_pointer_cast<RubberCarHock>(tar_.lock())) {
    // Cleared before the anchor is told, so this end no longer names it while breakJoint() runs;
    // the local pointer keeps the anchor alive meanwhile.
    tar_.reset();
    anchor->breakJoint(std::static_pointer_cast<HockBase>(shared_from_this()));
  }
}

void RubberHock::onDragEnd() {
  auto o = other_.lock();
  for (auto* end : {this, o.get()})
    if (end) {
      // An end in use is made solid here as well; the next update() turns it back into a sensor.
      end->applyState(false, end->inUse() ? kUsedFriction : kFreeFriction);
      end->draging = false;
    }
}

void RubberHock::destory() {
  // The world is reached through _body, so the filter has to be withdrawn before
  // HockBase::destory().
  if (contactFilter_ && _body)
    if (auto* w = _body->world()) w->removeListener(contactFilter_);
  contactFilter_.reset();
  if (dragBeginListener_) removeEventListener(DragEvent::BEGIN, dragBeginListener_);
  if (dragEndListener_) removeEventListener(DragEvent::END, dragEndListener_);
  dragBeginListener_ = dragEndListener_ = 0;
  if (auto anchor = std::dynamic_pointer_cast<RubberCarHock>(tar_.lock()))
    anchor->breakJoint(std::static_pointer_cast<HockBase>(shared_from_this()));
  other_.reset();
  linkOne_.reset();
  tar_.reset();
  HockBase::destory();
}

}  // namespace mech
