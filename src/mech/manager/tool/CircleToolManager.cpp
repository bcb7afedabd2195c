/*
 * Turns a press and drag into a new Circle. The press point in the record is the centre, and
 * radiusFor measures from it to the finger, for the preview in touchMove and again for the body in
 * touchEnd. The label belongs to the tool, so all its touches share one.
 */
#include "mech/manager/tool/CircleToolManager.h"

#include <algorithm>

#include "mech/manager/tool/CircleToolVO.h"
#include "mech/manager/tool/SizeLabel.h"
#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Circle.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<CircleToolManager> CircleToolManager::create() {
  return std::shared_ptr<CircleToolManager>(new CircleToolManager());
}

CircleToolManager::CircleToolManager() : label_(SizeLabel::create(200, 35)) {}

double CircleToolManager::radiusFor(Vec2 start, Vec2 finger) {
  // From (100, 100), a finger at (130, 140) gives 50; one 400 px away gives 270.
  return std::min(MAX_RADIUS, platform::phys::geom::distance(start, finger));
}

BaseToolManager::RecordPtr CircleToolManager::createToolVO(Vec2 point) {
  return std::make_shared<CircleToolVO>(point);
}

void CircleToolManager::touchBegin(const TouchPtr&, const RecordPtr& record) {
  label_->setX(record->v2.x);
  label_->setY(record->v2.y);
  label_->setText("");
  // began() has already put the shape in the container, so the label joins the same parent.
  if (auto* parent = record->shape->parent()) parent->addChild(label_);
}

void CircleToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  const double r = radiusFor(record->v2, {touch->globalX(), touch->globalY()});
  auto& g = record->graphics();
  g.clear();
  g.beginFill(MechConst::BODY_COLOR, 1);
  g.drawCircle(0, 0, r);
  g.endFill();
  label_->setText("r = " + SizeLabel::mm(r) + "mm");
}

void CircleToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  const double r = radiusFor(record->v2, {touch->globalX(), touch->globalY()});
  // The bound is exclusive: a release at exactly 30 px, or a press without a drag, adds no body.
  if (r > MIN_RADIUS) {
    auto circle = Circle::create(0, 0, r);
    BodyUtil::addBody(circle, record->v2.x, record->v2.y, false);
    circle->createMaterialSkin();
    circle->setCanSelect(true);
  }
  label_->removeFromParent();
}

}  // namespace mech
