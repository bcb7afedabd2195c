/*
 * Joins a wooden block and a separate hook body with a weld, and lets the hook change between the
 * right side and the top. placeHook() does every placement: it drops the old weld, moves the hook
 * body and its picture, and welds again. init() and setIsTop() both go through it, with isTop_ as
 * the shared choice. Saved masses wait in savedMasses_ until init() has set the default ones, then
 * replace them.
 */
#include "mech/apparatus/hookWood/HookWood.h"

#include <algorithm>
#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/hook/WoodGou.h"
#include "physics/logging/Printer.h"
#include "utils/UIDUtil.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;

namespace {
// The hook picture's size (px) and its pivot, its centre.
constexpr double kGouWidth = 52, kGouHeight = 34;
// The hook's body stands this far out from the block's edge, and is welded
// at a point this far out.
constexpr double kHookOut = 30, kWeldOut = 25, kMarkOut = 20;
// Longest saved identifier bound.
constexpr std::size_t kMaxIdLength = 64;
}  // namespace

std::shared_ptr<HookWood> HookWood::create() {
  auto block = std::shared_ptr<HookWood>(new HookWood());
  // The back link needs the shared pointer, which does not exist yet inside the constructor.
  block->gou->bindParent = block;
  return block;
}

HookWood::HookWood() : Box(0, 0, kWidth, kHeight) {
  _material = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  setAllowSlice(false);
  gouImg = ImageUtil::pictureOr(kAtlas, "gou", kGouWidth, kGouHeight);
  gouImg->setPivotX(26);
  gouImg->setPivotY(17);
  gouImg->setTouchable(false);
  addChild(gouImg);
  wood = ImageUtil::pictureOr(kAtlas, "wood", kWidth, kHeight);
  wood->setPivotX(wood->width() / 2);
  wood->setPivotY(wood->height() / 2);
  // The size follows the picture actually obtained, and the hook positions are worked out from it.
  _width = wood->width();
  _height = wood->height();
  addChild(wood);
  sideMark_ = ImageUtil::getRectImage(5, 5);
  topMark_ = ImageUtil::getRectImage(5, 5);
  for (auto& [mark, at] : {std::pair{sideMark_, phys::Vec2{_width / 2 + kMarkOut, 0}},
                           std::pair{topMark_, phys::Vec2{0, -_height / 2 - kMarkOut}}}) {
    // The marks are invisible and only hold the two places for the hook picture. For a block of
    // 150 × 70 they sit at (95, 0) and (0, -55).
    mark->setAlpha(0);
    mark->setPivotX(2.5);
    mark->setPivotY(2.5);
    mark->setX(at.x);
    mark->setY(at.y);
    mark->setTouchable(false);
    addChild(mark);
  }
  gou = WoodGou::create();
  gou->init();
}

HookWood::~HookWood() = default;

std::shared_ptr<phys::Body> HookWood::hookBody() const { return gou ? gou->body() : nullptr; }

// Either entry can be null, so callers must check, as before init() has made the block's body.
std::vector<std::shared_ptr<phys::Body>> HookWood::allBody() const { return {_body, gou ? gou->body() : nullptr}; }

void HookWood::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  for (auto& s : _body->shapes()) {
    auto m = s->material();
    m.dynamicFriction = kDynamicFriction;
    m.staticFriction = kStaticFriction;
    s->setMaterial(m);
  }
  if (_material) {
    _material->dynamicFriction = kDynamicFriction;
    _material->staticFriction = kStaticFriction;
  }
  _body->setMass(kMass);
  addBody(gou);
  gou->init();
  placed_ = false;
  placeHook();
  // Applied after the default mass, which would otherwise overwrite them, and used only once.
  if (savedMasses_) {
    _body->setMass((*savedMasses_)[0]);
    if (auto hb = gou->body()) hb->setMass((*savedMasses_)[1]);
    savedMasses_.reset();
  }
  liftWatch_.start(*this, gou);
}

void HookWood::setIsTop(bool on) {
  // Choosing the same side again is a no-op once the hook is placed. Before that the choice is
  // still stored, and init() places the hook by it.
  if (placed_ && on == isTop_) return;
  isTop_ = on;
  placeHook();
}

