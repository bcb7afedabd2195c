/*
 * Assembles a glass tube with water, a rising block, a hidden box, a ghost trail and two buttons,
 * and drives it frame by frame. init() builds the parts round the tube's body, welding the water
 * and the box to it and holding the block on a line joint. move() starts a run in slide_, and
 * turn() starts a tween of the body's angle. update() turns the next x from slide_ into a
 * velocity, and holds both motions while the engine is not playing. destory() takes the joints out
 * before the bodies they connect.
 */
#include "mech/apparatus/motionComposition/MotionComposition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/model/MechInteractionGroup.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/MaterialUtil.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/Juggler.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::MOTION_COMPOSITION;
// Must match the rate at which the world is stepped, since update() uses it to turn px per frame
// into px per second.
constexpr double kStepsPerSecond = 60;

// The U-shaped glass wall, open at the top.
const std::vector<phys::Vec2>& outline() {
  // One closed outline: down the right inner face, round the bottom and up the left one, then back
  // along the outer face. The order of the points keeps the channel hollow; its inner faces are
  // about 50 px apart (26.05 to -23.95).
  static const std::vector<phys::Vec2> pts{
      {26.05, -378.4}, {27.05, 420.5},   {25.05, 424.5},   {23.05, 428.5},   {19.05, 433},
      {15.05, 437.5},  {7.55, 440.5},    {0.05, 443.5},    {-6.45, 442},     {-12.95, 440.5},
      {-18.45, 433.5}, {-23.95, 426.5},  {-23.95, -379.4}, {-29.45, -382.3}, {-34.95, -385.4},
      {-36.95, 418.55}, {-35.45, 424.05}, {-33.95, 429.55}, {-30.45, 435.05}, {-26.95, 440.55},
      {-21.95, 445.05}, {-16.95, 449.55}, {-7.95, 451.05},  {1.05, 452.55},   {9.55, 451.55},
      {18.05, 450.55}, {23.05, 445.55},  {28.05, 440.55},  {31.55, 435.55},  {35.05, 430.55},
      {36.05, 415.55}, {38.05, -381.4},  {32.05, -379.9}};
  return pts;
}

}  // namespace

std::shared_ptr<MotionComposition> MotionComposition::create() {
  return std::shared_ptr<MotionComposition>(new MotionComposition());
}

MotionComposition::MotionComposition() {
  phys::Material m;
  m.elasticity = 0;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 2;
  m.rollingFriction = 0;
  _material = m;
  points = outline();
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
}

MotionComposition::~MotionComposition() = default;

std::shared_ptr<phys::Body> MotionComposition::allowSetingBody() const {
  return water_ ? water_->body() : _body;
}

void MotionComposition::init() {
  const bool fresh = !_body;
  // bg_ outlives the body, so a later init() does not add the picture twice. A picture of zero
  // width leaves the default 200 × 920 size.
  if (fresh && !bg_) {
    bg_ = getImage(kAtlas, "bg");
    if (bg_->width() > 0) {
      w_ = bg_->width();
      h_ = bg_->height();
    }
    bg_->setPivotX(bg_->width() / 2);
    bg_->setPivotY(bg_->height() / 2);
    addChild(bg_);
  }
  // The outline is the tube's own: a record's points are not taken.
  points = outline();
  MechanicsBase::init();
  if (!fresh || !_body || _body->shapes().empty()) return;
  _body->setAllowRotation(false);
  _body->setBullet(true);
  group_ = phys::InteractionGroup::create(true, MechInteractionGroup::WALL_GROUP());
  _body->setGroup(group_);
  auto at = [this](double x, double y) { return _body->localPointToWorld({x, y}); };
  auto place = [](display::DisplayObject& part, phys::Vec2 p) {
    part.setX(p.x);
    part.setY(p.y);
  };

  box_ = Box::create(0, 0, 75, 50);
  box_->setAllowSlice(false);
  box_->setAllowSaveData(false);
  box_->setHasSkin(false);
  box_->_material = MaterialUtil::getMaterial(MaterialUtil::AL);
  addBody(box_);
  place(*box_, at(-w_ / 2 + 45, -h_ / 2 + 65));
  box_->setRotation(rotation());
  box_->init();
  if (auto b = box_->body()) {
    b->setBullet(true);
    b->setGroup(group_);
    boxWeld_ = JointUtil::createWeldJoint(_body, b, {-w_ / 2 + 46, -h_ / 2 + 65}, {0, 0});
  }

  water_ = MotionWater::create(getImage(kAtlas, "water"));
  addBody(water_);
  // Placed on the same tube point, (2, 20), that the weld below uses, so the weld has no gap to
  // pull shut.
  place(*water_, at(2, 20));
  water_->setRotation(rotation());
  water_->init();
  water_->setDragBody(_body);
  water_->setDensity(den_);

  block_ = MotionBlock::create(getImage(kAtlas, "wk"));
  addBodyAt(block_, 0);
  place(*block_, water_->body() ? water_->body()->position() : at(2, 20));
  block_->setRotation(rotation());
  block_->init();
  block_->setGroup(group_);

  if (auto wb = water_->body()) waterWeld_ = JointUtil::createWeldJoint(_body, wb, {2, 20}, {0, 0});
  // Unlike the welds, this joint is given world points. Travel of 0 to 790 from 370 above the
  // centre keeps the block between y -370 and 420 in tube units; starting at y 20, it is 390
  // along.
  if (auto bb = block_->body())
    blockLine_ = JointUtil::createLineJoint(_body, bb, at(0, -kAxisTop), bb->position(), {0, kAxisLength}, 0,
                                            kAxisLength);

  shadow_ = MotionShadow::create(getImage(kAtlas, "bg"), getImage(kAtlas, "wk"));
  addBody(shadow_);

  auto& locale = physics::Locale::getInstance();
  auto button = [this](const std::string& label) {
    auto b = ControlsViewUtil::simpleButton(label, 22);
    b->setWidth(90);
    b->setHeight(45);
    addBody(b);
    return b;
  };
  turnBtn_ = button(locale.getProperty("motion_rotate"));
  moveBtn_ = button(locale.getProperty("motion_move"));
  std::weak_ptr<MotionComposition> weak = std::static_pointer_cast<MotionComposition>(shared_from_this());
  turnBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->turn();
  });
  moveBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->move();
  });
  placeButtons();
}

