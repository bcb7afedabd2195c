/*
 * Runs a pendulum whose string can catch on the peg of a movable bar. The ball hangs from the
 * frame's body by one distance joint, and setString() changes that joint's anchor and length when
 * the string meets or leaves the peg. Each frame update() counts swings, keeps the bar clear of
 * string and ball, decides on wrapping through wrapped_ and suppressed_, and draws the string. The
 * ball's events start a run, and stop() or a changed field hangs the ball at rest again. Positions
 * handed to PegString are in frame units, those of bodies in world units.
 */
#include "mech/apparatus/pegPendulum/EnergyAndPotential.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/DragUtil.h"
#include "mech/oscillator/PendulumControls.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::ENERGY_AND_POTENTIAL;
constexpr const char* kFont = "微软雅黑";
constexpr double kFrameW = 500, kFrameH = 350;
constexpr std::uint32_t kStringColour = PendulumControls::kStringColour;
constexpr double kLineStrip = 60;

}  // namespace

std::shared_ptr<EnergyAndPotential> EnergyAndPotential::create() {
  return std::shared_ptr<EnergyAndPotential>(new EnergyAndPotential());
}

EnergyAndPotential::EnergyAndPotential() : Box(0, 0, kFrameW, kFrameH) {
  phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 1;
  m.rollingFriction = 0;
  _material = m;
  _dragRect = display::Rectangle{-240, -220, 500, 690};
  setHasSkin(false);
  setAllowRotation(false);
  setAllowSlice(false);
}

EnergyAndPotential::~EnergyAndPotential() = default;

// A fixed point, 86 above the middle of the height: a height of 800 gives y = 314.
std::optional<Point> EnergyAndPotential::footholdGlobalPoint() const {
  return Point{683, physics::AppStr::H() / 2.0 - 86};
}

// Reads the field each time, so an edit counts at the next call; until buildControls() has made
// the field, 300 stands in for its text.
double EnergyAndPotential::stringLength() const {
  return PegString::length(lengthInput_ ? PendulumControls::wholeNumber(lengthInput_->text()) : 300);
}

// The body's position wins over the view's as soon as there is a body.
Point EnergyAndPotential::framePosition() const {
  if (_body) return {_body->position().x, _body->position().y};
  return {x(), y()};
}

// The frame is not allowed to rotate, so subtracting its position is enough to change units.
Point EnergyAndPotential::toFrame(const Point& global) const {
  const Point f = framePosition();
  return {global.x - f.x, global.y - f.y};
}

Point EnergyAndPotential::pegPoint() const { return bar_ ? toFrame(bar_->pegPoint()) : Point{kBarX, kBarY}; }

void EnergyAndPotential::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  // The whole frame is a drag area that collides with nothing.
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  _body->setAllowRotation(false);
  // The controls come first because stringLength(), used to place the ball, and applyMass() read
  // their fields.
  buildControls();

  ball_ = PhaseBall::create(getImage(kAtlas, "ball"));
  addBody(ball_);
  ball_->setX(x());
  ball_->setY(y() + stringLength());
  ball_->init();
  if (auto b = ball_->body()) b->setAllowRotation(false);
  applyMass();

  dot_ = PhaseDot::create();
  dot_->setX(x());
  dot_->setY(y() + stringLength());
  dot_->init();

  bar_ = EnergyDangban::create();
  addBody(bar_);
  bar_->setX(x() + kBarX);
  bar_->setY(y() + kBarY);
  bar_->init();
  bar_->setPositionX(x() + kBarX);
  bar_->setPositionY(y() + kBarY);

  buildReferenceLine();
  // The listeners attach to the ball, the bar and the fields, so all of these must exist by now.
  // The string is tied last, since setString() needs the ball's body.
  hookListeners();
  base_ = PegString::kBase;
  setString(base_);
  hangBall();
}

