/*
 * Runs the projectile experiment: a ball leaves a sloping track, crosses the board and is stopped
 * by a bar, and its hit is marked on the paper. launch() frees the ball and adds the collision
 * listener, update() samples the flight of a fresh series, and onHit() draws the dot and sets
 * hit_. While hit_ is set, launch() only works the lamp; barBegan() welds the ball back and clears
 * it, so touching the bar readies the next shot. Letting go of the knob starts a new series in a
 * new colour. Points are kept in board coordinates.
 */
#include "mech/apparatus/projectile/PingpaoExp.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/M.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::PINGPAO_EXP;
// The track weld's point on the track.
constexpr phys::Vec2 kTrackWeldAt{170, 60};
// The text buttons stand 180 apart.
constexpr double kTextButtonWidth = 170;

}  // namespace

std::shared_ptr<PingpaoExp> PingpaoExp::create() { return std::shared_ptr<PingpaoExp>(new PingpaoExp()); }

PingpaoExp::PingpaoExp() : Box(0, 0, kWidth, kHeight) {
  // The rectangle runs from -700 to 400 across and from -550 to 350 down.
  _dragRect = display::Rectangle{-700, -550, 1100, 900};
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
}

PingpaoExp::~PingpaoExp() = default;

// May give null; launch() then releases its lock at once and cancelLight() skips the cancelling.
platform::core::TimerQueue* PingpaoExp::timers() const {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

// Converts a world point to the board's own coordinates, and toWorld() is its inverse. Before the
// body exists only the display position is taken off, without any rotation.
Point PingpaoExp::toBoard(phys::Vec2 world) const {
  if (!_body) return {world.x - x(), world.y - y()};
  const auto p = _body->worldPointToLocal(world);
  return {p.x, p.y};
}

phys::Vec2 PingpaoExp::toWorld(Point board) const {
  if (!_body) return {board.x + x(), board.y + y()};
  return _body->localPointToWorld({board.x, board.y});
}

void PingpaoExp::init() {
  const bool fresh = !_body;
  // The paper and then the curves are added over the background before the parts exist. Neither
  // takes touches, so they do not block what lies under them.
  if (fresh && !bg_) {
    bg_ = getImage(kAtlas, "bg");
    bg_->setPivotX(bg_->width() / 2);
    bg_->setPivotY(bg_->height() / 2);
    addChild(bg_);
    paper_ = display::Canvas::create();
    paper_->setTouchable(false);
    addChild(paper_);
    curves_ = display::Canvas::create();
    curves_->setTouchable(false);
    addChild(curves_);
  }
  Box::init();
  // The parts and listeners are built once, on the init() that creates the body; a repeated call
  // would otherwise double them.
  if (!fresh || !_body || _body->shapes().empty()) return;
  // As a sensor the board's own box pushes nothing away, so the ball can fly and the bar can slide
  // in front of it.
  _body->shapes().front()->setSensorEnabled(true);
  buildParts();
  buildControls();
  hookListeners();
  // Opens the first series, so that launch(), onHit() and update() have a series_.back() to write
  // to.
  startSeries(color_);
}

void PingpaoExp::buildParts() {
  track_ = Guidao::create();
  addBody(track_);
  const auto trackAt = toWorld({kTrackX, kTrackY});
  track_->setX(trackAt.x);
  track_->setY(trackAt.y);
  track_->init();
  track_->setAllowRotation(false);
  // Dragging the track moves the whole board, since the track is welded to it.
  track_->setDragBody(_body);
  if (auto tb = track_->body()) {
    // The board's anchor is whatever board point lies under the track's weld point while the track
    // is still untilted. The two anchors therefore coincide, and the weld's phase turns the track
    // about that point without shifting it.
    const auto under = _body->worldPointToLocal(tb->localPointToWorld(kTrackWeldAt));
    trackWeld_ = JointUtil::createWeldJoint(tb, _body, kTrackWeldAt, under);
    // The phase is the angle the weld holds between the two bodies; levelTrack() later sets it to
    // 0.
    if (trackWeld_) trackWeld_->phase = kTrackTilt;
  }

  bar_ = Henggang::create(getImage(kAtlas, "hg"));
  addBody(bar_);
  const auto barAt = toWorld({kBarX, kBarY});
  bar_->setX(barAt.x);
  bar_->setY(barAt.y);
  bar_->init();
  if (auto bb = bar_->body()) {
    // Two joints hold the bar. The weld fixes it at one height and is taken out during a drag; the
    // line joint stays in and keeps it on a vertical rail, with board y from kBarFloorY -
    // kBarTravel to kBarFloorY.
    barWeld_ = JointUtil::createWeldJoint(bb, _body, {0, 0}, {kBarX, kBarY});
    barLine_ = JointUtil::createLineJoint(bb, _body, bb->position(), toWorld({kBarX, kBarFloorY}), {0, 1}, 0,
                                          kBarTravel);
  }

  // The two callback types narrow the listener to this ball meeting this bar, so contact with the
  // track does not count as a hit.
  ballType_ = phys::CbType::create("pingpaoBall");
  barType_ = phys::CbType::create("pingpaoBar");
  if (track_->ball()) track_->ball()->cbTypes().add(ballType_);
  if (auto bb = bar_->body()) bb->cbTypes().add(barType_);
  std::weak_ptr<PingpaoExp> weak = std::static_pointer_cast<PingpaoExp>(shared_from_this());
  // The listener is only created here; launch() puts it into the world. It holds the board weakly,
  // and returning nullopt gives the solver no verdict of its own on the contact.
  hitListener_ = phys::PreListener::create(phys::InteractionType::Collision, {ballType_}, {barType_},
                                           [weak](phys::PreCallback&) -> std::optional<phys::PreFlag> {
                                             if (auto self = weak.lock()) self->onHit();
                                             return std::nullopt;
                                           });
}

void PingpaoExp::buildControls() {
  auto& locale = physics::Locale::getInstance();
  // Places a picture with a text bubble on it. bubbleX and bubbleTop say where the bubble begins
  // inside the picture; its width is what remains to the right of bubbleX.
  auto tip = [this](const char* picture, const std::string& text, double x, double y, double bubbleX, double bubbleTop) {
    auto box = display::Sprite::create();
    auto img = getImage(kAtlas, picture);
    box->addChild(img);
    // The bubble's text in one line, smaller when it is long (an English one).
    double size = 24;
    const double bubbleW = img->width() - bubbleX;
    auto label = display::TextField::create(bubbleW - 20, 58, text);
    label->setFontName("Arial");
    label->setFontSize(size);
    // Auto-size makes width() the width of the text itself, so the loop can measure it. The size
    // drops by one from 24 until the line fits or reaches 14, where it stops even if the text is
    // still too wide. Auto-size then goes off, so that the fixed box can centre the text.
    label->setAutoSize(display::TextField::AutoSize::Both);
    while (label->width() > bubbleW - 24 && size > 14) label->setFontSize(--size);
    label->setAutoSize(display::TextField::AutoSize::None);
    label->setWidth(bubbleW - 20);
    label->setHeight(58);
    label->setColor(0x2E4A62);
    label->setHAlign("center");
    label->setVAlign("center");
    label->setX(bubbleX + 10);
    label->setY(bubbleTop + 2);
    box->addChild(label);
    box->setX(x);
    box->setY(y);
    box->setTouchable(false);
    addChild(box);
    return std::static_pointer_cast<display::DisplayObject>(box);
  };
  tip_ = tip("tip", locale.getProperty("pingpao_tip_knob"), -680, -570, 140, 0);
  tip1_ = tip("tip1", locale.getProperty("pingpao_tip_level"), -580, -400, 0, 80);

  auto btnTexture = getTexture(kAtlas, "btn");
  launchBtn_ = ui::Button::create();
  // Without the texture the button keeps its own skin and size. With it, the up and down skins are
  // cleared so that the one default picture serves those states.
  if (btnTexture) {
    launchBtn_->setDefaultSkin(getImage(kAtlas, "btn"));
    launchBtn_->setUpSkin(nullptr);
    launchBtn_->setDownSkin(nullptr);
    launchBtn_->setWidth(btnTexture->width());
    launchBtn_->setHeight(btnTexture->height());
  }
  launchBtn_->setPivotX(launchBtn_->width() / 2);
  // The pivot row is also what the press effect squeezes towards: at scaleY 0.9 the row 35 px down
  // stays at y 400 and the rest closes in on it.
  launchBtn_->setPivotY(35);
  launchBtn_->setX(-250);
  launchBtn_->setY(400);
  addChild(launchBtn_);

  auto light = [this](const char* name) {
    auto img = getImage(kAtlas, name);
    img->setPivotX(img->width() / 2);
    img->setPivotY(img->height() / 2);
    img->setX(-290);
    img->setY(370);
    img->setTouchable(false);
    addChild(img);
    return img;
  };
  // Both lamps stand on the same spot, and setLight() shows one and hides the other.
  lightOff_ = light("light0");
  lightOn_ = light("light1");
  lightOn_->setVisible(false);

  auto textButton = [this](const std::string& label, double x, double y) {
    // A short (Chinese) caption is spread over the button; a longer one is not.
    const bool spread = ui::utf8::decode(label).size() <= 4;
    auto b = ControlsViewUtil::simpleButton(
        label, 30, [spread](ui::ButtonParams& p) { p.labelOffsetX = spread ? 5 : 0; },
        [spread](ui::TextFormat& f) { f.setLetterSpacing(spread ? 10 : 0); });
    b->setX(x);
    b->setY(y);
    // At 170 wide and 180 apart, the two buttons leave a gap of 10 px.
    b->setWidth(kTextButtonWidth);
    addChild(b);
    return b;
  };
  curvesBtn_ = textButton(locale.getProperty("pingpao_show"), 50, 330);
  clearBtn_ = textButton(locale.getProperty("pingpao_clear"), 230, 330);
}

void PingpaoExp::hookListeners() {
  std::weak_ptr<PingpaoExp> weak = std::static_pointer_cast<PingpaoExp>(shared_from_this());
  // Wraps a method without arguments as a listener. The weak pointer keeps the listeners from
  // holding the board alive through its own children, and a call after its end does nothing.
  auto on = [weak](void (PingpaoExp::*f)()) {
    return [weak, f](display::Event&) {
      if (auto self = weak.lock()) ((*self).*f)();
    };
  };
  launchBtn_->addEventListener(display::Event::TRIGGERED, on(&PingpaoExp::launch));
  curvesBtn_->addEventListener(display::Event::TRIGGERED, on(&PingpaoExp::toggleCurves));
  clearBtn_->addEventListener(display::Event::TRIGGERED, on(&PingpaoExp::clearAll));
  bar_->addEventListener("began", on(&PingpaoExp::barBegan));
  bar_->addEventListener("moved", on(&PingpaoExp::barMoved));
  bar_->addEventListener("ended", on(&PingpaoExp::barEnded));
  track_->addEventListener("began", on(&PingpaoExp::knobBegan));
  track_->addEventListener("ended", on(&PingpaoExp::knobEnded));

  // The first drag on the track (outside the knob, which keeps its touches) levels it.
  listeningTrack_ = true;
  // A raw pointer is captured because a shared one, kept in the track's own listener, would keep
  // the track alive for good.
  display::DisplayObject* trackPtr = track_.get();
  track_->addEventListener(display::TouchEvent::TOUCH, [weak, trackPtr](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te || !self->listeningTrack_) return;
    if (te->getTouch(*trackPtr, display::TouchPhase::Moved)) self->levelTrack();
  });

  // The launch button's own touches hold the board still while a flight is on.
  display::DisplayObject* btnPtr = launchBtn_.get();
  launchBtn_->addEventListener(display::TouchEvent::TOUCH, [weak, btnPtr](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    if (auto t = te->getTouch(*btnPtr, display::TouchPhase::Began)) {
      // Dragging is switched off on the press, before launch() runs on the trigger, so a finger
      // sliding on the button does not pull the board along.
      self->setAllowDrag(false);
      self->launchBtn_->setScaleY(0.9);
      self->pressAt_ = {t->globalX(), t->globalY()};
    }
    if (auto t = te->getTouch(*btnPtr, display::TouchPhase::Ended)) {
      const double moved = M::getXYLen(self->pressAt_.x, self->pressAt_.y, t->globalX(), t->globalY());
      // True when the ball is off its weld and has already hit the bar, so no flight is left to
      // protect.
      const bool caught = self->track_ && self->track_->_ballwj && !self->track_->_ballwj->world() && self->hit_;
      // A short tap leaves dragging off for the flight, and onHit() restores it. A finger that
      // went further than kFreeDistance restores it at once.
      if (moved > kFreeDistance || caught) self->setAllowDrag(true);
      self->launchBtn_->setScaleY(1);
    }
  });
}

