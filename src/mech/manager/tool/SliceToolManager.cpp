#include "mech/manager/tool/SliceToolManager.h"

#include <algorithm>

#include "interfaces/ISensor.h"
#include "mech/base/MechanicsBase.h"
#include "mech/event/SliceEvent.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/model/ThrusterObj.h"
#include "mech/sensor/ThrusterSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/M.h"
#include "mech/util/Ver2Util.h"
#include "physics/logging/Printer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;
using phys::geom::GeomPoly;

namespace {

// Side A holds what lies on the positive side of the angle from E→S to E→c,
// c being the centre of the piece's bounding box.
bool onSideA(const GeomPoly& piece, Vec2 start, Vec2 end) {
  const auto b = piece.bounds();
  const Vec2 c{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
  const Vec2 u = start - end, v = c - end;
  return M::getAngleP1({u.x, u.y}, {v.x, v.y}) > 0;
}

// The polygons a shape is cut as, in world points.
std::vector<GeomPoly> outlinesOf(const phys::Body& body, const phys::Shape& shape) {
  std::vector<GeomPoly> out;
  if (shape.isCircle()) {
    out.emplace_back(Ver2Util::getWorldVec2ListFromCircle(shape, body.localPointToWorld(shape.offset())));
    return out;
  }
  for (auto& piece : shape.worldPieces()) out.emplace_back(piece);
  return out;
}

double orient(Vec2 a, Vec2 b, Vec2 c) { return phys::geom::cross(b - a, c - a); }

bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Whether the segments p1–p2 and q1–q2 share a point (touching counts).
bool segmentsMeet(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  const double d1 = orient(q1, q2, p1), d2 = orient(q1, q2, p2);
  const double d3 = orient(p1, p2, q1), d4 = orient(p1, p2, q2);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
         (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

}  // namespace

std::shared_ptr<SliceToolManager> SliceToolManager::create() {
  return std::shared_ptr<SliceToolManager>(new SliceToolManager());
}

void SliceToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  auto& g = record->graphics();
  g.clear();
  g.lineStyle(LINE_WIDTH, MechConst::BODY_COLOR, 1);
  g.moveTo(record->v2.x, record->v2.y);
  g.lineTo(touch->globalX(), touch->globalY());
}

void SliceToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  slice(record->v2, Ver2Util::getVer2(*touch));
}

SliceToolManager::Sides SliceToolManager::cutBody(const phys::Body& body, Vec2 start, Vec2 end) {
  Sides sides;
  for (const auto& shape : body.shapes()) {
    for (const GeomPoly& outline : outlinesOf(body, *shape)) {
      auto pieces = outline.cut(start, end, true, true);
      if (pieces.size() == 2) {
        // The two halves of one convex outline lie on opposite sides.
        const bool firstOnA = onSideA(pieces[0], start, end);
        sides.a.push_back(std::move(pieces[firstOnA ? 0 : 1]));
        sides.b.push_back(std::move(pieces[firstOnA ? 1 : 0]));
        continue;
      }
      for (auto& piece : pieces) (onSideA(piece, start, end) ? sides.a : sides.b).push_back(std::move(piece));
    }
  }
  return sides;
}

void SliceToolManager::slice(Vec2 start, Vec2 end) {
  if (!space || phys::geom::distance(start, end) <= MIN_DIS) return;
  const auto box = Ver2Util::getAABBFromVec(start, end);
  const auto found =
      space->bodiesInBox({box.x, box.y, box.x + box.width, box.y + box.height}, /*whollyInside=*/false);
  for (const auto& body : found) {
    if (!space || !body->world() || body->isStatic()) continue;
    auto view = BodyUtil::getView(*body);
    auto item = std::dynamic_pointer_cast<MechanicsBase>(view);
    if (!item || item->body() != body || !item->allowSlice()) continue;
    if (dynamic_cast<interfaces::ISensor*>(view.get())) continue;
    sliceBody(body, item, start, end);
  }
  if (!space) return;
  cutDistanceJoints(start, end);
  sendNotification(MechStr::SAVE_SAPCE_DATA);
}

bool SliceToolManager::sliceBody(const BodyPtr& body, const std::shared_ptr<MechanicsBase>& item, Vec2 start,
                                 Vec2 end) {
  Sides sides = cutBody(*body, start, end);
  if (sides.a.empty() || sides.b.empty()) return false;
  const int index = BodyUtil::getIndex(body);
  auto pieceA = makePiece(*item, sides.a, index);
  auto pieceB = makePiece(*item, sides.b, index);
  std::vector<std::shared_ptr<MechanicsBase>> pieces;
  std::vector<BodyPtr> bodies;
  for (auto& p : {pieceA, pieceB})
    if (p && p->body()) {
      pieces.push_back(p);
      bodies.push_back(p->body());
    }
  moveJoints(body, bodies);
  moveThrusters(*item, pieces);
  // The bench takes the cut body off without a snapshot; its destory takes
  // the joints that stayed on it, and their views, along.
  item->deleteFromFramework("saveNone");
  if (item->body()) {
    // No bench answered: take it off here, so it is never left beside its pieces.
    if (auto* shell = item->parent(); shell && shell->parent())
      shell->removeFromParent(true);
    else
      item->destory();
  }
  return true;
}

std::shared_ptr<MechanicsBase> SliceToolManager::makePiece(const MechanicsBase& from,
                                                           const std::vector<GeomPoly>& outlines, int index) {
  auto piece = MechanicsBase::create();
  piece->_material = from._material;
  piece->setDefineMaterialSkin(from.defineMaterialSkin());
  // The outlines as they stood at the cut: the piece's shapes (one per
  // outline) and its record. At the stage origin, with no turn, world points
  // are the body's own frame, so init() builds the shapes in place and its
  // creation values (mass included) are the piece's own.
  if (outlines.size() == 1)
    piece->geomPoly = outlines.front();
  else
    piece->geomPolys = outlines;
  BodyUtil::addBody(piece, 0, 0, false);
  auto body = piece->body();
  if (!body || !body->world()) {
    physics::Printer::print("SliceToolManager", "piece not built");
    return piece;
  }
  body->setVelocity({});
  body->setAngularVel(0);
  body->align();
  piece->setX(body->position().x);
  piece->setY(body->position().y);
  piece->createMaterialSkin();
  piece->setCanSelect(true);
  if (index >= 0) BodyUtil::setIndex(body, index);
  return piece;
}

void SliceToolManager::moveJoints(const BodyPtr& cut, const std::vector<BodyPtr>& pieces) {
  std::vector<std::shared_ptr<phys::Constraint>> joints;
  for (phys::Constraint* c : cut->constraints())
    if (c->world() == space) joints.push_back(c->shared_from_this());
  for (const auto& joint : joints) {
    auto* pivot = dynamic_cast<phys::PivotJoint*>(joint.get());
    auto* distance = dynamic_cast<phys::DistanceJoint*>(joint.get());
    if (!pivot && !distance) continue;  // springs, bands, lines, pulleys stay and go with the body
    const auto& held = joint->bodies();
    const bool first = held.size() > 0 && held[0] == cut;
    if (!first && !(held.size() > 1 && held[1] == cut)) continue;
    Vec2& anchor =
        pivot ? (first ? pivot->anchor1 : pivot->anchor2) : (first ? distance->anchor1 : distance->anchor2);
    const Vec2 point = cut->localPointToWorld(anchor);
    // The pieces were just made and moved: asked directly, not through the
    // world's index, which learns their places only at the next step.
    BodyPtr target;
    for (const auto& b : pieces)
      if (b->contains(point)) {
        target = b;
        break;
      }
    if (!target) continue;  // on neither piece: it goes with the cut body
    if (auto* weld = dynamic_cast<phys::WeldJoint*>(joint.get())) {
      // The piece stands unturned where the cut body was turned: the held
      // relative turn (rotation2 − rotation1) changes by the difference.
      const double turn = cut->rotation() - target->rotation();
      weld->phase += first ? turn : -turn;
    }
    anchor = target->worldPointToLocal(point);
    if (pivot)
      first ? pivot->setBody1(target) : pivot->setBody2(target);
    else
      first ? distance->setBody1(target) : distance->setBody2(target);
  }
}

void SliceToolManager::moveThrusters(const MechanicsBase& cut,
                                     const std::vector<std::shared_ptr<MechanicsBase>>& pieces) {
  const auto& list = cut.getThruster();
  if (!list) return;
  for (const auto& t : std::vector<std::shared_ptr<IThrusterObj>>(*list)) {
    auto old = std::dynamic_pointer_cast<ThrusterObj>(t);
    if (!old) continue;
    const Vec2 point = old->thrusterPosition();
    std::shared_ptr<MechanicsBase> target;
    for (const auto& p : pieces)
      if (p->body()->contains(point)) {
        target = p;
        break;
      }
    if (!target) continue;  // on neither piece: dropped with the cut body
    auto body = target->body();
    const auto sensor = old->thrusterBody();
    const double angle = sensor ? sensor->rotation() : (old->view() ? old->view()->rotation() : 0);
    // The marker keeps its world angle: a following thruster holds it
    // relative to the piece's turn, which starts at 0.
    const double offset = old->follow() ? body->rotation() - angle : -angle;
    auto made =
        ThrusterObj::create(body, body->worldPointToLocal(point), old->follow(), old->forceValue, offset);
    if (!made) continue;
    if (made->view()) made->view()->setRotation(angle);
    target->addThruster(made);
  }
}

void SliceToolManager::cutDistanceJoints(Vec2 start, Vec2 end) {
  for (const auto& joint : std::vector<std::shared_ptr<phys::Constraint>>(space->constraints())) {
    auto* distance = dynamic_cast<phys::DistanceJoint*>(joint.get());
    if (!distance || joint->world() != space) continue;
    const auto& held = joint->bodies();
    if (held.size() < 2 || !held[0] || !held[1]) continue;
    const Vec2 a1 = held[0]->localPointToWorld(distance->anchor1);
    const Vec2 a2 = held[1]->localPointToWorld(distance->anchor2);
    if (!segmentsMeet(a1, a2, start, end)) continue;
    auto view = joint->userData().viewAs<platform::display::DisplayObject>();
    if (!view) continue;  // joints inside apparatus have no view and stay
    SliceEvent event(SliceEvent::SLICE_JOINT);
    view->dispatchEvent(event);
    if (space) space->removeConstraint(joint);
  }
}

}  // namespace mech