void EnergyAndPotential::buildControls() {
  // Added before the other controls, so the string is drawn beneath them, and closed to touches so
  // that it does not block them.
  string_ = display::Canvas::create();
  string_->setTouchable(false);
  addChild(string_);
  auto& locale = physics::Locale::getInstance();
  lengthLabel_ = PendulumControls::caption(locale.getProperty("pendulum_length"), -240, -200, 180, 60, kFont, 30, 0);
  massLabel_ = PendulumControls::caption(locale.getProperty("pendulum_mass"), -240, -140, 180, 60, kFont, 30, 0);
  countLabel_ = PendulumControls::caption(locale.formatted("pegpendulum_count", {"0"}), -240, -60, 300, 40, kFont,
                                          25, 3);
  countLabel_->setHAlign("left");
  timeLabel_ = PendulumControls::caption("00:00", -45, -60, 300, 40, kFont, 25, 3);
  timeLabel_->setHAlign("right");
  const auto bg = getTexture(kAtlas, "inputBg");
  lengthInput_ = PendulumControls::field("300", -45, -200, bg, kFont);
  massInput_ = PendulumControls::field("10", -45, -140, bg, kFont);
  stopButton_ = PendulumControls::button(locale.getProperty("pendulum_stop"), 135, -180);
  for (const auto& c : {std::static_pointer_cast<display::DisplayObject>(lengthLabel_),
                        std::static_pointer_cast<display::DisplayObject>(massLabel_),
                        std::static_pointer_cast<display::DisplayObject>(countLabel_),
                        std::static_pointer_cast<display::DisplayObject>(timeLabel_),
                        std::static_pointer_cast<display::DisplayObject>(lengthInput_),
                        std::static_pointer_cast<display::DisplayObject>(massInput_),
                        std::static_pointer_cast<display::DisplayObject>(stopButton_)})
    addChild(c);
  ding_ = PendulumControls::centred(getImage(kAtlas, "ding"));
  if (ding_) addChild(ding_);
  showCount();
}

void EnergyAndPotential::buildReferenceLine() {
  refLine_ = display::Sprite::create();
  // The invisible strip takes the touches; the dashes are drawn over it.
  auto strip = getRectImage(kLineLength, kLineStrip, 0xFFFFFF, 0);
  // Centres the 60-unit strip on the line, from -30 to 30, so a finger need not hit the thin
  // dashes.
  strip->setY(-kLineStrip / 2);
  refLine_->addChild(strip);
  auto dashes = display::Canvas::create();
  dashes->setTouchable(false);
  auto& g = dashes->graphics();
  g.lineStyle(2, 0xFFFFFF, 1);
  // Dashes of 5 with gaps of 5; the last one is cut at the line's end, so a length of 103 would
  // finish with a dash from 100 to 103.
  for (double x = 0; x < kLineLength; x += 10) {
    g.moveTo(x, 0);
    g.lineTo(std::min(x + 5, kLineLength), 0);
  }
  refLine_->addChild(dashes);
  refLine_->setX(kLineX);
  refLine_->setY(kLineY);
  addChild(refLine_);
  DragUtil::addDrag(refLine_, nullptr, nullptr, DragUtil::kVertical);
}

// Does nothing until both the ball's body and the mass field exist.
void EnergyAndPotential::applyMass() {
  if (!ball_ || !ball_->body() || !massInput_) return;
  mass_ = PendulumControls::fieldMass(*massInput_, mass_);
  ball_->body()->setMass(mass_);
}

void EnergyAndPotential::showCount() {
  countLabel_->setText(physics::Locale::getInstance().formatted("pegpendulum_count", {std::to_string(count())}));
}