void PingpaoExp::levelTrack() {
  // The weld stays in the world; with its phase at 0 the solver turns the track level. Used for
  // the first drag on the track and for a record saved with a level track.
  if (trackWeld_) trackWeld_->phase = 0;
  trackLevel_ = true;
  listeningTrack_ = false;
  if (tip1_) tip1_->setVisible(false);
}

void PingpaoExp::startSeries(std::uint32_t color) {
  PingpaoFit::Series s;
  s.color = color;
  series_.push_back(std::move(s));
}

void PingpaoExp::setLight(bool on) {
  if (lightOn_) lightOn_->setVisible(on);
  if (lightOff_) lightOff_->setVisible(!on);
}

// Setting the id back to 0 marks that no timeout is pending, so a second call is harmless.
void PingpaoExp::cancelLight() {
  if (lightTimer_)
    if (auto* t = timers()) t->cancel(lightTimer_);
  lightTimer_ = 0;
}

void PingpaoExp::launch() {
  // Presses within kLockMs of an accepted one are ignored; the timeout clears the lock and the
  // lamp together.
  if (lock_) return;
  lock_ = true;
  setLight(true);
  cancelLight();
  std::weak_ptr<PingpaoExp> weak = std::static_pointer_cast<PingpaoExp>(shared_from_this());
  auto release = [weak] {
    if (auto self = weak.lock()) {
      self->lightTimer_ = 0;
      self->lock_ = false;
      self->setLight(false);
    }
  };
  if (auto* t = timers())
    lightTimer_ = t->setTimeout(kLockMs, release, weak);
  else
    release();
  // After a hit the lamp still flashes, but no ball goes until the bar is touched.
  if (hit_ || !track_) return;
  auto& world = MechEngine::getInstance().space();
  // Taken out first, because the listener may still be in from an earlier launch that hit nothing;
  // this way it is registered once.
  world.removeListener(hitListener_);
  world.addListener(hitListener_);
  track_->open();
  setAllowDrag(false);
  // Only a series with fewer than two points has its flight sampled. Later launches in the same
  // series add just their hit points.
  if (!series_.empty() && series_.back().points.size() < 2) recording_ = true;
}