void HookWood::placeHook() {
  auto hb = gou ? gou->body() : nullptr;
  if (!_body || !hb) return;
  // The old weld has to go before the hook moves, or it would pull the hook back to its former
  // side.
  if (weld_) {
    if (auto* w = weld_->world()) w->removeConstraint(weld_);
    weld_.reset();
  }
  // For a block of 150 × 70 the side hook stands at (105, 0) and is welded at (100, 0); on top
  // these are (0, -65) and (0, -60).
  const phys::Vec2 at = isTop_ ? phys::Vec2{0, -_height / 2 - kHookOut} : phys::Vec2{_width / 2 + kHookOut, 0};
  const phys::Vec2 weldAt =
      isTop_ ? phys::Vec2{0, -_height / 2 - kWeldOut} : phys::Vec2{_width / 2 + kWeldOut, 0};
  hb->setPosition(_body->localPointToWorld(at));
  hb->setRotation(_body->rotation());
  // Sharing the block's velocity keeps the new weld from jerking a block that is moving.
  hb->setVelocity(_body->velocity());
  gou->setX(hb->position().x);
  gou->setY(hb->position().y);
  // The weld point is carried through world coordinates into the hook's frame, so both anchors
  // coincide from the start: (-5, 0) for a side hook, (0, 5) for a top one.
  weld_ = JointUtil::createWeldJoint(_body, hb, weldAt, hb->worldPointToLocal(_body->localPointToWorld(weldAt)));
  // The picture lies along the pull: a quarter turn anticlockwise on top.
  const auto& mark = isTop_ ? topMark_ : sideMark_;
  gouImg->setRotation(isTop_ ? -M_PI / 2 : 0);
  gouImg->setX(mark->x());
  gouImg->setY(mark->y());
  placed_ = true;
}

bool HookWood::ishorizon() const {
  auto hb = gou ? gou->body() : nullptr;
  if (!_body || !hb) return false;
  // Compares world heights, not isTop_, so the block's tilt counts: a side hook 105 px out passes
  // up to about half a degree.
  return std::abs(hb->position().y - _body->position().y) < 1;
}

void HookWood::destory() {
  liftWatch_.stop(*this);
  if (gou) {
    gou->unlockJoint0();
    // Removed only while it still shares the block's parent, so this must come before the base
    // teardown.
    if (gou->parent() && gou->parent() == parent()) removeBody(gou);
  }
  weld_.reset();
  Box::destory();
}

HookWood::Value HookWood::getData() {
  Value r = Box::getData();
  r["isTop"] = isTop_;
  if (gou) r["gouID"] = gou->ID;
  // Written only when both bodies exist, so the array has the two entries setData() insists on.
  if (_body && gou && gou->body()) {
    Value masses = Value::array();
    masses.push(_body->mass());
    masses.push(gou->body()->mass());
    r["masses"] = std::move(masses);
  }
  return r;
}

void HookWood::setDataBeforeAddToStage(const Value& record) {
  Box::setDataBeforeAddToStage(record);
  if (gou && record.isObject() && record["gouID"].isString() && record["gouID"].asString().size() <= kMaxIdLength)
    utils::UIDUtil::bind(record["gouID"].asString(), std::static_pointer_cast<utils::IIdentified>(gou));
}

void HookWood::setData(const Value& record) {
  if (!record.isObject()) return;
  // The side and the masses are stored before the base restore, since init() reads both.
  isTop_ = record["isTop"].toBool();
  savedMasses_.reset();
  const auto& m = record["masses"];
  if (m.isArray() && m.size() == 2 && m[0].isNumber() && m[1].isNumber()) {
    const double block = m[0].toNumber(), hook = m[1].toNumber();
    // Both masses must be finite and positive, with 1 g of slack on the total: 150 + 50.5 passes,
    // 150 + 52 is refused. A refused pair leaves savedMasses_ empty, so init() keeps the defaults.
    if (std::isfinite(block) && std::isfinite(hook) && block > 0 && hook > 0 && block + hook <= kMaxMass + 1)
      savedMasses_ = std::array<double, 2>{block, hook};
    else
      physics::Printer::print("HookWood", "masses refused", block, hook);
  }
  Box::setData(record);
}

}  // namespace mech