void MotionComposition::placeButtons() {
  // The offsets ignore the tube's rotation, so the buttons stay to its upper left even when it is
  // upside down. A tube at x 500 has them at 354 and 252.
  const double px = _body ? _body->position().x : x(), py = _body ? _body->position().y : y();
  if (turnBtn_) {
    turnBtn_->setX(px - 146);
    turnBtn_->setY(py - 420);
  }
  if (moveBtn_) {
    moveBtn_->setX(px - 248);
    moveBtn_->setY(py - 420);
  }
}

void MotionComposition::move() {
  // press() refuses while a run is on, so the ghosts are cleared just when a new run starts.
  if (slide_.press() && shadow_) shadow_->reset();
}

void MotionComposition::turn() {
  // tween_ doubles as the busy flag: a press during a turn is ignored.
  if (tween_ || !_body) return;
  std::weak_ptr<MotionComposition> weak = std::static_pointer_cast<MotionComposition>(shared_from_this());
  tween_ = display::Tween::forOwner(weak, kTurnSeconds, "linear");
  tween_->animate(
      [weak] {
        auto self = weak.lock();
        return self && self->_body ? self->_body->rotation() : 0.0;
      },
      [weak](double r) {
        if (auto self = weak.lock())
          if (self->_body) self->_body->setRotation(r);
      },
      _body->rotation() + std::numbers::pi);
  tween_->onComplete([weak] {
    if (auto self = weak.lock()) self->tween_.reset();
  });
  display::Juggler::instance().add(tween_);
}

void MotionComposition::snapshot() {
  if (!shadow_ || !_body) return;
  MotionShadow::Pose tube{_body->position().x, _body->position().y, _body->rotation()};
  MotionShadow::Pose block = tube;
  if (block_ && block_->body())
    block = {block_->body()->position().x, block_->body()->position().y, block_->body()->rotation()};
  shadow_->draw(tube, block);
}

void MotionComposition::update() {
  MechanicsBase::update();
  placeButtons();
  if (!_body) return;
  auto& juggler = display::Juggler::instance();
  // Pausing takes the tween out of the juggler but keeps tween_, and slide_ keeps its distance, so
  // both carry on from where they stood when play returns.
  if (!MechEngine::getInstance().play()) {
    if (tween_) juggler.remove(tween_.get());
    _body->setVelocity({0, 0});
    return;
  }
  if (tween_ && !juggler.contains(tween_.get())) juggler.add(tween_);
  if (!slide_.moving()) {
    _body->setVelocity({0, 0});
    return;
  }
  const double x0 = _body->position().x;
  const auto s = slide_.step(x0);
  if (s.snapshot) snapshot();
  // The world's next step carries the tube (and through the joints its
  // parts) to the new x, so that nothing in it is jerked.
  _body->setVelocity({(s.x - x0) * kStepsPerSecond, 0});
}

MotionComposition::Value MotionComposition::getData() {
  auto record = MechanicsBase::getData();
  // The water's own density is read back, since it can change without den_; a value of 0 or less
  // keeps the old one.
  if (water_) den_ = water_->density() > 0 ? water_->density() : den_;
  record["den"] = den_;
  return record;
}

void MotionComposition::setData(const Value& record) {
  const auto& d = record["den"];
  // A value that is not a finite number leaves den_ alone, and 20 would be clamped to 13.6. Before
  // init() there is no water, so the value waits in den_ until init() hands it over.
  if (d.isNumber() && std::isfinite(d.toNumber()))
    den_ = std::clamp(d.toNumber(), MotionWater::kMinDensity, MotionWater::kMaxDensity);
  MechanicsBase::setData(record);
  if (water_) water_->setDensity(den_);
}

void MotionComposition::destory() {
  if (group_) group_->setGroup(nullptr);
  auto& world = MechEngine::getInstance().space();
  for (auto j : {std::static_pointer_cast<phys::Constraint>(boxWeld_),
                 std::static_pointer_cast<phys::Constraint>(waterWeld_),
                 std::static_pointer_cast<phys::Constraint>(blockLine_)})
    if (j && j->world()) world.removeConstraint(j);
  for (auto part : {std::static_pointer_cast<MechanicsBase>(water_), std::static_pointer_cast<MechanicsBase>(block_),
                    std::static_pointer_cast<MechanicsBase>(box_)})
    if (part) {
      removeBody(part);
      part->destory();
    }
  if (shadow_) removeBody(shadow_);
  for (auto b : {turnBtn_, moveBtn_})
    if (b) {
      b->removeEventListeners(display::Event::TRIGGERED);
      removeBody(b);
    }
  // A turn may still be under way, and the juggler must not go on stepping it.
  if (tween_) display::Juggler::instance().remove(tween_.get());
  tween_.reset();
  MechanicsBase::destory();
}

}  // namespace mech
