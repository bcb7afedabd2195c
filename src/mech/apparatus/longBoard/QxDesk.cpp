/*
 * Builds a table body with a sensor strip over its top, and ties what rests on it to it by weld
 * joints for the length of a drag. A drag begin runs `weldPass`, which collects the touching
 * bodies and hands each to `weldItem`; a drag end runs `release`. `weldRubberBoard` starts the
 * same pass from outside. `welds_`, `visited_` and `isRubberWeld_` describe one pass and are
 * cleared together.
 */
#include "mech/apparatus/longBoard/QxDesk.h"

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/WoodPad.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<QxDesk> QxDesk::create() { return std::shared_ptr<QxDesk>(new QxDesk()); }

QxDesk::QxDesk() {
  points = std::vector<Vec2>{{464.1, -141.95},  {-455.8, -141.95}, {-460.55, -127.95}, {-465.35, -113.5},
                             {-467.3, 217.95},  {-433.6, 217.95},  {-428.5, 211.1},    {-423.45, 204.45},
                             {-398.45, 144.45}, {-373.5, 84.6},    {-373.4, -30.45},   {380.3, -29.5},
                             {380.3, 84.45},    {431.1, 201.7},    {442.3, 218.4},     {475.75, 217.95},
                             {474.3, -110.4},   {469.2, -126}};
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 10;
  m.staticFriction = 2;
  m.density = 0.6;
  m.rollingFriction = 0;
  _material = m;
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
  auto desk = ImageUtil::pictureOr(kAtlas, "desk0000", 943, 360);
  desk->setPivotX(desk->width() / 2);
  desk->setPivotY(desk->height() / 2);
  // The picture's middle: the outline runs from x -467 to 476, y -142 to 218.
  desk->setX(4);
  desk->setY(38);
  addChild(desk);
}

QxDesk::~QxDesk() = default;

void QxDesk::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // The set-up below runs only when the base has just built the body, so a repeated `init` adds no
  // second strip or pair of listeners.
  if (!fresh || !hasShapes()) return;
  _body->setType(phys::BodyType::Kinematic);
  addCbType(CallbackTypeStr::QX_DESK());
  auto strip = phys::Shape::polygon({{426.55, -229.45}, {-410.4, -229.45}, {-410.4, kTopY}, {426.55, kTopY}},
                                    _material.value_or(phys::Material::defaults()));
  if (strip) {
    strip->setSensorEnabled(true);
    // The strip takes the first outline shape's filter, so it meets the same bodies as the table
    // itself.
    strip->setFilter(_body->shapes().front()->filter());
    _body->addShape(strip);
  }
  // The listeners are held by the table itself; a shared pointer in them would keep it alive for
  // ever.
  std::weak_ptr<QxDesk> weak = std::static_pointer_cast<QxDesk>(shared_from_this());
  dragBegin_ = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->weldPass();
  });
  dragEnd_ = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->release();
  });
}

void QxDesk::weldRubberBoard() {
  if (!isRubberWeld_) weldPass();
}

void QxDesk::weldPass() {
  // Welds left from `weldRubberBoard` are dropped first, so a drag begin starts from what touches
  // the table now.
  if (isRubberWeld_) release();
  isRubberWeld_ = true;
  if (!_body) return;
  visited_.insert(this);
  for (auto& other : BodyUtil::getAllCollisionBodys(_body, true)) weldItem(other);
}

bool QxDesk::weldItem(const std::shared_ptr<phys::Body>& other) {
  if (!other || other == _body) return false;
  auto view = BodyUtil::getView(*other);
  // The view is marked before the tests below, so an item refused by them is not tried again in
  // this pass, and two wedges touching each other cannot recurse endlessly.
  if (!view || !visited_.insert(view.get()).second) return false;
  if (other->position().y > _body->position().y) return false;  // below the table's centre
  const bool board = dynamic_cast<LongBoard*>(view.get()) != nullptr;
  const bool wedge = dynamic_cast<WoodPad*>(view.get()) != nullptr;
  if (!board && !wedge) return false;
  // The anchor is the item's origin in table coordinates, so the item is held where it lies: with
  // an unturned table at (500, 400) and an item at (600, 230), it is (100, -170).
  auto weld = JointUtil::createWeldJoint(_body, other, _body->worldPointToLocal(other->position()), {0, 0});
  // The table and what rests on it keep touching, so a new pass finds it again.
  weld->setIgnore(false);
  welds_.push_back(weld);
  // A wedge standing on another wedge need not touch the table, so it is reached through the one
  // below. Boards found this way are passed over.
  if (wedge)
    for (auto& next : BodyUtil::getAllCollisionBodys(other, true)) {
      auto nextView = BodyUtil::getView(*next);
      if (dynamic_cast<WoodPad*>(nextView.get())) weldItem(next);
    }
  return true;
}

void QxDesk::release() {
  isRubberWeld_ = false;
  for (auto& w : welds_)
    if (auto* world = w ? w->world() : nullptr) world->removeConstraint(w);
  welds_.clear();
  visited_.clear();
}

void QxDesk::destory() {
  if (dragBegin_) removeEventListener(DragEvent::BEGIN, dragBegin_);
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  dragBegin_ = dragEnd_ = 0;
  // The welds go before the base teardown, while the table still has its body.
  release();
  MechanicsBase::destory();
}

std::string QxDesk::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

}  // namespace mech
