/*
 * Keeps one ring body and its welded hook bodies together through building, saving, restoring and
 * teardown. The constructor makes the hook objects, init gives them their place and their welds,
 * and destory undoes those links before the base class removes the ring itself. The order of
 * hooks_ is shared by all of this: one index picks a hook's angle, its saved identifier and its
 * saved record, so hooks must not be reordered.
 */
#include "mech/apparatus/forceParallelogram/Ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/logging/Printer.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

namespace {
constexpr double kPictureSide = 60;
// The rope filter: group 2^1, every mask bit but that one.
constexpr int kRopeGroupBit = 1;
constexpr int kMaxHooks = 12;
constexpr std::size_t kMaxIdLength = 64;
}  // namespace

std::shared_ptr<Ring> Ring::create(int gouNum, std::optional<Vec2> p) {
  return std::shared_ptr<Ring>(new Ring(gouNum, p));
}

Ring::Ring(int gouNum, std::optional<Vec2> p) : p_(p) {
  auto picture = ImageUtil::pictureOr(kAtlas, "ring", kPictureSide, kPictureSide);
  pictureWidth_ = picture->width();
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  picture->setTouchable(false);
  addChild(picture);
  // Half the width is cut to a whole number, so a picture 61 wide gives radius 30 and _width 60.
  // The lower bound of 1 keeps the size positive for a very narrow picture.
  _radius = std::max(1, int(pictureWidth_ / 2));
  _width = _height = 2 * _radius;
  setAllowSlice(false);
  // A request for 0 hooks yields 1 and a request for 20 yields 12, so the division by the hook
  // count in init never meets zero.
  const int n = std::clamp(gouNum, 1, kMaxHooks);
  for (int i = 0; i < n; ++i) {
    auto bar = ImageUtil::getRectImage(1, picture->height());
    bar->setAlpha(0);
    auto hook = HockRing::create(bar);
    // Must come before the hook's init, so that the hook is set up with the centre as its
    // connecting point.
    if (n == 3) hook->setConnectPosition({0, 0});
    hook->init();
    hooks_.push_back(hook);
  }
}

Ring::~Ring() = default;

std::string Ring::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void Ring::createShape() {
  MechanicsBase::createShape();
  if (!_body) return;
  auto m = _material.value_or(phys::Material::defaults());
  // Zero density and the sensor flag let this circle detect overlaps without adding weight or
  // pushing other bodies away.
  m.density = 0;
  if (auto outer = phys::Shape::circle(pictureWidth_, {}, m)) {
    outer->setSensorEnabled(true);
    _body->addShape(outer);
  }
}

void Ring::createFilter() {
  MechanicsBase::createFilter();
  if (_body) BodyUtil::setBodyGroupCAll(_body, kRopeGroupBit);
}

void Ring::init() {
  // Only the call that creates the body goes on to place and weld the hooks; a repeated init would
  // otherwise add a second set of welds.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  if (p_) _body->setPosition(*p_);
  _body->setMass(kRingMass);
  const double n = double(hooks_.size());
  for (size_t i = 0; i < hooks_.size(); ++i) {
    auto& hook = hooks_[i];
    addBody(hook);
    hook->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
    auto hb = hook->body();
    // A hook without a body gets no weld, so welds_ can be shorter than hooks_ and must not be
    // indexed by hook number.
    if (!hb) continue;
    hb->setPosition(_body->position());
    hb->setMass(kHookMass);
    hook->setX(_body->position().x);
    hook->setY(_body->position().y);
    // With four hooks the angles are 0, π/2, π and 3π/2.
    hook->setRotation(2 * std::numbers::pi * double(i) / n);
    welds_.push_back(JointUtil::createWeldJoint(_body, hb, {0, 0}, {0, 0}));
  }
}

std::vector<std::shared_ptr<phys::Body>> Ring::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  for (auto& h : hooks_)
    if (h->body()) out.push_back(h->body());
  return out;
}

std::shared_ptr<HockRing> Ring::getHock(int index) const {
  if (index < 0 || index >= int(hooks_.size())) return nullptr;
  return hooks_[size_t(index)];
}

Ring::Value Ring::getData() {
  Value r = MechanicsBase::getData();
  auto ids = Value::array();
  auto datas = Value::array();
  for (auto& h : hooks_) {
    ids.push(h->ID);
    datas.push(h->getData());
  }
  r["ids"] = std::move(ids);
  r["gouDatas"] = std::move(datas);
  return r;
}

void Ring::setDataBeforeAddToStage(const Value& record) {
  MechanicsBase::setDataBeforeAddToStage(record);
  if (!record.isObject() || !record["ids"].isArray()) return;
  const auto& ids = record["ids"];
  for (size_t i = 0; i < ids.size(); ++i) {
    // Skipping an entry leaves the others at their own index: with four hooks and six identifiers,
    // 0 to 3 are bound and 4 and 5 are logged.
    if (i >= hooks_.size() || !ids[i].isString() || ids[i].asString().size() > kMaxIdLength) {
      physics::Printer::print("Ring", "hook identifier skipped", std::to_string(i));
      continue;
    }
    utils::UIDUtil::bind(ids[i].asString(), std::static_pointer_cast<utils::IIdentified>(hooks_[i]));
  }
}

void Ring::setData(const Value& record) {
  if (!record.isObject()) return;
  const auto& datas = record["gouDatas"];
  if (datas.isArray())
    for (size_t i = 0; i < datas.size(); ++i) {
      if (i >= hooks_.size() || !datas[i].isObject()) {
        physics::Printer::print("Ring", "hook record skipped", std::to_string(i));
        continue;
      }
      const auto& hr = datas[i];
      // A missing body is only logged; the hook still receives its record.
      if (hr.has("body1ID") && (!BodyUtil::getBodyFromID(hr["body1ID"]) || !BodyUtil::getBodyFromID(hr["body2ID"])))
        physics::Printer::print("Ring", "hook names no such body", std::to_string(i));
      hooks_[i]->setData(hr);
    }
  // Runs last, and also when the record holds no hook array.
  MechanicsBase::setData(record);
}

void Ring::destory() {
  // Welds go before the bodies they join. One that is in no world has nothing to be removed from.
  for (auto& w : welds_)
    if (w)
      if (auto* space = w->world()) space->removeConstraint(w);
  welds_.clear();
  for (auto& h : hooks_) {
    h->unlockJoint0();
    // The first test stops two null parents from counting as equal.
    if (h->parent() && h->parent() == parent()) removeBody(h);
  }
  MechanicsBase::destory();
}

}  // namespace mech
