/*
 * Takes the paper tape through its states: show() resets and hangs it, dadian() frees it from the
 * weld, watchRun() ends the run, and breakLineJ() followed by dragEnded() tears it off and reports
 * its dots. Three joints carry this: weld_ holds the tape to the timer, line_ guides it down, and
 * hockWeld_ keeps the hook at its lower end. The flags isDa, finish and lineJointBreak record the
 * progress. A torn tape stays out of the world until show() is called again.
 */
#include "mech/apparatus/tickerTimer/VNeiPaper.h"

#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/util/SensorShapes.h"
#include "mech/apparatus/tickerTimer/VTickerTimer.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "mech/apparatus/tickerTimer/VpaperHock.h"
#include "physics/manager/RManager.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;

std::shared_ptr<VNeiPaper> VNeiPaper::create(const std::shared_ptr<VTickerTimer>& root) {
  auto tape = std::shared_ptr<VNeiPaper>(new VNeiPaper());
  tape->thisRoot = root;
  return tape;
}

VNeiPaper::VNeiPaper() : Box(0, 0, kWidth, lineJointLen) {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 0.3;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
  setAllowRotation(false);
  setAllowSaveData(false);
  setHasSkin(false);
  paper_ = physics::RManager::getInstance().getImage(VTickerTimer::kAtlas, "paper");
  paper_->setWidth(kWidth);
  paper_->setHeight(lineJointLen);
  paper_->setX(-kWidth / 2);
  paper_->setY(-kHalf);
  addChild(paper_);
  batch_ = display::Sprite::create();
  batch_->setTouchable(false);
  addChild(batch_);
  setVisible(false);
}

VNeiPaper::~VNeiPaper() = default;

std::string VNeiPaper::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

bool VNeiPaper::sensorEnabled() const { return SensorShapes::enabled(_body); }

void VNeiPaper::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

void VNeiPaper::init() {
  // init() may run again on a tape that already has a body; hook, weld and listeners are made only
  // the first time, or they would double.
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  _body->setGroup(MechInteractionGroup::WALL_GROUP());
  setSensorEnabled(true);
  hock_ = VpaperHock::create();
  hock_->setX(x());
  hock_->setY(y() + kHalf);
  addBody(hock_);
  hock_->init();
  hock_->bindParent = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  weldHook();
  std::weak_ptr<VNeiPaper> weak = std::static_pointer_cast<VNeiPaper>(shared_from_this());
  dragBegin_ = addEventListener(DragEvent::BEGIN, [weak](display::Event&) {
    auto self = weak.lock();
    if (!self || !self->_body) return;
    auto hand = std::dynamic_pointer_cast<phys::PivotJoint>(MechConst::handJoint());
    self->dragBegan(hand ? hand->anchor1 : self->_body->position());
  });
  dragEnd_ = addEventListener(DragEvent::END, [weak](display::Event&) {
    if (auto self = weak.lock()) self->dragEnded();
  });
}

bool VNeiPaper::loaded() const { return hock_ && hock_->holds(); }

void VNeiPaper::weldHook() {
  if (!hock_ || !hock_->body() || !_body) return;
  // The hook is put on the tape's lower end, at rest and upright, before the weld is made, so the
  // joint starts with no gap to pull shut.
  hock_->body()->setPosition(_body->localPointToWorld({0, kHalf}));
  hock_->body()->setVelocity({0, 0});
  hock_->body()->setRotation(0);
  hockWeld_ = JointUtil::createWeldJoint(_body, hock_->body(), {0, kHalf}, {0, 0});
}

void VNeiPaper::createJoint(Vec2 point) {
  auto root = thisRoot.lock();
  if (!root || !root->body() || !_body) return;
  weld_ = JointUtil::createWeldJoint(root->body(), _body, root->body()->worldPointToLocal(point),
                                     _body->worldPointToLocal(point));
}

void VNeiPaper::weldHere() {
  auto root = thisRoot.lock();
  if (!weld_ || !root || !root->body() || !_body) return;
  weld_->anchor1 = root->body()->worldPointToLocal(_body->position());
  weld_->anchor2 = {0, 0};
  if (!weld_->world() && _body->world()) _body->world()->addConstraint(weld_);
}

void VNeiPaper::removeGuide() {
  if (line_ && line_->world()) line_->world()->removeConstraint(line_);
  line_.reset();
}

void VNeiPaper::show(double y, Vec2 disc) {
  auto root = thisRoot.lock();
  if (!root || !root->body() || !_body) return;
  centerVec2 = disc;
  setVisible(true);
  if (!_body->world()) root->body()->world()->addBody(_body);
  // The weld is off while the tape is moved and comes on again only after weldHere() has set its
  // new anchors; left active, it would pull the tape back to the old place.
  if (weld_) weld_->active = false;
  _body->setPosition({disc.x, y});
  _body->setVelocity({0, 0});
  setX(disc.x);
  setY(y);
  if (weld_) {
    weldHere();
    weld_->active = true;
  }
  removeGuide();
  // The guide lets the tape's centre run from 375 above the disc to 375 below it. For a disc at y
  // = 275 that is -100 to 650, the lower end being where watchRun() ends the run.
  line_ = JointUtil::createLineJoint(root->body(), _body, {disc.x, disc.y - kHalf}, {disc.x, y}, {0, 1}, 0,
                                     lineJointLen);
  lineJointBreak = false;
  finish = false;
  batch_->removeChildren();
  dot_vec_.clear();
  if (hock_) {
    if (!hock_->body()->world()) _body->world()->addBody(hock_->body());
    // Closing first drops an old load and the hook's old weld, so weldHook() adds a single new
    // one; opening then lets the hook take loads again.
    hock_->openHock(false);
    hock_->openHock(true);
    weldHook();
  }
}