void PingpaoExp::onHit() {
  // The contact may be reported again while the ball lies on the bar; hit_ lets one flight leave
  // one dot.
  if (hit_ || series_.empty() || !track_ || !track_->ball()) return;
  hit_ = true;
  // Taken in board coordinates, so dots and curves stay in place on the paper when the board is
  // moved.
  const auto at = toBoard(track_->ball()->position());
  auto& g = paper_->graphics();
  g.lineStyle(0, 0, 0);
  g.beginFill(series_.back().color);
  g.drawCircle(at.x, at.y, kDotRadius);
  g.endFill();
  series_.back().points.push_back(at);
  // Hits alone are counted here; the samples from update() enlarge points but not length.
  series_.back().length += 1;
  // The ball is stopped but not welded; it goes back to the knob when barBegan() calls close().
  track_->freezzBall();
  setAllowDrag(true);
  if (curvesShown_) drawCurves();
}

void PingpaoExp::drawCurves() {
  auto& g = curves_->graphics();
  drawn_.clear();
  for (const auto& s : series_) {
    const auto line = PingpaoFit::seriesCurve(s);
    // A line needs two points, so a series that yields fewer is passed over. drawn_ keeps the
    // lines that were really drawn.
    if (line.size() < 2) continue;
    g.lineStyle(2, s.color, 1);
    g.moveTo(line.front().x, line.front().y);
    for (std::size_t i = 1; i < line.size(); ++i) g.lineTo(line[i].x, line[i].y);
    drawn_.push_back(line);
  }
}

