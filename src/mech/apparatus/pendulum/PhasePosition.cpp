/*
 * Runs a pendulum by joining a kinematic frame, a ball body and a distance joint that acts as the
 * string. init() builds the parts once; from then on the ball's events set the flags pulled_,
 * angleShown_ and running_, and update() reads them each frame to draw the angle, feed the panel
 * and redraw the string. The length field is the one source of the string's length, read afresh
 * through stringLength() at each use. stop() is the common way back to rest, used by the button
 * and by both fields when they lose focus.
 */
#include "mech/apparatus/pendulum/PhasePosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/oscillator/PendulumControls.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::PHASE_POSITION;
constexpr double kDingW = PendulumControls::kMountW, kDingH = PendulumControls::kMountH;
constexpr double kArcRadius = PendulumControls::kArcRadius;
constexpr std::uint32_t kStringColour = PendulumControls::kStringColour;

}  // namespace

std::shared_ptr<PhasePosition> PhasePosition::create() {
  return std::shared_ptr<PhasePosition>(new PhasePosition());
}

PhasePosition::PhasePosition() : Box(0, 0, kDingW, kDingH) {
  _dragRect = display::Rectangle{-240, -220, 500, 690};
  setAllowRotation(false);
  setAllowSlice(false);
}

PhasePosition::~PhasePosition() = default;

double PhasePosition::stringLength() const {
  // Until buildControls() has made the field, the default of 300 cm stands in, the same number the
  // field starts with.
  return lengthInput_ ? PendulumControls::wholeNumber(lengthInput_->text()) * kUnitsPerCm : 300 * kUnitsPerCm;
}

// Global coordinates, taken from the body once there is one, so that the joint and the drawn
// string start from the position the physics uses; before that the display position serves.
Point PhasePosition::anchor() const {
  if (_body) {
    const auto p = _body->position();
    return {p.x, p.y + kAnchorY};
  }
  return {x(), y() + kAnchorY};
}

// The order matters: buildControls() makes the length field that places the ball and the canvas
// that buildString() draws on through drawPlumb(), and buildString() needs the ball's body.
// hookListeners() comes after both the ball and the panel exist. A second call stops after the
// base's init, so no part or listener is added twice.
void PhasePosition::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  buildControls();

  ball_ = PhaseBall::create(getImage(kAtlas, "ball"));
  addBody(ball_);
  ball_->setX(x());
  ball_->setY(y() + stringLength());
  ball_->init();
  if (auto b = ball_->body()) {
    b->setAllowRotation(false);
    b->setMass(kBallMass);
  }
  buildString();

  panel_ = PhaseWaveform::create(getImage(kAtlas, "photo"), getTexture(kAtlas, "grid"));
  // Index 0 puts the panel behind the shell's other children.
  addBodyAt(panel_, 0);
  panel_->setX(x() + kPanelOffsetX);
  panel_->setY(y());
  panel_->setVisible(false);

  hookListeners();
  dragArea_ = PendulumControls::dragArea(400, 280, {20, -68});
  _body->addShape(dragArea_);
}

void PhasePosition::buildControls() {
  // The two canvases are added first, so the fields, buttons and mount picture are drawn over
  // them, and they take no touches away from those parts.
  plumb_ = display::Canvas::create();
  plumb_->setTouchable(false);
  addChild(plumb_);
  string_ = display::Canvas::create();
  string_->setTouchable(false);
  addChild(string_);

  auto& locale = physics::Locale::getInstance();
  lengthLabel_ = PendulumControls::caption(locale.getProperty("pendulum_length"), -180, -145);
  massLabel_ = PendulumControls::caption(locale.getProperty("pendulum_mass"), -180, -70);
  addChild(lengthLabel_);
  addChild(massLabel_);
  const auto bg = getTexture(kAtlas, "inputBg");
  lengthInput_ = PendulumControls::field("300", -45, -150, bg);
  massInput_ = PendulumControls::field("10", -45, -75, bg);
  stopButton_ = PendulumControls::button(locale.getProperty("pendulum_stop"), 100, -160);
  waveButton_ = PendulumControls::button(locale.getProperty("pendulum_wave"), 100, -80);
  addChild(lengthInput_);
  addChild(massInput_);
  addChild(stopButton_);
  addChild(waveButton_);
  ding_ = PendulumControls::centred(getImage(kAtlas, "ding"));
  if (ding_) addChild(ding_);
  angleLabel_ = AngleLabel::create();
  addChild(angleLabel_);
  // Comes last because the number of dashes depends on the length field made above.
  drawPlumb();
}

