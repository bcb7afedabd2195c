/*
 * Hangs two balls on stiff distance joints from a frame body and shows their swing as strings,
 * angle labels and plotted curves. init builds the parts in order, since the rods need the balls'
 * bodies and the listeners need the panel. Ball, field, button and drag events mostly just set
 * flags such as running_, pulled_ and anglesShown_; update then reads these each frame to move the
 * balls with the frame, feed the panel and redraw the strings. stop ends a run and has the balls
 * hung again a little later through placeBalls.
 */
#include "mech/apparatus/twoPendulum/TwoPendulum.h"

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
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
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
// Same values as TwoWaveplantform::kColours, so a ball's letter matches its curve; change both
// together.
constexpr std::uint32_t kMarkerColours[2] = {0xFF0000, 0xFFFF00};
constexpr const char* kMarkers[2] = {"A", "B"};
constexpr const char* kMassKeys[2] = {"twopendulum_mass_a", "twopendulum_mass_b"};
// A ball's side: A hangs left of the centre line, B right.
constexpr double side(int index) { return index == 0 ? -1 : 1; }

}  // namespace

// Plain new, because make_shared cannot reach the protected constructor. Shared ownership is
// required: hookListeners and stop call shared_from_this.
std::shared_ptr<TwoPendulum> TwoPendulum::create() { return std::shared_ptr<TwoPendulum>(new TwoPendulum()); }

TwoPendulum::TwoPendulum() : Box(0, 0, kDingW, kDingH) {
  _dragRect = display::Rectangle{-240, -220, 500, 690};
  setAllowRotation(false);
  setAllowSlice(false);
}

TwoPendulum::~TwoPendulum() = default;

// Follows the body once there is one and the display position before that. The offset is added
// unturned, which holds because the frame is not allowed to rotate. With the frame at (100, 50),
// A's pivot is (74, 66) and B's is (126, 66).
Point TwoPendulum::pivot(int index) const {
  const auto f = _body ? Point{_body->position().x, _body->position().y} : Point{x(), y()};
  return {f.x + side(index) * kPivotX, f.y + kPivotY};
}

// kLength counts from the frame's origin, not from the pivot, so kPivotY is taken off again: a
// frame at y 50 gives 470.
Point TwoPendulum::restPoint(int index) const {
  const auto p = pivot(index);
  return {p.x, p.y - kPivotY + kLength};
}

void TwoPendulum::init() {
  const bool fresh = !_body;
  Box::init();
  // A repeated init on a living body stops here, otherwise the balls, controls and listeners would
  // be built twice.
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  buildControls();
  for (int i = 0; i < 2; ++i) {
    auto ball = PhaseBall::create(getImage(kAtlas, "ball"));
    balls_[i] = ball;
    addBody(ball);
    const Point rest = restPoint(i);
    ball->setX(rest.x);
    ball->setY(rest.y);
    ball->init();
    if (auto b = ball->body()) b->setAllowRotation(false);
    // Has to follow ball->init() and buildControls, as applyMass does nothing without both a body
    // and a field.
    applyMass(i);
  }
  stop();
  // The rods, built once: rigid lengths from each pivot to the ball point
  // (0, −29), elastic but so stiff that the balls swing on them as on rods.
  for (int i = 0; i < 2; ++i) {
    auto b = balls_[i] ? balls_[i]->body() : nullptr;
    if (!b) continue;
    const Point rest = restPoint(i), p = pivot(i);
    b->setRotation(0);
    // The joint gets its anchors as global points, so the ball is first set upright at rest. Pivot
    // and tie are then 420 - 29 - 16 = 375 apart, exactly kRod, and the rod starts unstrained.
    b->setPosition({rest.x, rest.y});
    rods_[i] = JointUtil::createDistanceJoint(_body, b, {p.x, p.y}, {rest.x, rest.y + kTieY}, kRod, kRod);
    if (!rods_[i]) continue;
    rods_[i]->setIgnore(true);
    rods_[i]->stiff = false;
    rods_[i]->damping = 0;
    rods_[i]->frequency = kRodFrequency;
  }
  panel_ = TwoWaveplantform::create(getImage(kAtlas, "photo"), getTexture(kAtlas, "grid"));
  addBodyAt(panel_, 0);
  panel_->setX(x() + kPanelOffsetX);
  panel_->setY(y());
  panel_->setVisible(false);
  hookListeners();
  dragArea_ = PendulumControls::dragArea(510, 305, {0, -88});
  _body->addShape(dragArea_);
  // Draws the strings once now instead of leaving them blank until the next frame.
  update();
}