void EnergyAndPotential::hookListeners() {
  // The callbacks hold the apparatus weakly, because it owns the ball, bar and controls that store
  // them; a strong pointer would close a cycle and keep it alive.
  std::weak_ptr<EnergyAndPotential> weak = std::static_pointer_cast<EnergyAndPotential>(shared_from_this());
  auto on = [weak](auto f) { return PendulumControls::listener(weak, f); };
  // A pull clears the last result and blocks dragging of the frame until a click on the ball or
  // stop() allows it again.
  ball_->addEventListener(PhasePositionEvent::BALL_DRAG_BEGIN, on([](EnergyAndPotential& s, display::Event&) {
                            s.pulled_ = true;
                            s.steps_ = -1;
                            s.showCount();
                            s.timeLabel_->setText(PegString::clock(0));
                            s.setAllowDrag(false);
                          }));
  // The dot is moved to the ball's release point before the run begins, and the clock counts from
  // this moment.
  ball_->addEventListener(PhasePositionEvent::BALL_START, on([](EnergyAndPotential& s, display::Event&) {
                            s.pulled_ = false;
                            if (auto d = s.dot_->body()) d->setPosition(s.ball_->body()->position());
                            s.running_ = true;
                            s.startTime_ = MechEngine::getInstance().getTimer();
                            s.startRun();
                          }));
  ball_->addEventListener(PhasePositionEvent::BALL_CLICK,
                          on([](EnergyAndPotential& s, display::Event&) { s.setAllowDrag(true); }));
  // The joint is looked up at the time of the touch, since setString() makes it only after the
  // listeners are hooked up.
  PendulumControls::stiffWhileTouched(ball_, [weak] {
    auto self = weak.lock();
    return self ? self->joint_ : nullptr;
  });
  // The bar has to be dynamic for the weld to carry it, as a constraint cannot move a kinematic
  // body. A weld that is already there is kept, so a repeated begin adds no second one.
  addEventListener(DragEvent::BEGIN, on([](EnergyAndPotential& s, display::Event&) {
                     if (!s.bar_ || !s.bar_->body() || s.frameWeld_) return;
                     // The bar travels with the frame, welded at the frame's centre.
                     auto bar = s.bar_->body();
                     const auto f = s._body->position();
                     bar->setType(phys::BodyType::Dynamic);
                     s.frameWeld_ = JointUtil::createWeldJoint(s._body, bar, {0, 0}, bar->worldPointToLocal(f));
                   }));
  // Undoes the begin step: the weld leaves the world, then the bar is kinematic again and is
  // frozen so that speed from the drag does not carry it on.
  addEventListener(DragEvent::END, on([](EnergyAndPotential& s, display::Event&) {
                     if (s.frameWeld_) {
                       if (s.frameWeld_->world()) s.frameWeld_->world()->removeConstraint(s.frameWeld_);
                       s.frameWeld_.reset();
                     }
                     if (s.bar_ && s.bar_->body()) {
                       s.bar_->body()->setType(phys::BodyType::Kinematic);
                       BodyUtil::frezzBody(s.bar_->body());
                     }
                   }));
  bar_->startDragFunc = [weak] {
    if (auto s = weak.lock()) s->onBarDragBegin();
  };
  bar_->endDragFunc = [weak] {
    if (auto s = weak.lock()) s->onBarDragEnd();
  };
  lengthInput_->addEventListener(ui::TextInput::FOCUS_OUT,
                                 on([](EnergyAndPotential& s, display::Event&) { s.lengthFocusOut(); }));
  massInput_->addEventListener(ui::TextInput::FOCUS_OUT,
                               on([](EnergyAndPotential& s, display::Event&) { s.massFocusOut(); }));
  stopButton_->addEventListener(display::Event::TRIGGERED,
                                on([](EnergyAndPotential& s, display::Event&) { s.stop(); }));
}

void EnergyAndPotential::startRun() {
  steps_ = 0;
  showCount();
  const Point at = toFrame({ball_->body()->position().x, ball_->body()->position().y});
  // A ball released exactly under the centre counts as released on the right.
  releaseSide_ = at.x < 0 ? -1 : 1;
  homeward_ = false;
  // Taking the current step as done makes countReturns() wait for the next world step before it
  // looks at the velocity.
  lastStep_ = MechEngine::getInstance().stepCount();
}