// Draws a dashed vertical from the tie point, with dashes and gaps of 10 units each. For 300 cm
// the length is 425.16 units, so n is 42 and i runs 0, 2 … 40: 21 dashes, the last from y 416 to
// 426.
void PhasePosition::drawPlumb() {
  auto& g = plumb_->graphics();
  g.clear();
  g.lineStyle(3, 0xFFFFFF, 0.6);
  const int n = int(std::floor(stringLength() / 10));
  for (int i = 0; i < n; i += 2) {
    g.moveTo(0, kAnchorY + 10 * i);
    g.lineTo(0, kAnchorY + 10 + 10 * i);
  }
}

// Ties the ball anew at rest for the length now in the field. It runs at the start and after each
// stop; the old joint has to leave the world first, or two strings would hold the ball. At 300 cm
// the ball hangs 425.16 units below the frame's centre, which is 409.16 below the tie point, with
// a maximum of 425.16.
void PhasePosition::buildString() {
  auto& world = MechEngine::getInstance().space();
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody) return;
  if (joint_) {
    if (joint_->world()) world.removeConstraint(joint_);
    joint_.reset();
  }
  const double L = stringLength();
  ballBody->setRotation(0);
  const auto frame = _body->position();
  ballBody->setPosition({frame.x, frame.y + L});
  // The string may go slack (minimum 0) and never gets longer than L; it
  // is tied 16 units below the frame's centre, so it starts 16 units slack
  // and the ball drops onto it.
  const auto a = anchor();
  // A string of no length cannot tell the ball which way it pulls (its one
  // row has no direction at the anchor): 0 cm hangs the ball 1 unit below it.
  const double maxLen =
      std::max(kShortestString, platform::phys::geom::distance(frame, ballBody->position()));
  // Below 8 units the ball would start farther above the tie point than the
  // string is long, and the string would fling it: it hangs taut instead.
  if (std::abs(kAnchorY - L) > maxLen) ballBody->setPosition({a.x, a.y + maxLen});
  // Made only after the ball has its final place, since that position is passed in as the string's
  // end. At 5 cm, for instance, L is 7.086 and the tie point lies 8.914 units away, more than the
  // string's length, so the ball has just been moved to 7.086 below the anchor.
  joint_ = JointUtil::createDistanceJoint(_body, ballBody, {a.x, a.y}, ballBody->position(), 0, maxLen);
  if (joint_) {
    joint_->setIgnore(true);
    joint_->stiff = false;
    joint_->damping = 0;
    joint_->frequency = kStringFrequency;
  }
  drawPlumb();
}

// mass_ keeps the last result and is handed back to fieldMass() with the next reading of the
// field.
void PhasePosition::applyMass() {
  if (!ball_ || !ball_->body() || !massInput_) return;
  mass_ = PendulumControls::fieldMass(*massInput_, mass_);
  ball_->body()->setMass(mass_);
}

void PhasePosition::hookListeners() {
  // The listeners hold the pendulum weakly, so its own ball, fields and buttons do not keep it
  // alive in a cycle. shared_from_this() needs an owning shared_ptr, which is why this runs from
  // init() and not from the constructor.
  std::weak_ptr<PhasePosition> weak = std::static_pointer_cast<PhasePosition>(shared_from_this());
  auto on = [weak](auto f) { return PendulumControls::listener(weak, f); };
  ball_->addEventListener(PhasePositionEvent::BALL_DRAG_BEGIN, on([](PhasePosition& s, display::Event&) {
                            s.pulled_ = true;
                            s.angleShown_ = true;
                          }));
  // A release starts the clock and opens a new curve with the field texts as they stand. The angle
  // is cleared here because update() only stops refreshing it once angleShown_ is false.
  ball_->addEventListener(PhasePositionEvent::BALL_START, on([](PhasePosition& s, display::Event&) {
                            s.running_ = true;
                            s.pulled_ = false;
                            s.startTime_ = MechEngine::getInstance().getTimer();
                            s.angleShown_ = false;
                            s.angleLabel_->clear();
                            s.panel_->drawBegin(s.lengthInput_->text(), s.massInput_->text());
                          }));
  ball_->addEventListener(PhasePositionEvent::BALL_CLICK, on([](PhasePosition& s, display::Event&) {
                            s.pulled_ = false;
                            s.angleShown_ = false;
                          }));
  // The joint is looked up at the time of the call, because buildString() replaces it whenever the
  // ball is hung anew.
  PendulumControls::stiffWhileTouched(ball_, [weak] {
    auto self = weak.lock();
    return self ? self->joint_ : nullptr;
  });
  addEventListener(DragEvent::BEGIN, on([](PhasePosition& s, display::Event&) { s.frameDragged_ = true; }));
  addEventListener(DragEvent::END, on([](PhasePosition& s, display::Event&) { s.frameDragged_ = false; }));
  for (auto& field : {lengthInput_, massInput_})
    field->addEventListener(ui::TextInput::FOCUS_IN,
                            on([](PhasePosition& s, display::Event&) { s.fieldFocusIn(); }));
  lengthInput_->addEventListener(ui::TextInput::FOCUS_OUT,
                                 on([](PhasePosition& s, display::Event&) { s.lengthFocusOut(); }));
  massInput_->addEventListener(ui::TextInput::FOCUS_OUT,
                               on([](PhasePosition& s, display::Event&) { s.massFocusOut(); }));
  stopButton_->addEventListener(display::Event::TRIGGERED,
                                on([](PhasePosition& s, display::Event&) { s.stop(); }));
  waveButton_->addEventListener(display::Event::TRIGGERED,
                                on([](PhasePosition& s, display::Event&) { s.toggleWaveform(); }));
}