// Children are stacked in the order they are added: plumb lines and strings at the bottom, then
// fields and buttons, the mount, the letters and the angle labels on top. The fields start at "50"
// to agree with kStartMass.
void TwoPendulum::buildControls() {
  plumbs_ = display::Canvas::create();
  plumbs_->setTouchable(false);
  addChild(plumbs_);
  strings_ = display::Canvas::create();
  strings_->setTouchable(false);
  addChild(strings_);
  auto& locale = physics::Locale::getInstance();
  const auto bg = getTexture(kAtlas, "inputBg");
  for (int i = 0; i < 2; ++i) {
    auto m = display::TextField::create(40, 34, kMarkers[i]);
    m->setFontName("Arial");
    m->setFontSize(25);
    m->setColor(kMarkerColours[i]);
    m->setLetterSpacing(3);
    m->setHAlign("left");
    m->setPivotX(12);
    m->setX(side(i) * 30);
    m->setY(-40);
    m->setTouchable(false);
    markers_[i] = m;
    labels_[i] = PendulumControls::caption(locale.getProperty(kMassKeys[i]), -220, i == 0 ? -165 : -90, 170);
    addChild(labels_[i]);
    fields_[i] = PendulumControls::field("50", -45, i == 0 ? -170 : -95, bg);
    addChild(fields_[i]);
  }
  stopButton_ = PendulumControls::button(locale.getProperty("pendulum_stop"), 100, -180);
  waveButton_ = PendulumControls::button(locale.getProperty("pendulum_wave"), 100, -100);
  addChild(stopButton_);
  addChild(waveButton_);
  ding_ = PendulumControls::centred(getImage(kAtlas, "ding"));
  if (ding_) addChild(ding_);
  // Over the mount, so the letters stand clear of it.
  for (auto& m : markers_) addChild(m);
  for (auto& a : angleLabels_) {
    a = AngleLabel::create();
    addChild(a);
  }
  drawPlumbs();
}

// Draws a dashed vertical below each pivot: 21 dashes of 10 units with gaps of 10, from y 16 to
// 426, just past the resting ball's centre at 420. They never change, so one drawing at build time
// is enough.
void TwoPendulum::drawPlumbs() {
  auto& g = plumbs_->graphics();
  g.clear();
  g.lineStyle(3, 0xFFFFFF, 0.6);
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k <= 20; ++k) {
      g.moveTo(side(i) * kPivotX, kPivotY + 20 * k);
      g.lineTo(side(i) * kPivotX, kPivotY + 10 + 20 * k);
    }
}

// Reads the mass from the text field, so a caller with a new value must put it into the field
// first. The last mass is passed along to fieldMass, and the result is kept in masses_ for
// getData.
void TwoPendulum::applyMass(int index) {
  auto& ball = balls_[index];
  auto& field = fields_[index];
  if (!ball || !ball->body() || !field) return;
  masses_[index] = PendulumControls::fieldMass(*field, masses_[index]);
  ball->body()->setMass(masses_[index]);
}

