#include "mech/joint/SpringJointView.h"

#include <algorithm>
#include <cmath>

#include "interfaces/ISensor.h"
#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/event/SliceEvent.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/SpringCoil.h"
#include "mech/joint/SpringJointArt.h"
#include "mech/manager/MechTouchManager.h"
#include "mech/model/MechStr.h"
#include "mech/model/ToolStatusStr.h"
#include "mech/joint/Collision.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/M.h"
#include "physics/PhysicsFacade.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::core::Value;
using platform::phys::Body;
using platform::phys::Vec2;

namespace {

// Where the handles are first put on the bench, before the first frame
// moves them onto the spring's ends.
constexpr Vec2 kLeftHandleStart{300, 300};
constexpr Vec2 kRightHandleStart{600, 300};
// A saved coil count above this is taken as this: a spring across the whole
// stage has about 200 coils, and each coil costs pictures every frame.
constexpr int kMaxCount = 1000;

std::shared_ptr<Body> worldBody() {
  auto& engine = MechEngine::getInstance();
  return engine.initialised() ? engine.space().staticBody() : nullptr;
}

std::optional<double> number(const Value& v) {
  if (!v.isNumber()) return std::nullopt;
  const double d = v.toNumber();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

std::shared_ptr<SpringJointView> SpringJointView::create() {
  return std::shared_ptr<SpringJointView>(new SpringJointView());
}

SpringJointView::SpringJointView() {
  coil_ = platform::display::QuadBatch::create();
  coil_->setTouchable(false);
  addChild(coil_);
  wire_ = SpringJointArt::piece(SpringJointArt::QIAN);
  plate_ = SpringJointArt::piece(SpringJointArt::QIANBAN);
  wireLength_ = SpringJointArt::houHeight();
}

std::string SpringJointView::restoreCommand() const { return MechStr::CREATE_SPRING_JOINT_COMMAND; }

std::shared_ptr<QXSpringJoint> SpringJointView::spring() const {
  return std::dynamic_pointer_cast<QXSpringJoint>(joint);
}

void SpringJointView::init() {
  const bool built = _body != nullptr;
  JointView::init();
  if (built || !_body) return;
  // The view stands on its spring but is never found under a point: the
  // handles are what the tools touch.
  _body->clearShapes();
  if (createJointVO && createJointVO->userData.count)
    count = std::clamp(*createJointVO->userData.count, 0, kMaxCount);

  joint1_ = BaseSensor::create(0, 0, HANDLE_SIDE, HANDLE_SIDE);
  joint2_ = BaseSensor::create(0, 0, HANDLE_SIDE, HANDLE_SIDE);
  const std::pair<std::shared_ptr<BaseSensor>, Vec2> handles[] = {{joint1_, kLeftHandleStart},
                                                                  {joint2_, kRightHandleStart}};
  for (const auto& [handle, at] : handles) {
    handle->setTouchable(false);
    BodyUtil::addBody(handle, at.x, at.y, false);
    if (auto b = handle->body()) {
      // Static: the engine never pairs two static shapes, so a thousand
      // springs' handles stacked on one spot cost nothing while they rest.
      b->setType(platform::phys::BodyType::Static);
      for (auto& s : b->shapes()) {
        s->setSensorEnabled(true);
        s->setFilter(Collision::getSpringHandleFilter());
      }
    }
    listenOn(handle);
  }
  if (auto ends = jointEnds()) {
    if (auto b = joint1_->body()) b->setPosition(ends->body1->localPointToWorld(ends->anchor1));
    if (auto b = joint2_->body()) b->setPosition(ends->body2->localPointToWorld(ends->anchor2));
  }

  std::weak_ptr<SpringJointView> self = std::static_pointer_cast<SpringJointView>(shared_from_this());
  sliceListener_ = addEventListener(SliceEvent::SLICE_JOINT, [self](platform::display::Event&) {
    if (auto view = self.lock()) view->delete_join();
  });
}

void SpringJointView::listenOn(const std::shared_ptr<BaseSensor>& handle) {
  std::weak_ptr<SpringJointView> self = std::static_pointer_cast<SpringJointView>(shared_from_this());
  std::weak_ptr<BaseSensor> weakHandle = handle;
  handle->addEventListener(DragEvent::BEGIN, [self, weakHandle](platform::display::Event& e) {
    auto view = self.lock();
    auto h = weakHandle.lock();
    if (view && h) view->handleBegin(h, e.data().value());
  });
  handle->addEventListener(DragEvent::END, [self](platform::display::Event&) {
    if (auto view = self.lock()) view->handleEnd();
  });
}

void SpringJointView::handleBegin(const std::shared_ptr<BaseSensor>& handle, const Value& data) {
  if (MechTouchManager::getInstance().getCurrentToolStatus() != ToolStatusStr::MOVE) return;
  curSensor_ = handle;
  // The move tool marks its "begin" so: the end is carried by hand, and
  // until it is let go the coil runs between the handles.
  if (data.isObject() && data["restoreBodyType"].isBool() && data["restoreBodyType"].toBool()) moving_ = true;
}

void SpringJointView::handleEnd() {
  if (!curSensor_) return;
  moving_ = false;
  auto self = shared_from_this();  // a re-attachment may delete this view
  if (reattach(true)) reattach(false);
  curSensor_.reset();
}

bool SpringJointView::reattach(bool left) {
  auto s = spring();
  auto handle = left ? joint1_ : joint2_;
  auto world = worldBody();
  if (!s || !handle || !handle->body() || !world) return true;
  const Vec2 at = handle->body()->position();

  std::shared_ptr<Body> found;
  for (const auto& b : MechEngine::getInstance().space().bodiesUnderPoint(at)) {
    if (dynamic_cast<interfaces::ISensor*>(BodyUtil::getView(*b).get())) continue;
    found = b;
    break;
  }
  if (!found) found = world;

  auto other = left ? s->body2() : s->body1();
  if (!other) other = world;
  if (found == other) {
    // Both ends on one body makes no spring: this end goes to the fixed
    // world, and when the other end is there already the spring goes.
    if (found == world) {
      delete_join();
      return false;
    }
    found = world;
  }
  const Vec2 anchor = found == world ? at : BodyUtil::getAnchorFromBody(found, found->worldPointToLocal(at));
  if (left) {
    s->setBody1(found);
    s->anchor1 = anchor;
  } else {
    s->setBody2(found);
    s->anchor2 = anchor;
  }
  return true;
}

void SpringJointView::update() {
  JointView::update();
  auto ends = jointEnds();
  if (!ends || !_body) return;
  Vec2 p1 = ends->body1->localPointToWorld(ends->anchor1);
  Vec2 p2 = ends->body2->localPointToWorld(ends->anchor2);
  auto b1 = joint1_ ? joint1_->body() : nullptr;
  auto b2 = joint2_ ? joint2_->body() : nullptr;
  if (moving_ && b1 && b2) {
    p1 = b1->position();
    p2 = b2->position();
  } else {
    if (b1) b1->setPosition(p1);
    if (b2) b2->setPosition(p2);
  }
  drawSpring(toLocal(p1), toLocal(p2));
  if (joint1_) joint1_->bringToFront();
  if (joint2_) joint2_->bringToFront();
}

Vec2 SpringJointView::toLocal(Vec2 world) const {
  if (!_body) return world;
  return (world - _body->position()).rotated(-_body->rotation());
}

void SpringJointView::drawSpring(Vec2 a, Vec2 b) {
  coil_->reset();
  if (count <= 0) return;
  const double length = distance(a, b);
  const double seg = length / count;
  const double amp = SpringCoil::amplitude(wireLength_, seg);

  a_ = a;
  b_ = b;
  const Vec2 axis = length > 0 ? (b - a) / length : Vec2{1, 0};
  const Vec2 side = Vec2{-axis.y, axis.x} * amp;
  outline_ = {a + side, b + side, b - side, a - side};
  hasOutline_ = true;

  const auto z = SpringCoil::zigzag(a, b, count, amp);
  // The line layer joins the view the first time a line is drawn on it.
  auto ensureLine = [&]() -> platform::display::Graphics& {
    if (!line_) {
      line_ = platform::display::Canvas::create();
      line_->setTouchable(false);
    }
    if (line_->parent() != this) addChild(line_);
    return line_->graphics();
  };
  if (line_) line_->graphics().clear();

  if (seg > OVERSTRETCHED_SEG) {
    auto& line = ensureLine();
    line.lineStyle(LINE_WIDTH, LINE_COLOR, 1);
    line.moveTo(a.x, a.y);
    line.lineTo(b.x, b.y);
    return;
  }
  if (amp <= RED_SHOW_AMP) {
    auto& line = ensureLine();
    // Transparent at RED_SHOW_AMP, opaque at RED_FULL_AMP and below.
    const double alpha = 1 - (amp - RED_FULL_AMP) / (RED_SHOW_AMP - RED_FULL_AMP);
    line.lineStyle(LINE_WIDTH, LINE_COLOR, std::min(1.0, alpha));
    line.moveTo(a.x, a.y);
    for (const Vec2& p : z) line.lineTo(p.x, p.y);
    line.lineTo(b.x, b.y);
  }
  if (amp < PICTURE_MIN_AMP || !wire_ || !plate_) return;
  SpringCoil::addPieces(*coil_, *wire_, *plate_, a, b, z);
}

bool SpringJointView::onCoil(Vec2 local) const {
  if (!hasOutline_) return false;
  std::vector<M::Point> corners;
  for (const Vec2& c : outline_) corners.push_back({c.x, c.y});
  return M::checkPolygonPointArr2({local.x, local.y}, corners);
}

platform::display::DisplayObject* SpringJointView::hitTest(const platform::display::Point& local,
                                                           bool forTouch) {
  // The coil's pictures take no touches; its outline does, so that a double
  // tap on the coil reaches this view's shell and opens the spring's popup.
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (onCoil({local.x, local.y})) return this;
  return JointView::hitTest(local, forTouch);
}

std::shared_ptr<Body> SpringJointView::getDragBody(Vec2 p) {
  const Vec2 local = toLocal(p);
  if (!onCoil(local)) return nullptr;
  auto ends = jointEnds();
  if (!ends) return nullptr;
  return distance(local, a_) < distance(local, b_) ? ends->body1 : ends->body2;
}

std::vector<std::shared_ptr<Body>> SpringJointView::getLeftAndRightBody() const {
  return {joint1_ ? joint1_->body() : nullptr, joint2_ ? joint2_->body() : nullptr};
}

void SpringJointView::delete_join() {
  auto self = shared_from_this();  // the bench may hold the last other reference
  if (sliceListener_) removeEventListener(SliceEvent::SLICE_JOINT, sliceListener_);
  sliceListener_ = 0;
  if (joint1_) joint1_->deleteFromFramework("saveNone");
  if (joint2_) joint2_->deleteFromFramework("saveNone");
  deleteFromFramework("saveNone");
}

void SpringJointView::destory() {
  // The handles live as long as the view, however the view leaves the bench.
  for (const auto& handle : {joint1_, joint2_})
    if (handle && handle->parent()) handle->parent()->removeFromParent();
  curSensor_.reset();
  moving_ = false;
  JointView::destory();
}

Value SpringJointView::getData() {
  Value record = JointView::getData();
  record["count"] = count;
  // Only a shown line is written, so the records of other springs stay as they were.
  if (spring_line) record["spring_line"] = true;
  auto ends = jointEnds();
  auto s = spring();
  if (!ends || !s) return record;
  const Vec2 p1 = ends->body1->localPointToWorld(ends->anchor1);
  const Vec2 p2 = ends->body2->localPointToWorld(ends->anchor2);
  record["anchor1X"] = p1.x;
  record["anchor1Y"] = p1.y;
  record["anchor2X"] = p2.x;
  record["anchor2Y"] = p2.y;
  record["frequency"] = s->frequency;
  record["springLength"] = s->springLength;
  record["damping"] = s->damping;
  return record;
}

void SpringJointView::setData(const Value& record) {
  // The apparatus base restores the view and builds it; the spring is made
  // from the saved world anchors, not from the view's point.
  MechanicsBase::setData(record);
  if (!_body) return;  // a record the base refused
  spring_line = record["spring_line"].isBool() && record["spring_line"].toBool();
  auto b1 = BodyUtil::getBodyFromID(record["body1ID"]);
  auto b2 = BodyUtil::getBodyFromID(record["body2ID"]);
  if (!b1 || !b2) return;  // a body gone: the view stays without a spring
  auto x1 = number(record["anchor1X"]), y1 = number(record["anchor1Y"]);
  auto x2 = number(record["anchor2X"]), y2 = number(record["anchor2Y"]);
  if (!x1 || !y1 || !x2 || !y2) return;
  const Vec2 p1{*x1, *y1}, p2{*x2, *y2};
  if (auto saved = number(record["count"])) count = int(std::clamp(*saved, 0.0, double(kMaxCount)));

  auto self = std::static_pointer_cast<JointView>(shared_from_this());
  auto vo = std::make_shared<CreateJointVO>(self, p2);
  vo->jp = JointProVO(b1, b2, p1, p2);
  physics::PhysicsFacade::getInstance().sendNotification(restoreCommand(), platform::core::Body(vo));
  auto s = spring();
  if (!s) return;
  if (auto f = number(record["frequency"])) s->frequency = *f;
  s->damping = number(record["damping"]).value_or(0);
  if (auto length = number(record["springLength"])) s->springLength = *length;
  if (auto b = joint1_ ? joint1_->body() : nullptr) b->setPosition(p1);
  if (auto b = joint2_ ? joint2_->body() : nullptr) b->setPosition(p2);
}

}  // namespace mech
