/*
 * Turns a drag into a box in three steps: touchBegin places an empty label beside the finger's
 * drawing, touchMove redraws the preview from the press point, and touchEnd makes the body.
 * Preview and body both take their size from extentFor, so the limit on a side is the same in
 * both. The release works the extent out again from the lifted finger and needs nothing kept from
 * the last move.
 */
#include "mech/manager/tool/RectToolManager.h"

#include <cmath>

#include "mech/manager/tool/BaseToolVO.h"
#include "mech/manager/tool/SizeLabel.h"
#include "mech/model/MechConst.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/Ver2Util.h"
#include "mech/body/Box.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

namespace mech {

using platform::phys::Vec2;

std::shared_ptr<RectToolManager> RectToolManager::create() {
  return std::shared_ptr<RectToolManager>(new RectToolManager());
}

RectToolManager::RectToolManager() : label_(SizeLabel::create(600, 35)) {}

Vec2 RectToolManager::extentFor(Vec2 start, Vec2 finger) {
  return Ver2Util::getSideVec(start, finger, MechConst::RECT_MAX_WIDTH);
}

// The label joins the container that holds the finger's shape; when the shape has no parent, the
// label is still updated but not added.
void RectToolManager::touchBegin(const TouchPtr&, const RecordPtr& record) {
  label_->setX(record->v2.x);
  label_->setY(record->v2.y);
  label_->setText("");
  if (auto* parent = record->shape->parent()) parent->addChild(label_);
}

void RectToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  const Vec2 s = record->v2;
  const Vec2 d = extentFor(s, {touch->globalX(), touch->globalY()});
  auto& g = record->graphics();
  g.clear();
  g.beginFill(MechConst::BODY_COLOR, 1);
  // Negative components extend the rectangle up or to the left.
  g.drawRect(std::min(s.x, s.x + d.x), std::min(s.y, s.y + d.y), std::abs(d.x), std::abs(d.y));
  g.endFill();
  label_->setText("(w, h) = " + SizeLabel::mm(std::abs(d.x)) + "mm x " + SizeLabel::mm(std::abs(d.y)) + "mm");
  // Half of the signed extent gives the middle for a drag either way: from x = 100 with d.x = -60
  // the label is centred on 70.
  label_->setX(s.x + d.x / 2 - label_->width() / 2);
  label_->setY(s.y + d.y / 2 - label_->height() / 2);
}

void RectToolManager::touchEnd(const TouchPtr& touch, const RecordPtr& record) {
  const Vec2 s = record->v2;
  const Vec2 d = extentFor(s, {touch->globalX(), touch->globalY()});
  // Sides are cut to whole pixels before the size test, while the centre below uses the uncut
  // extent: a drag of 40.7 px from x = 100 gives a side of 40 centred on 120.35.
  const double w = std::trunc(std::abs(d.x)), h = std::trunc(std::abs(d.y));
  if (w > MechConst::RECT_MIN_WIDTH && h > MechConst::RECT_MIN_WIDTH) {
    auto box = Box::create(0, 0, w, h);
    const Vec2 centre = s + d / 2;
    BodyUtil::addBody(box, centre.x, centre.y, false);
    box->createMaterialSkin();
    box->setCanSelect(true);
  }
  // Runs for a drag too small to make a box as well, so no preview or label stays behind.
  label_->removeFromParent();
  record->graphics().clear();
}

}  // namespace mech