void VNeiPaper::dadian() {
  finish = false;
  if (!loaded()) return;
  isDa = true;
  if (weld_) weld_->active = false;
}

void VNeiPaper::addDot(Vec2 point) {
  if (finish || !_body || !(loaded() || drag_)) return;
  addDotAtLocal(_body->worldPointToLocal(point));
}

void VNeiPaper::addDotAtLocal(Vec2 local) {
  if (!dotTexture_) dotTexture_ = physics::RManager::getInstance().getTexture(VTickerTimer::kAtlas, "dian");
  auto dot = display::Image::create(dotTexture_);
  dot->setWidth(4);
  dot->setHeight(4);
  dot->setX(local.x - 2);
  dot->setY(local.y);
  batch_->addChild(dot);
  // Held with the axes swapped, (along, across): a stamp at tape point (0, -120) is kept as {-120,
  // 0}. Readers of dot_vec() have to swap back to get tape coordinates.
  dot_vec_.push_back({local.y, local.x});
}

void VNeiPaper::update() {
  Box::update();
  if (!_body || !visible() || lineJointBreak) return;
  watchRun();
  const double below = _body->position().y - centerVec2.y;
  if (!drag_) return;
  if (watch_)
    if (auto hand = std::dynamic_pointer_cast<phys::PivotJoint>(MechConst::handJoint())) fingerAt(hand->anchor1);
  if (!lineJointBreak && below >= kHalf) {
    breakLineJ();
    finish = true;
  }
}

void VNeiPaper::watchRun() {
  if (!_body || !working || !isDa || finish || !loaded()) return;
  if (_body->position().y - centerVec2.y < kHalf) return;
  removeGuide();
  finish = true;
}

void VNeiPaper::breakLineJ() {
  lineJointBreak = true;
  removeGuide();
  // Closing the hook also removes every joint on its body while that is in the world, hockWeld_
  // included, so only the pointer is left to drop.
  if (hock_) hock_->openHock(false);
  hockWeld_.reset();
  watch_ = false;
}

void VNeiPaper::dragBegan(Vec2 finger) {
  if (!visible()) return;
  if (weld_) weld_->active = false;
  drag_ = finger;
  watch_ = false;
  // After a finished run a touch alone counts as the tear, with no sideways pull needed; the
  // release then finds lineJointBreak set and sends the dots.
  if (finish) {
    finish = false;
    breakLineJ();
  }
  // With the timer switched on, watch_ stays false, so a sideways pull does not tear the tape.
  if (working) return;
  watch_ = !lineJointBreak;
}

void VNeiPaper::fingerAt(Vec2 finger) {
  if (!watch_ || !drag_) return;
  // The first limit passed decides, the lengthwise one winning a tie: a finger moved by (60, 10)
  // tears the tape, while (60, 35) only slides it and ends the watch for this drag.
  if (std::abs(finger.y - drag_->y) > kLengthwise) {
    watch_ = false;
  } else if (std::abs(finger.x - drag_->x) > kSideways) {
    breakLineJ();
    finish = true;
  }
}

void VNeiPaper::dragEnded() {
  if (!drag_) return;
  drag_.reset();
  watch_ = false;
  if (lineJointBreak) {
    // Torn off: the hidden strip leaves the world until it is shown again.
    setVisible(false);
    if (weld_ && weld_->world()) weld_->world()->removeConstraint(weld_);
    if (_body && _body->world()) _body->world()->removeBody(_body);
    if (hock_ && hock_->body() && hock_->body()->world()) hock_->body()->world()->removeBody(hock_->body());
    platform::core::Value dots = platform::core::Value::array();
    for (auto& p : dot_vec_) {
      platform::core::Value dot = platform::core::Value::object();
      dot["x"] = p.x;
      dot["y"] = p.y;
      dots.push(dot);
    }
    isDa = false;
    TickerTimerEvent e(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, false, dots);
    dispatchEvent(e);
    return;
  }
  weldHere();
  // The weld holds the tape at its new place unless a loaded run has been started, which must go
  // on falling after the finger lets go.
  if (weld_) weld_->active = !(isDa && loaded());
}

void VNeiPaper::destory() {
  if (dragBegin_) removeEventListener(DragEvent::BEGIN, dragBegin_);
  if (dragEnd_) removeEventListener(DragEvent::END, dragEnd_);
  dragBegin_ = dragEnd_ = 0;
  drag_.reset();
  removeGuide();
  if (hock_ && hock_->parent() && hock_->parent() == parent()) removeBody(hock_);
  Box::destory();
}

}  // namespace mech