void TwoPendulum::hookListeners() {
  // The handlers hold only a weak pointer; a shared one would make the apparatus and its own parts
  // keep each other alive.
  std::weak_ptr<TwoPendulum> weak = std::static_pointer_cast<TwoPendulum>(shared_from_this());
  auto on = [weak](auto f) { return PendulumControls::listener(weak, f); };
  for (int i = 0; i < 2; ++i) {
    balls_[i]->addEventListener(PhasePositionEvent::BALL_DRAG_BEGIN, on([i](TwoPendulum& s, display::Event&) {
                                  s.pulled_ = true;
                                  s.anglesShown_ = true;
                                  // A ball pulled twice joins the list only once, so its label is
                                  // not updated twice per frame.
                                  if (std::find(s.angleBalls_.begin(), s.angleBalls_.end(), i) ==
                                      s.angleBalls_.end())
                                    s.angleBalls_.push_back(i);
                                }));
    // Release starts the run: time counts from here, the old curves go, and both angles are shown
    // because the other ball will be struck too. anglesShown_ is still true from the pull.
    balls_[i]->addEventListener(PhasePositionEvent::BALL_START, on([](TwoPendulum& s, display::Event&) {
                                  s.running_ = true;
                                  s.pulled_ = false;
                                  s.startTime_ = MechEngine::getInstance().getTimer();
                                  s.panel_->reset();
                                  s.angleBalls_ = {0, 1};
                                }));
    // Only the pull and the angle display are ended; running_ and the curves are left as they are.
    balls_[i]->addEventListener(PhasePositionEvent::BALL_CLICK, on([](TwoPendulum& s, display::Event&) {
                                  s.pulled_ = false;
                                  s.anglesShown_ = false;
                                }));
    fields_[i]->addEventListener(ui::TextInput::FOCUS_IN,
                                 on([](TwoPendulum& s, display::Event&) { s.fieldFocusIn(); }));
    fields_[i]->addEventListener(ui::TextInput::FOCUS_OUT,
                                 on([i](TwoPendulum& s, display::Event&) { s.fieldFocusOut(i); }));
  }
  addEventListener(DragEvent::BEGIN, on([](TwoPendulum& s, display::Event&) {
                     s.frameDragged_ = true;
                     s.frameMoved_ = false;
                     // Start position against which update measures whether the frame has really
                     // moved.
                     s.dragFrom_ = {s._body->position().x, s._body->position().y};
                   }));
  addEventListener(DragEvent::END, on([](TwoPendulum& s, display::Event&) { s.frameDragged_ = false; }));
  stopButton_->addEventListener(display::Event::TRIGGERED, on([](TwoPendulum& s, display::Event&) { s.stop(); }));
  waveButton_->addEventListener(display::Event::TRIGGERED,
                                on([](TwoPendulum& s, display::Event&) { s.toggleWaveform(); }));
}

// Puts both balls upright under their pivots. Velocities are cleared along with the position, or a
// ball would swing on from its rest point with its old speed.
void TwoPendulum::placeBalls() {
  for (int i = 0; i < 2; ++i) {
    auto b = balls_[i] ? balls_[i]->body() : nullptr;
    if (!b) continue;
    const Point rest = restPoint(i);
    b->setRotation(0);
    b->setPosition({rest.x, rest.y});
    b->setVelocity({0, 0});
    b->setAngularVel(0);
    BodyUtil::setBodyStatus(b, 1 | 2);
    // The ball turns only by our hand (it faces its pivot every frame).
    b->setAllowRotation(false);
  }
}

// Clearing the flags comes first, so update plots no more points and draws no angles even before
// the balls are back in place. The panel is not reset here; that waits for the next release.
void TwoPendulum::stop() {
  running_ = false;
  pulled_ = false;
  anglesShown_ = false;
  angleBalls_.clear();
  for (auto& a : angleLabels_)
    if (a) a->clear();
  for (auto& ball : balls_) {
    auto b = ball ? ball->body() : nullptr;
    if (!b) continue;
    b->setVelocity({0, 0});
    b->setAngularVel(0);
    BodyUtil::setBodyStatus(b, 0);
  }
  // The balls are hung again on the next turn of the loop, once whatever
  // touch or drag ended here has let go of them.
  auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
  // The callback checks the weak pointer and the body again, since the apparatus may be destroyed
  // before it runs. Without a timer queue the balls are placed at once.
  if (timers && _body) {
    std::weak_ptr<TwoPendulum> weak = std::static_pointer_cast<TwoPendulum>(shared_from_this());
    timers->setTimeout(
        0,
        [weak] {
          if (auto self = weak.lock(); self && self->_body) self->placeBalls();
        },
        weak);
  } else {
    placeBalls();
  }
  for (auto& ball : balls_)
    if (ball) ball->reset();
}