// A full oscillation ends where the ball turns back on its release side:
// released at rest, it turns there after every whole period, wrapped or
// not, so the count steps within one world step of n periods and the time
// shown then, divided by the count, is the period.
void EnergyAndPotential::countReturns() {
  const double step = MechEngine::getInstance().stepCount();
  // Several frames may fall within one world step; the ball's state is judged once per step.
  if (!running_ || step == lastStep_) return;
  lastStep_ = step;
  const auto& b = *ball_->body();
  const double out = releaseSide_ * b.velocity().x;  // > 0: heading out to the release side
  const bool onReleaseSide = releaseSide_ * (b.position().x - framePosition().x) > 0;
  // Released on the right, the ball first moves left (out < 0), then comes back (out > 0, which
  // sets homeward_). At the first step where out is 0 or less with the ball still right of the
  // centre, the count goes up by one. Such a turn left of the centre does not count.
  if (homeward_ && out <= 0 && onReleaseSide) {
    ++steps_;
    showCount();
  }
  homeward_ = out > 0;
}

// base is the tie point in frame units, either the usual one or the peg. wrapped_ goes into the
// joint's setting, so callers must update it before the call. Without a valid setting the old
// string stays as it is.
void EnergyAndPotential::setString(const Point& base) {
  const auto setting = PegString::joint(stringLength(), wrapped_, base);
  if (!setting) return;
  base_ = base;
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody || !_body) return;
  if (!joint_) {
    const Point f = framePosition();
    // Creation takes world points, hence the frame's position added here; anchor1 below is local
    // to the frame's body. The joint is made once and afterwards changed in place.
    joint_ = JointUtil::createDistanceJoint(_body, ballBody, {f.x + setting->anchor.x, f.y + setting->anchor.y},
                                            ballBody->position(), 0, setting->max);
    if (!joint_) return;
    joint_->setIgnore(true);
    joint_->damping = 0;
    joint_->frequency = kStringFrequency;
  }
  joint_->anchor1 = {setting->anchor.x, setting->anchor.y};
  joint_->jointMax = setting->max;
  // A string shorter than the ball's radius is held taut (a rod): slack, the
  // ball could fall through its tie point, where a string has no direction.
  joint_->jointMin = setting->max < PhaseBall::kRadius ? setting->max : 0;
  // If the string meets or leaves the peg in the middle of a pull, the changed string stays stiff.
  joint_->stiff = pulled_;
}

// Puts the ball straight below the frame's centre and ties it to the current base_. It leaves the
// ball's speed alone, so stop() clears that first.
void EnergyAndPotential::hangBall() {
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody || !_body) return;
  const Point f = framePosition();
  ballBody->setRotation(0);
  ballBody->setPosition({f.x, f.y + stringLength()});
  setString(base_);
  // A string shorter than the 16 units between the frame's centre and the
  // tie point would start the ball above it, or farther from it than the
  // string is long, and fling it: the ball then hangs taut below the tie point.
  if (joint_) {
    const Point a{f.x + joint_->anchor1.x, f.y + joint_->anchor1.y};
    const auto c = ballBody->position();
    // For a string of 10 units and a tie point 16 below the centre, the ball would be 6 units
    // above its tie point, and the first test catches it.
    if (c.y < a.y || std::hypot(c.x - a.x, c.y - a.y) > joint_->jointMax)
      ballBody->setPosition({a.x, a.y + joint_->jointMax});
  }
}

// The bar is saved relative to the frame, so it keeps its place in the apparatus wherever the
// frame is restored. Before init() has built the parts, only the base record is given.
EnergyAndPotential::Value EnergyAndPotential::getData() {
  Value r = Box::getData();
  if (!lengthInput_ || !bar_ || !bar_->body()) return r;
  r["bl"] = PendulumControls::wholeNumber(lengthInput_->text());
  r["mass"] = mass_;
  const Point f = framePosition();
  r["barX"] = bar_->body()->position().x - f.x;
  r["barY"] = bar_->body()->position().y - f.y;
  r["lineY"] = refLine_ ? refLine_->y() : kLineY;
  return r;
}

