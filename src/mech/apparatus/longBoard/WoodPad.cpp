/*
 * Builds a block that cannot turn and, while it is dragged, pins a touched board to the table
 * under that board. A drag begin looks from the wedge to a board and from the board to a table,
 * then creates `hinge_`. `update` watches the board's rotation and lets the hinge go early;
 * otherwise the drag end or `destory` does. Apart from this, a contact listener keeps the drawing
 * order of wedge and board right.
 */
#include "mech/apparatus/longBoard/WoodPad.h"

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/QxDesk.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<WoodPad> WoodPad::create() { return std::shared_ptr<WoodPad>(new WoodPad()); }

WoodPad::WoodPad() {
  points = std::vector<Vec2>{{-51.95, -17}, {-50.95, 43}, {41, 43}, {44, -12}, {-3.95, -14.1}};
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 5;
  m.staticFriction = 5;
  m.density = 0.8;
  m.rollingFriction = 1;
  _material = m;
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
  auto wood = ImageUtil::pictureOr(kAtlas, "wood", 96, 60);
  wood->setPivotX(wood->width() / 2);
  wood->setPivotY(wood->height() / 2);
  // The outline's middle: x -52 to 44, y -17 to 43.
  wood->setX(-4);
  wood->setY(13);
  addChild(wood);
}

WoodPad::~WoodPad() = default;

void WoodPad::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // Later calls of `init` find the body already built and stop here, so the listeners are
  // registered once.
  if (!fresh || !hasShapes()) return;
  _body->setAllowRotation(false);
  addCbType(CallbackTypeStr::WOOD_PAD());
  std::weak_ptr<WoodPad> weak = std::static_pointer_cast<WoodPad>(shared_from_this());
  boardListener_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Collision, {CallbackTypeStr::WOOD_PAD()},
      {CallbackTypeStr::LONG_BOARD()}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        // The callback types are shared by all wedges, so the listener can also hear of another
        // wedge's contact; the body comparison keeps only its own.
        if (self && &cb.body1 == self->_body.get()) self->onBoardContact(cb.body2);
      });
  addListeners(boardListener_);
  dragBegin_ = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->onDragBegin();
  });
  dragEnd_ = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto self = weak.lock()) self->releaseHinge();
  });
}

// A board the wedge touches, standing on a table, is hinged at the table's
// edge away from the wedge.
void WoodPad::onDragBegin() {
  // An existing hinge is kept, so there is at most one per wedge.
  if (!_body || hinge_) return;
  for (auto& other : BodyUtil::getAllCollisionBodys(_body, true)) {
    if (!dynamic_cast<LongBoard*>(BodyUtil::getView(*other).get())) continue;
    for (auto& under : BodyUtil::getAllCollisionBodys(other, true)) {
      if (!dynamic_cast<QxDesk*>(BodyUtil::getView(*under).get())) continue;
      // A wedge at x 300 under a table centred at x 500 gets the right edge, so the board pivots
      // at the end away from the wedge.
      const Vec2 edge = _body->position().x < under->position().x ? QxDesk::rightPi() : QxDesk::leftPi();
      const Vec2 at = under->localPointToWorld(edge);
      board_ = other;
      // Only the sign of this rotation matters later: it tells `update` from which side the board
      // comes back to level.
      boardRotation_ = other->rotation();
      // Both anchors name the same world point, so the joint starts closed and does not jerk the
      // board.
      hinge_ = JointUtil::createPivotJoint(other, under, other->worldPointToLocal(at), edge);
      return;
    }
  }
}

void WoodPad::update() {
  MechanicsBase::update();
  if (!hinge_) return;
  auto board = board_.lock();
  // The board is held weakly, so it can vanish during a drag; the hinge must not outlive it.
  if (!board) {
    releaseHinge();
    return;
  }
  const double r = board->rotation();
  // A board that began at 0.2 is released at 0 or at -0.01, one that began at -0.2 at 0 or at
  // 0.01.
  if (boardRotation_ > 0 ? r <= 0 : r >= 0) releaseHinge();
}

void WoodPad::releaseHinge() {
  board_.reset();
  // Without a hinge there is nothing more to do, so the drag end, `update` and `destory` may each
  // call this in any order.
  if (!hinge_) return;
  hinge_->active = false;
  if (auto* w = hinge_->world()) w->removeConstraint(hinge_);
  hinge_.reset();
}

// The board is drawn above the wedge under it.
void WoodPad::onBoardContact(phys::Body& board) {
  auto boardView = BodyUtil::getView(board);
  auto* padShell = parent();
  auto* boardShell = boardView ? boardView->parent() : nullptr;
  auto* box = padShell ? padShell->parent() : nullptr;
  // Child indices compare only within one container, so both shells must share the same parent.
  if (!box || !boardShell || boardShell->parent() != box) return;
  const int padIndex = box->getChildIndex(padShell), boardIndex = box->getChildIndex(boardShell);
  // With the wedge at 5 and the board at 2, the board moves to 5. Once it is above, further
  // contacts change nothing.
  if (padIndex > boardIndex) box->setChildIndex(boardShell, padIndex);
}

void WoodPad::destory() {
  if (dragBegin_) removeEventListener(DragEvent::BEGIN, dragBegin_);
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  dragBegin_ = dragEnd_ = 0;
  releaseHinge();
  // The listener is removed before the base teardown, while the body can still be asked for its
  // world.
  if (boardListener_ && _body && _body->world()) removeListeners(boardListener_);
  boardListener_.reset();
  MechanicsBase::destory();
}

std::string WoodPad::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

}  // namespace mech