// Clears the flags first, so update() adds no more points to the run, then takes the ball's speed
// away before buildString() puts it back under the mount. Without that the ball would leave its
// rest position with the old swing's velocity. The early return covers a ball that has no body
// yet.
void PhasePosition::stop() {
  setAllowDrag(true);
  running_ = false;
  pulled_ = false;
  angleShown_ = false;
  if (angleLabel_) angleLabel_->clear();
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody) return;
  ballBody->setVelocity({0, 0});
  ballBody->setAngularVel(0);
  BodyUtil::setBodyStatus(ballBody, 0);
  buildString();
  BodyUtil::setBodyStatus(ballBody, 1 | 2);
  // The ball turns only by our hand (it faces its anchor every frame).
  ballBody->setAllowRotation(false);
  ball_->reset();
  if (panel_) panel_->stopDraw();
}

void PhasePosition::toggleWaveform() {
  if (panel_) panel_->setVisible(!panel_->visible());
}

// The frame cannot be dragged while a field is being edited; stop(), called when the focus leaves,
// allows it again.
void PhasePosition::fieldFocusIn() {
  setAllowDrag(false);
  applyMass();
}

// A new length takes effect by hanging the ball anew, as buildString() reads the field, so
// changing it ends the current run.
void PhasePosition::lengthFocusOut() {
  stop();
  buildString();
  setAllowDrag(true);
}

void PhasePosition::massFocusOut() {
  stop();
  applyMass();
}

void PhasePosition::update() {
  Box::update();
  if (!_body || !ball_ || !ball_->body()) return;
  const auto frame = _body->position();
  const double L = stringLength();
  // A hidden panel follows the frame, so it opens beside the mount. A visible one stays where it
  // is, and so does a hidden one while the ball is being pulled.
  if (frameDragged_ && !pulled_ && panel_ && !panel_->visible()) {
    panel_->setX(frame.x + kPanelOffsetX);
    panel_->setY(frame.y);
  }
  const auto weld = ball_->weldP();
  // The angle is measured from the rest position straight below the mount, with the anchor as its
  // vertex.
  if (angleShown_) angleLabel_->update({frame.x, frame.y + L}, anchor(), weld, kArcRadius);
  const auto ballPos = ball_->body()->position();
  if (running_) {
    const double t = MechEngine::getInstance().getTimer() - startTime_;
    // Displacement is relative to the frame, so a pendulum standing elsewhere on the bench still
    // plots around zero.
    panel_->draw(t, ballPos.x - frame.x);
  }
  auto& g = string_->graphics();
  g.clear();
  g.lineStyle(3, kStringColour, 1);
  // Both ends are in global units while the canvas is a child of the frame, hence the conversion
  // before drawing.
  const Point from = string_->globalToLocal(anchor()), to = string_->globalToLocal(weld);
  g.moveTo(from.x, from.y);
  g.lineTo(to.x, to.y);
  const auto a = anchor();
  // Turns the ball to face its anchor. Straight below it, atan2 gives π/2 and the rotation is 0;
  // at 45° to the right it gives π/4 and the rotation is −π/4.
  ball_->body()->setRotation(std::atan2(ballPos.y - a.y, ballPos.x - a.x) - std::numbers::pi / 2);
}

// The ball was added to the shell, not to this box, so it has to be taken out here; its touch
// listeners go first.
void PhasePosition::destory() {
  if (ball_) {
    ball_->removeEventListeners(display::TouchEvent::TOUCH);
    removeBody(ball_);
    ball_->destory();
  }
  if (panel_) panel_->destory();
  joint_.reset();
  Box::destory();
}

}  // namespace mech
