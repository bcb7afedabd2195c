/*
 * Builds a mount with a ball on a spring and guide, and drives the plot and trail of its swing.
 * init creates the parts once; from then on ball and button events only set flags or call the
 * button methods, and update does the work of each frame from those flags. BALL_START opens a run
 * by setting ballStart_ and the start time, and stop closes it. Spring frequency and ball mass
 * together fix the stiffness and the rest position, so code that changes either must call
 * tuneSpring, and hangAtRest if the ball should be still.
 */
#include "mech/apparatus/springVibrator/SpringVibrator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mech/MechEngine.h"
#include "mech/event/DragEvent.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/joint/QXSpringUtil.h"
#include "mech/joint/SpringJointView.h"
#include "mech/sensor/BaseSensor.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/apparatus/springVibrator/SpringVibratorReading.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::PHASE_POSITION;
// The spring is tied to the ball's top; the guide runs from 20 below the
// mount origin to the ball's top, 30 to 500 units.
constexpr double kBallTopY = -PhaseBall::kRadius;
constexpr double kGuideTopY = 20, kGuideMin = 30, kGuideMax = 500;
// The grab area covers the mount and the buttons.
constexpr double kGrabW = 510, kGrabH = 140, kGrabY = -40;
constexpr double kButtonY = -95, kButtonW = 120;
constexpr double kTrackX = -210, kWaveX = -60, kStopX = 90;

// The ball's mass label, centred on the ball.
constexpr double kLabelW = 60, kLabelH = 22, kLabelSize = 15;

std::string massText() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%gg", SpringVibrator::kBallMass);
  return buf;
}

// A missing, non-numeric or non-finite value gives the fallback; a finite one is pulled into the
// range, so a saved frequency of 5 becomes 2.
double clampedOr(const platform::core::Value& v, double fallback, double lo, double hi) {
  if (!v.isNumber()) return fallback;
  const double x = v.toNumber();
  return std::isfinite(x) ? std::clamp(x, lo, hi) : fallback;
}

}  // namespace

std::shared_ptr<SpringVibrator> SpringVibrator::create() {
  return std::shared_ptr<SpringVibrator>(new SpringVibrator());
}

SpringVibrator::SpringVibrator() : Box(0, 0, kWidth, kHeight) {
  // Relative to the mount's centre: x from -255 to 255 and y from -110 to 320, so its top and
  // sides match the grab area's.
  _dragRect = display::Rectangle{-255, -110, 510, 430};
  setAllowRotation(false);
  setAllowSlice(false);
}

SpringVibrator::~SpringVibrator() = default;

// The parts are built only on the call that first creates the body; later calls stop after the
// base's init. The order matters: the listeners need the ball, panel and buttons, and the spring
// needs the ball's body with its mass set.
void SpringVibrator::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  _body->setAllowRotation(false);
  ding_ = getImage(kAtlas, "ding");
  if (ding_) {
    ding_->setPivotX(ding_->width() / 2);
    ding_->setPivotY(ding_->height() / 2);
    addChild(ding_);
  }
  buildButtons();

  ball_ = PhaseBall::create(getImage(kAtlas, "ball"), true);
  addBody(ball_);
  // The ball is a body of its own beside the mount, not a child of it, so its position includes
  // the mount's.
  ball_->setX(x());
  ball_->setY(y() + kBallY);
  ball_->setAllowRotation(false);
  ball_->init();
  if (auto b = ball_->body()) {
    b->setAllowRotation(false);
    b->setMass(kBallMass);
  }
  massLabel_ = display::TextField::create(kLabelW, kLabelH, massText());
  massLabel_->setFontName("Verdana");
  massLabel_->setFontSize(kLabelSize);
  massLabel_->setColor(0x222222);
  massLabel_->setHAlign("center");
  massLabel_->setX(-kLabelW / 2);
  massLabel_->setY(-kLabelH / 2);
  massLabel_->setTouchable(false);
  ball_->addChild(massLabel_);

  shadow_ = SpringShadow::create(getTexture(kAtlas, "dball"));
  shadow_->setVisible(false);
  addChildAt(shadow_, 0);

  wave_ = SpringWavePlatform::create(getImage(kAtlas, "photo"), getTexture(kAtlas, "grid"));
  addBodyAt(wave_, 0);
  placePanel();
  wave_->setVisible(false);

  hookListeners();
  buildSpring();
  hangAtRest();
  // A new spring's first push in a running world is half a push (it starts
  // the pushes half a step ahead); the ball is held through it, or that
  // half would set it bobbing about its rest.
  BodyUtil::setBodyStatus(ball_->body(), 0);
  // With a count of 120 stored here, update still holds the ball at 120 and frees it at 121.
  settleFrom_ = MechEngine::getInstance().stepCount();

  phys::Material area;
  area.elasticity = 0;
  area.dynamicFriction = 0;
  area.staticFriction = 0;
  area.density = 0.1;
  area.rollingFriction = 0;
  // Reaches from y -110 to 30 around the mount, which takes in the button row starting at -95.
  grabArea_ = phys::Shape::box(kGrabW, kGrabH, {0, kGrabY}, 0, area);
  grabArea_->setSensorEnabled(true);
  _body->addShape(grabArea_);
}