TwoPendulum::Value TwoPendulum::getData() {
  Value r = Box::getData();
  r["massA"] = masses_[0];
  r["massB"] = masses_[1];
  return r;
}

// The base's restore runs first because it ends in init, which creates the fields. Each mass then
// goes through its field as a whole number, so a recorded 72.6 is shown as "73" and applied from
// that text.
void TwoPendulum::setData(const Value& record) {
  Box::setData(record);
  const char* keys[2] = {"massA", "massB"};
  for (int i = 0; i < 2; ++i)
    if (const auto m = PendulumControls::recordNumber(record, keys[i], 1, 999); m && fields_[i]) {
      fields_[i]->setText(std::to_string(int(std::lround(*m))));
      applyMass(i);
    }
}

void TwoPendulum::toggleWaveform() {
  if (panel_) panel_->setVisible(!panel_->visible());
}

// Dragging is off while a field has the focus and comes back in fieldFocusOut.
void TwoPendulum::fieldFocusIn() { setAllowDrag(false); }

// A run under way is stopped before the new mass is applied, so one curve never mixes two masses.
void TwoPendulum::fieldFocusOut(int index) {
  setAllowDrag(true);
  stop();
  applyMass(index & 1);
}

void TwoPendulum::update() {
  Box::update();
  if (!_body || !balls_[0] || !balls_[1] || !balls_[0]->body() || !balls_[1]->body()) return;
  const auto frame = _body->position();
  // A tap on a button also takes hold of the frame: only a frame that really
  // moves carries the balls at rest with it, so a tap leaves a swing alone.
  if (frameDragged_ && std::hypot(frame.x - dragFrom_.x, frame.y - dragFrom_.y) > kFrameMoved) frameMoved_ = true;
  // A ball held by the user is left alone. Otherwise both are pinned at rest in every frame of the
  // drag, which also ends a swing under way.
  if (frameDragged_ && frameMoved_ && !pulled_) {
    for (int i = 0; i < 2; ++i) {
      const Point rest = restPoint(i);
      balls_[i]->body()->setPosition({rest.x, rest.y});
      balls_[i]->body()->setVelocity({0, 0});
    }
    // Only a hidden panel follows the frame; a visible one stays where the user has it.
    if (panel_ && !panel_->visible()) {
      panel_->setX(frame.x + kPanelOffsetX);
      panel_->setY(frame.y);
    }
  }
  if (anglesShown_)
    for (int i : angleBalls_) angleLabels_[i]->update(restPoint(i), pivot(i), balls_[i]->weldP(), kArcRadius);
  if (running_ && panel_) {
    const double t = MechEngine::getInstance().getTimer() - startTime_;
    // Displacement is taken from the ball's own rest point, so the frame's place drops out: with
    // the frame at x 100, ball B at 124 gives 124 - 126 = -2.
    for (int i = 0; i < 2; ++i) panel_->draw(i, t, balls_[i]->body()->position().x - restPoint(i).x);
  }
  auto& g = strings_->graphics();
  g.clear();
  g.lineStyle(3, kStringColour, 1);
  for (int i = 0; i < 2; ++i) {
    auto& b = *balls_[i]->body();
    const Point p = pivot(i);
    const auto c = b.position();
    // Turns the ball to face its pivot. Hanging straight down, atan2 gives π/2 and the rotation is
    // 0; pulled 45° to the right it is -π/4.
    b.setRotation(std::atan2(c.y - p.y, c.x - p.x) - std::numbers::pi / 2);
    // Pivot and tie are global points, while the canvas moves with the frame and draws in its own
    // coordinates.
    const Point from = strings_->globalToLocal(p), to = strings_->globalToLocal(balls_[i]->weldP());
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
  }
}

// The balls and the panel were added with addBody and addBodyAt, not as the frame's children, so
// they are released here, before the base gives up the frame.
void TwoPendulum::destory() {
  for (auto& ball : balls_) {
    if (!ball) continue;
    removeBody(ball);
    ball->destory();
  }
  if (panel_) panel_->destory();
  for (auto& r : rods_) r.reset();
  Box::destory();
}

}  // namespace mech