void PingpaoExp::toggleCurves() {
  auto& locale = physics::Locale::getInstance();
  if (!curvesShown_) {
    curvesBtn_->setLabel(locale.getProperty("pingpao_hide"));
    drawCurves();
    curvesShown_ = true;
  } else {
    curvesBtn_->setLabel(locale.getProperty("pingpao_show"));
    curves_->graphics().clear();
    drawn_.clear();
    curvesShown_ = false;
  }
}

// Wipes dots, series and curves and returns the button to its "show" caption. A new series in the
// current colour is opened at once, so the next hit has somewhere to go.
void PingpaoExp::clearAll() {
  paper_->graphics().clear();
  series_.clear();
  startSeries(color_);
  curvesBtn_->setLabel(physics::Locale::getInstance().getProperty("pingpao_show"));
  curves_->graphics().clear();
  drawn_.clear();
  curvesShown_ = false;
}

void PingpaoExp::barBegan() {
  // Grabbing the bar resets the shot: the ball returns to the knob, the listener leaves the world,
  // and with hit_ cleared launch() can free the ball again.
  if (track_) track_->close();
  MechEngine::getInstance().space().removeListener(hitListener_);
  hit_ = false;
}

void PingpaoExp::barMoved() {
  if (barWeld_)
    if (auto* w = barWeld_->world()) w->removeConstraint(barWeld_);
}