void SpringVibrator::buildButtons() {
  auto& locale = physics::Locale::getInstance();
  auto button = [this](const std::string& label, double x) {
    auto b = ControlsViewUtil::simpleButton(label, 30, [](platform::ui::ButtonParams& p) { p.labelOffsetX = 0; });
    b->setX(x);
    b->setY(kButtonY);
    b->setWidth(kButtonW);
    addChild(b);
    return b;
  };
  trackBtn_ = button(locale.getProperty("vibrator_track"), kTrackX);
  waveBtn_ = button(locale.getProperty("pendulum_wave"), kWaveX);
  stopBtn_ = button(locale.getProperty("pendulum_stop"), kStopX);
}

// Needs the ball's body, and leaves sj_ and guide_ null without it; the other methods check sj_
// for that reason. The guide's direction {0, 500} points straight down, which keeps the swing
// vertical.
void SpringVibrator::buildSpring() {
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody) return;
  sj_ = QXSpringUtil::createSpring(_body, ballBody, {0, kSpringTopY}, {0, kBallTopY}, kFrequency, kDamping, false);
  tuneSpring();
  lockSpringEnds();
  const auto top = _body->localPointToWorld({0, kGuideTopY});
  const auto ballTop = ballBody->localPointToWorld({0, kBallTopY});
  guide_ = JointUtil::createLineJoint(_body, ballBody, top, ballTop, {0, 500}, kGuideMin, kGuideMax);
}

std::shared_ptr<SpringJointView> SpringVibrator::springView() const {
  return sj_ ? sj_->userData().viewAs<SpringJointView>() : nullptr;
}

// Both end handles and the current sensor are locked, so the user can't pull the spring off the
// mount or ball. update repeats this each frame.
void SpringVibrator::lockSpringEnds() {
  auto view = springView();
  if (!view) return;
  for (auto& handle : {view->joint1(), view->joint2(), view->curSensor()}) {
    if (!handle) continue;
    handle->setAllowDrag(false);
    handle->setAllowMove(false);
  }
}

// At frequency 1 the popup shows 100 N/m, so 500 g must swing in 2π·√(0.5 / 100) = 0.444 s of the
// experiment clock, about 22 world steps; the factor is chosen to give that.
void SpringVibrator::tuneSpring() {
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!sj_ || !ballBody) return;
  sj_->stiffnessFactor = SpringVibratorReading::stiffnessFactor(ballBody->mass(), sj_->frequency);
}

void SpringVibrator::placePanel() {
  const auto at = _body ? _body->position() : phys::Vec2{x(), y()};
  wave_->setX(at.x + kPanelOffsetX);
  wave_->setY(at.y);
}

void SpringVibrator::hookListeners() {
  // The ball and buttons hold these listeners and this object holds them, so a strong pointer here
  // would form a cycle and keep the vibrator alive. shared_from_this also needs an owning
  // shared_ptr, which rules out calling this from the constructor.
  std::weak_ptr<SpringVibrator> weak = std::static_pointer_cast<SpringVibrator>(shared_from_this());
  auto on = [weak](auto f) {
    return [weak, f](display::Event&) {
      if (auto self = weak.lock()) f(*self);
    };
  };
  // Despite its name, notDrag_ is true once the ball has been pulled; it stays so through the run
  // until a click on the ball or stop, and keeps the hidden panel from following the mount.
  ball_->addEventListener(PhasePositionEvent::BALL_DRAG_BEGIN, on([](SpringVibrator& s) { s.notDrag_ = true; }));
  ball_->addEventListener(PhasePositionEvent::BALL_START, on([](SpringVibrator& s) {
                            s.ballStart_ = true;
                            s.shadowStep_ = 0;
                            s.time_ = int(MechEngine::getInstance().getTimer());
                            s.shadow_->clear();
                            s.wave_->reset();
                          }));
  ball_->addEventListener(PhasePositionEvent::BALL_CLICK, on([](SpringVibrator& s) { s.notDrag_ = false; }));
  addEventListener(DragEvent::BEGIN, on([](SpringVibrator& s) { s.moveing_ = true; }));
  addEventListener(DragEvent::END, on([](SpringVibrator& s) { s.moveing_ = false; }));
  trackBtn_->addEventListener(display::Event::TRIGGERED, on([](SpringVibrator& s) { s.toggleTrack(); }));
  waveBtn_->addEventListener(display::Event::TRIGGERED, on([](SpringVibrator& s) { s.toggleWaveform(); }));
  stopBtn_->addEventListener(display::Event::TRIGGERED, on([](SpringVibrator& s) { s.stop(); }));
}

// Positive below the rest line. A ball exactly at rest gives -1, because the reading takes off one
// unit; 0 is returned while a part is missing.
double SpringVibrator::displacement() const {
  if (!_body || !ball_ || !ball_->body() || !sj_) return 0;
  const double below = ball_->body()->position().y - _body->position().y;
  return SpringVibratorReading::displacement(below, ball_->body()->mass(), MechEngine::getInstance().gravity.y,
                                             sj_->frequency);
}

