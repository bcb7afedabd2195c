/*
 * Turns one drag into a gear: a press fixes the centre, moves rebuild the toothed outline from the
 * finger's distance, and the release gives the last outline and the preview's rotation to a new
 * Gear. The outline and the label belong to the tool, not to the touch record, so the release uses
 * what the latest move left there. An empty outline means the drag was too short, and no gear is
 * made.
 */
#include "mech/manager/tool/GearToolManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/joint/JointView.h"
#include "mech/manager/tool/CircleToolVO.h"
#include "mech/util/BodyUtil.h"
#include "mech/body/Gear.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"

namespace mech {

using platform::phys::Vec2;

namespace {

Vec2 polar(double angle, double radius) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

}  // namespace

GearToolManager::Outline GearToolManager::outlineFor(double d) {
  Outline o;
  if (!(d > MIN_DRAG)) return o;
  // A drag of 27 px gives ceil(22 / 5) = 5, so R = 25, with 7 teeth of height 16 and 1 + 4 × 7 =
  // 29 points. The cap stops growth at R = 490 and 100 teeth.
  o.n = std::min(98, int(std::ceil((d - 5) / 5)));
  o.rootRadius = 5.0 * o.n;
  o.teeth = o.n + 2;
  o.toothHeight = o.n <= 6 ? 11 + o.n : 18;
  const double a = 2 * std::numbers::pi / o.teeth;
  const double R = o.rootRadius, top = R + o.toothHeight;
  o.points.reserve(4 * o.teeth + 1);
  o.points.push_back({R, 0});
  for (int i = 0; i < o.teeth; ++i) {
    const double b = i * a;
    // In eighths of the pitch, the flanks run from 1 to 3.2 and from 4.8 to 7, mirrored about the
    // tooth's middle at 4.
    o.points.push_back(polar(b + a / 8, R));
    o.points.push_back(polar(b + 3.2 * a / 8, top));
    o.points.push_back(polar(b + 4.8 * a / 8, top));
    o.points.push_back(polar(b + 7 * a / 8, R));
  }
  return o;
}

std::shared_ptr<GearToolManager> GearToolManager::create() {
  return std::shared_ptr<GearToolManager>(new GearToolManager());
}

GearToolManager::GearToolManager() : label_(platform::display::TextField::create(100, 20)) {
  label_->setFontName("");
  label_->setFontSize(15);
  label_->setColor(0xFFFFFF);
  label_->setTouchable(false);
}

BaseToolManager::RecordPtr GearToolManager::createToolVO(Vec2 point) {
  // The preview stands at the centre, so the outline is drawn in the gear's frame.
  return std::make_shared<CircleToolVO>(point);
}

void GearToolManager::touchBegin(const TouchPtr&, const RecordPtr& record) {
  label_->setX(record->v2.x);
  label_->setY(record->v2.y);
  // The label goes beside the preview, not inside it, so it stays upright when the preview turns.
  if (auto* parent = record->shape->parent()) parent->addChild(label_);
}

void GearToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  const Vec2 finger{touch->globalX(), touch->globalY()};
  auto& g = record->graphics();
  g.clear();
  g.lineStyle(1, LINE_COLOR, 1);
  // Cleared before the length test, so a finger brought back to within 5 px leaves nothing for the
  // release to build.
  outline_.clear();
  label_->setText("");
  Outline o = outlineFor(distance(record->v2, finger));
  if (o.points.empty()) return;
  toothHeight_ = o.toothHeight;
  label_->setText("n = " + std::to_string(o.teeth));
  outline_ = std::move(o.points);
  g.moveTo(outline_.front().x, outline_.front().y);
  for (std::size_t i = 1; i < outline_.size(); ++i) g.lineTo(outline_[i].x, outline_[i].y);
  record->shape->setRotation(std::atan2(finger.y - record->v2.y, finger.x - record->v2.x));
}

void GearToolManager::touchEnd(const TouchPtr&, const RecordPtr& record) {
  std::vector<Vec2> outline = std::move(outline_);
  // A later touch that never moves must not find this outline still here.
  outline_.clear();
  label_->removeFromParent();
  label_->setText("");
  if (outline.size() < 4) return;  // no move beyond 5 px
  // Nudges the last tooth's flank off the closing edge's line.
  outline[outline.size() - 2].x += 0.1;
  if (auto top = topBodyAt(record->v2)) {
    auto* joint = dynamic_cast<JointView*>(BodyUtil::getView(*top).get());
    if (joint && joint->jointViewCanSelect()) return;  // no gear on a weld or a bearing
  }
  auto gear = Gear::create();
  gear->points = std::move(outline);
  BodyUtil::addBody(gear, record->v2.x, record->v2.y, true);
  if (auto body = gear->body()) body->setRotation(record->shape->rotation());
  // The bearing comes after this touch's own undo step, as a step of its own.
  std::weak_ptr<Gear> weak = gear;
  // If the gear is gone when the timer fires, lock() gives null and no bearing is requested.
  auto later = [weak] {
    if (auto g = weak.lock()) g->creatCenterJoint();
  };
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    timers->setTimeout(0, later, gear);
  else
    later();
}

}  // namespace mech