void PingpaoExp::barEnded() {
  if (!barWeld_ || !bar_ || !bar_->body()) return;
  // Held where it was let go, on its rails (the line joint's travel).
  const auto at = toBoard(bar_->body()->position());
  // The anchor is set before the weld returns, otherwise the bar would be pulled back to its old
  // height. x is always kBarX, and y is clamped because the joint can give a little during a drag.
  barWeld_->anchor2 = {kBarX, std::clamp(at.y, kBarFloorY - kBarTravel, kBarFloorY)};
  if (!barWeld_->world()) MechEngine::getInstance().space().addConstraint(barWeld_);
}

void PingpaoExp::knobBegan() {
  if (tip_) tip_->setVisible(false);
}

void PingpaoExp::knobEnded() {
  // Each release of the knob starts a series, even if the knob did not move, so hits from
  // different launch speeds are not joined in one curve.
  color_ = M::getRandColor();
  startSeries(color_);
}

PingpaoExp::Value PingpaoExp::getData() {
  auto record = Box::getData();
  if (track_) record["knobX"] = track_->knobX();
  if (bar_ && bar_->body()) {
    // With the weld in, its anchor is the exact resting height; during a drag the weld is out and
    // the body's own position is used.
    const double y = barWeld_ && barWeld_->world() ? barWeld_->anchor2.y : toBoard(bar_->body()->position()).y;
    record["barY"] = y;
  }
  record["level"] = trackLevel_;
  return record;
}

void PingpaoExp::setData(const Value& record) {
  // The settings as the record gives them, checked: a key that is absent or
  // not a finite number leaves the starting setting.
  auto number = [&record](const char* key) -> std::optional<double> {
    const auto& v = record[key];
    if (!v.isNumber() || !std::isfinite(v.toNumber())) return std::nullopt;
    return v.toNumber();
  };
  const auto knob = number("knobX"), barY = number("barY");
  const bool level = record["level"].isBool() && record["level"].toBool();
  Box::setData(record);
  if (!_body || !track_ || !bar_) return;
  if (knob) {
    track_->setKnobX(*knob);
    // The weld's anchor has moved with the knob; putting the ball there at once spares it being
    // dragged through the track.
    track_->holdBall();
  }
  if (barY && bar_->body() && barWeld_) {
    // A height outside the rail is brought to its nearest end. Body and anchor then get the same
    // y, so the weld has nothing to correct.
    const double y = std::clamp(*barY, kBarFloorY - kBarTravel, kBarFloorY);
    bar_->body()->setPosition(toWorld({kBarX, y}));
    bar_->body()->setVelocity({0, 0});
    barWeld_->anchor2 = {kBarX, y};
  }
  // Only a stored true levels the track; an absent key leaves it as it is.
  if (level) levelTrack();
}

void PingpaoExp::update() {
  Box::update();
  if (!recording_ || !track_ || !track_->ball() || series_.empty()) return;
  auto& s = series_.back();
  if (s.points.size() > kMostSampled) recording_ = false;
  const auto at = toBoard(track_->ball()->position());
  // Places further left than 5 px before kStartX are skipped, which keeps the run-up out of the
  // curve.
  if (at.x > PingpaoFit::kStartX - 5) s.points.push_back(at);
}

void PingpaoExp::destory() {
  // The teardown goes from the outside in: timer and listener first, so nothing calls back, then
  // the joints while both their bodies exist, then track and bar, and the board's own body last.
  cancelLight();
  auto& world = MechEngine::getInstance().space();
  if (hitListener_) world.removeListener(hitListener_);
  // The three joints have different types, so they are cast to their common base for one loop; one
  // that was never made, or is out of the world as the bar's weld is during a drag, is skipped.
  for (auto j : {std::static_pointer_cast<phys::Constraint>(trackWeld_),
                 std::static_pointer_cast<phys::Constraint>(barWeld_),
                 std::static_pointer_cast<phys::Constraint>(barLine_)})
    if (j && j->world()) world.removeConstraint(j);
  if (track_) {
    track_->removeEventListeners(display::TouchEvent::TOUCH);
    removeBody(track_);
    track_->destory();
  }
  if (bar_) {
    removeBody(bar_);
    bar_->destory();
  }
  recording_ = false;
  Box::destory();
}

}  // namespace mech