void SpringVibrator::update() {
  Box::update();
  if (!_body || !ball_ || !ball_->body()) return;
  // The popup may have changed the spring since the last frame.
  tuneSpring();
  if (settleFrom_ && MechEngine::getInstance().stepCount() > *settleFrom_) {
    settleFrom_.reset();
    BodyUtil::setBodyStatus(ball_->body(), BodyUtil::ALLOW_MOVE | BodyUtil::ALLOW_ROTA);
    // The status just restored includes ALLOW_ROTA, so rotation has to be switched off again after
    // it.
    ball_->body()->setAllowRotation(false);
    hangAtRest();
  }
  lockSpringEnds();
  // A hidden panel follows the mount while it is dragged; a visible one stays where it is.
  if (moveing_ && !notDrag_ && wave_ && !wave_->visible()) placePanel();
  if (!ballStart_) return;
  auto& engine = MechEngine::getInstance();
  // Samples go to the panel even while it is hidden or play() is false; the trail below stops in
  // the second case.
  wave_->draw(int(engine.getTimer()) - time_, displacement());
  if (!engine.play() || !sj_) return;
  const int every = SpringVibratorReading::trailEvery(sj_->frequency);
  bool picture = true;
  // At frequency 0.5 every is 2, so counts 2, 4 and 6 give a picture. The count also advances
  // while the trail is hidden.
  if (every > 1) picture = ++shadowStep_ % every == 0;
  if (picture && shadow_->visible()) shadow_->draw(*ball_);
}

// The ball is frozen and held before it is moved, then released at rest. Clearing settleFrom_
// keeps update from settling it a second time.
void SpringVibrator::stop() {
  ballStart_ = false;
  notDrag_ = false;
  shadowStep_ = 0;
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody || !_body) return;
  BodyUtil::frezzBody(ballBody);
  BodyUtil::setBodyStatus(ballBody, 0);
  hangAtRest();
  settleFrom_.reset();
  BodyUtil::setBodyStatus(ballBody, BodyUtil::ALLOW_MOVE | BodyUtil::ALLOW_ROTA);
  ball_->reset();
  ballBody->setAllowRotation(false);
}

// Default spring at gravity 2000: the stretch is about 7, so the ball rests near 207; at frequency
// 0.1 it is about 69.5, giving 269.5. Without a spring or ball body the result is 200.
double SpringVibrator::restBelow() const {
  if (!ball_ || !ball_->body() || !sj_) return kBallY;
  const double stretch = SpringVibratorReading::equilibrium(ball_->body()->mass(),
                                                            MechEngine::getInstance().gravity.y, sj_->frequency);
  // Within the guide: the ball's top 30 to 500 below the guide's start.
  return std::clamp(kBallY + stretch, kGuideTopY + kGuideMin - kBallTopY, kGuideTopY + kGuideMax - kBallTopY);
}

// Also lines the ball up under the mount and clears its velocity, without which it would swing on
// from the new place. ballStart_ is untouched, so a run under way goes on plotting.
void SpringVibrator::hangAtRest() {
  auto ballBody = ball_ ? ball_->body() : nullptr;
  if (!ballBody || !_body) return;
  const auto at = _body->position();
  ballBody->setPosition({at.x, at.y + restBelow()});
  ballBody->setVelocity({0, 0});
}

// Hiding discards the pictures, so showing the trail again starts from an empty row.
void SpringVibrator::toggleTrack() {
  if (!shadow_) return;
  if (shadow_->visible()) {
    shadow_->setVisible(false);
    shadow_->clear();
    shadowStep_ = 0;
  } else {
    shadow_->setVisible(true);
  }
}

void SpringVibrator::toggleWaveform() {
  if (wave_) wave_->setVisible(!wave_->visible());
}

SpringVibrator::Value SpringVibrator::getData() {
  Value r = Box::getData();
  r["fre"] = sj_ ? sj_->frequency : kFrequency;
  r["dam"] = sj_ ? sj_->damping : kDamping;
  return r;
}

// Needs the spring from init; without it only the base record is restored. The frequency must be
// set before tuneSpring and hangAtRest, since both compute from it.
void SpringVibrator::setData(const Value& record) {
  Box::setData(record);
  if (!sj_ || !record.isObject()) return;
  sj_->damping = clampedOr(record["dam"], kDamping, 0, kMaxDamping);
  sj_->frequency = clampedOr(record["fre"], kFrequency, kMinFrequency, kMaxFrequency);
  tuneSpring();
  hangAtRest();
}

// The ball was added to the bench separately, so it is removed here. The spring's view is reached
// through sj_ and must be deleted before sj_ is reset.
void SpringVibrator::destory() {
  if (wave_) wave_->destory();
  if (ball_) {
    removeBody(ball_);
    ball_->destory();
  }
  if (auto view = springView()) view->delete_join();
  sj_.reset();
  guide_.reset();
  Box::destory();
}

}  // namespace mech