void EnergyAndPotential::setData(const Value& record) {
  Box::setData(record);
  if (!lengthInput_ || !bar_ || !bar_->body()) return;
  using C = PendulumControls;
  if (const auto m = C::recordNumber(record, "mass", 1, 999)) {
    // The text has to be set before applyMass(), which reads the mass back from the field.
    massInput_->setText(std::to_string(int(std::lround(*m))));
    applyMass();
  }
  // Read only after the base has taken its part of the record, because the bar is placed relative
  // to the frame.
  const Point f = framePosition();
  const auto bx = C::recordNumber(record, "barX", -1000, 1000), by = C::recordNumber(record, "barY", -300, 2000);
  if (bx) bar_->setPositionX(f.x + *bx);
  if (by) bar_->setPositionY(f.y + *by);
  if (const auto ly = C::recordNumber(record, "lineY", -600, 2000); ly && refLine_) refLine_->setY(*ly);
  // The length comes last, and hangBall() then hangs the ball by the restored value; without one
  // the ball is left where it is.
  if (const auto cm = C::recordNumber(record, "bl", 0, 999)) {
    lengthInput_->setText(std::to_string(int(std::lround(*cm))));
    hangBall();
  }
}

void EnergyAndPotential::stop() {
  // The string must leave the peg before the ball is hung, or hangBall() would tie it to the peg
  // again through base_.
  if (wrapped_) {
    wrapped_ = false;
    suppressed_ = false;
    setString(PegString::kBase);
  }
  running_ = false;
  setAllowDrag(true);
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody) return;
  ballBody->setVelocity({0, 0});
  ballBody->setAngularVel(0);
  // The ball is held at status 0 while it is moved and gets 1 | 2 back once it hangs in place.
  BodyUtil::setBodyStatus(ballBody, 0);
  hangBall();
  BodyUtil::setBodyStatus(ballBody, 1 | 2);
  // The ball turns only by our hand (it faces its base point every frame).
  ballBody->setAllowRotation(false);
  ball_->reset();
  if (bar_) bar_->setAllowDrag(true);
}

void EnergyAndPotential::lengthFocusOut() {
  // Frame dragging is blocked from the start of a pull, so a blocked frame here means a pull or
  // run to end first. Otherwise the ball is simply hung at the new length.
  if (!allowDrag()) {
    stop();
    return;
  }
  hangBall();
}

void EnergyAndPotential::massFocusOut() {
  // The ball is brought to rest before its mass changes, so no swing goes on with a new mass.
  stop();
  applyMass();
}

// Shifts the body directly, without giving it speed; peg points read earlier are out of date
// afterwards.
void EnergyAndPotential::moveBarBy(double dx, double dy) {
  auto b = bar_ ? bar_->body() : nullptr;
  if (!b) return;
  const auto p = b->position();
  b->setPosition({p.x + dx, p.y + dy});
}

void EnergyAndPotential::onBarDragBegin() { barDragged_ = true; }

void EnergyAndPotential::onBarDragEnd() {
  barDragged_ = false;
  auto b = bar_ ? bar_->body() : nullptr;
  if (!b) return;
  const Point peg = pegPoint();
  // Where the finger had put the bar at the start of the last frame.
  const double fingerPegX = peg.x + (barX0_ - b->position().x);
  moveBarBy(PegString::droppedPegX(lastPegOffset_, fingerPegX) - peg.x, 0);
  b->setVelocity({0, 0});
  const double deepest = PegString::deepestBar(PendulumControls::wholeNumber(lengthInput_->text()));
  const double depth = b->position().y - framePosition().y;
  // y grows downwards, so a bar 400 deep with a limit of 350 is moved by -50, back up to the
  // limit.
  if (depth > deepest) moveBarBy(0, deepest - depth);
}

void EnergyAndPotential::update() {
  Box::update();
  if (!_body || !ball_ || !ball_->body() || !bar_ || !bar_->body()) return;
  // Scales both components by the same factor, so a ball at twice the limit keeps its direction at
  // half its speed.
  if (const auto v = ball_->body()->velocity(); std::hypot(v.x, v.y) > kMaxBallSpeed)
    ball_->body()->setVelocity(v * (kMaxBallSpeed / std::hypot(v.x, v.y)));
  countReturns();
  if (running_) timeLabel_->setText(PegString::clock(MechEngine::getInstance().getTimer() - startTime_));
  // Noted before the bar is pushed below, since onBarDragEnd() needs the place the finger gave it.
  barX0_ = bar_->body()->position().x;
  if (barDragged_) {
    const Point peg = pegPoint();
    lastPegOffset_ = peg.x;
    // Out of the string's way while the finger moves the bar.
    if (peg.x < PegString::kKeepClear) moveBarBy(PegString::kKeepClear - peg.x, 0);
    suppressed_ = false;
  }
  const Point ball = toFrame({ball_->body()->position().x, ball_->body()->position().y});
  // A ball under the bar pushes it up rather than rising past the peg.
  if (const double lift = PegString::clearanceLift(ball, pegPoint(), PhaseBall::kRadius); lift < 0)
    moveBarBy(0, lift);
  // Read again, because the bar may have been moved twice above.
  const Point peg = pegPoint();
  const bool crossing = PegString::crosses(ball, peg);
  // Dropping the bar across the string must not make it wrap: suppressed_ keeps the straight
  // string until the crossing ends. barWasDragged_ is updated at the end of this test sequence, so
  // this holds only in the first frame after the drop.
  if (barWasDragged_ && !barDragged_ && crossing) suppressed_ = true;
  if (!wrapped_ && crossing) {
    // Set even when the wrap is suppressed, so that the end of the crossing is noticed and clears
    // suppressed_. In a real wrap the bar is locked, because the string's tie point would not
    // follow it.
    wrapped_ = true;
    if (!suppressed_) {
      setString(peg);
      bar_->setAllowDrag(false);
    }
  } else if (wrapped_ && !crossing) {
    wrapped_ = false;
    setString(PegString::kBase);
    suppressed_ = false;
    bar_->setAllowDrag(true);
  }
  barWasDragged_ = barDragged_;

  auto& g = string_->graphics();
  g.clear();
  g.lineStyle(3, kStringColour, 1);
  const Point f = framePosition();
  // The line runs from the tie point by way of the peg, if wrapped, to the ball; global points are
  // turned into the canvas's own units first.
  const Point from = string_->globalToLocal({f.x, f.y + kAnchorY});
  g.moveTo(from.x, from.y);
  if (wrapped_ && !suppressed_) {
    const Point at = string_->globalToLocal({f.x + peg.x, f.y + peg.y});
    g.lineTo(at.x, at.y);
  }
  const Point to = string_->globalToLocal({f.x + ball.x, f.y + ball.y});
  g.lineTo(to.x, to.y);
  // Faces the ball toward its current tie point, the peg while wrapped: straight below it atan2
  // gives pi/2 and the rotation is 0.
  ball_->body()->setRotation(std::atan2(ball.y - base_.y, ball.x - base_.x) - std::numbers::pi / 2);
}

void EnergyAndPotential::destory() {
  if (dot_) dot_->destory();
  // A drag may still be under way, so the weld is taken out of the world while both of its bodies
  // exist.
  if (frameWeld_) {
    if (frameWeld_->world()) frameWeld_->world()->removeConstraint(frameWeld_);
    frameWeld_.reset();
  }
  if (bar_) {
    removeBody(bar_);
    bar_->destory();
  }
  if (ball_) {
    ball_->removeEventListeners(display::TouchEvent::TOUCH);
    removeBody(ball_);
    ball_->destory();
  }
  // The drag handling is taken off the line before the base releases the rest.
  DragUtil::removeDrag(refLine_);
  joint_.reset();
  Box::destory();
}

}  // namespace mech
