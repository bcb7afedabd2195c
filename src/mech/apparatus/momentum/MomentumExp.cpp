/*
 * Simulates a collision experiment with two balls and a record sheet. init builds shapes, bodies,
 * listeners, controls and touch hooks in that order, as later steps use what earlier ones made.
 * launch takes the welds off and arms the contact listeners; update then watches ball 1 along the
 * track, onSeparate corrects the speeds after the hit, and onLanding puts dots on the paper, until
 * resetBalls welds the balls back. A flag beside each listener tells whether it is in the space.
 * setData either fills the fields before the build or applies them to the finished set-up.
 */
#include "mech/apparatus/momentum/MomentumExp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "physics/logging/Printer.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "platform/ui/Skins.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
namespace ui = platform::ui;
using display::Point;
using R = MomentumReading;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::MOMENTUM_EXP;
constexpr double kBaseW = 492, kBaseH = 141;
constexpr double kAside = std::numbers::pi / 2;
constexpr double kPostTweenSeconds = 0.5;
constexpr double kSlideSeconds = 0.5;
constexpr double kSheetSkew = -std::numbers::pi / 6;
// Where the lifted sheet stands, and the room it keeps from the mass
// sliders' labels ("15g") so that it never hides them.
constexpr double kSheetLiftX = 400, kSheetLiftY = -100, kSheetGap = 20;
// Balls closer than a diameter and this are taken to touch.
constexpr double kTouchGap = 0.5;

platform::core::TimerQueue* timers() {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

// Without friction a contact puts no spin on a ball, and elasticity 1 lets two such balls keep
// their kinetic energy in the hit.
phys::Material ballMaterial() {
  phys::Material m;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.elasticity = 1;
  return m;
}

}  // namespace

std::shared_ptr<MomentumExp> MomentumExp::create() { return std::shared_ptr<MomentumExp>(new MomentumExp()); }

MomentumExp::MomentumExp() : Box(0, 0, kBaseW, kBaseH) {
  _dragRect = display::Rectangle{-480, -330, 1100, 680};
  setAllowRotation(false);
  setAllowSlice(false);
  floorPic_ = picture("paper", 254, 256);
  carbonPic_ = picture("carbonpaper", 238, 248);
  picture("lianjie", -35, -31);
  picture("line", -40, 105);
  picture("base", -268, -31);
  stick_ = picture("stick", kPostX - 1, -48);
  if (stick_) stick_->setRotation(kAside);
  picture("bracket", kPostX - 6, -47);
  picture("trackh", -244, -154);

  ui::ButtonParams p;
  if (auto t = getTexture(kAtlas, "btn")) {
    p.defaultSkin = ui::Skins::image(t);
  }
  launchBtn_ = ui::Button::create(p);
  launchBtn_->validate();
  launchBtn_->setPivotX(launchBtn_->width() / 2);
  launchBtn_->setPivotY(35);
  launchBtn_->setX(-450);
  launchBtn_->setY(-5);
  addChild(launchBtn_);

  auto frames = getTextures(kAtlas, "light");
  // One grey frame serves when the pictures are missing, so the clip has a frame 0; launch limits
  // its frame number for the same case.
  if (frames.empty()) frames = {display::Texture::fromColor(20, 20, 0x808080)};
  lamp_ = display::MovieClip::create(frames);
  lamp_->stop();
  lamp_->setCurrentFrame(0);
  lamp_->setPivotX(lamp_->width() / 2);
  lamp_->setPivotY(lamp_->height() / 2);
  lamp_->setX(-490);
  lamp_->setY(-30);
  lamp_->setTouchable(false);
  addChild(lamp_);

  ballPic_ = picture("ball", -378, -218);
  glassPic_ = picture("glassball", kPostX, kPostY);
  xfz_ = picture("xfz", -422, -234);
  picture("track", -246, -141);
  xf_ = picture("xf", -422, -230);
}

MomentumExp::~MomentumExp() = default;

// Centres and places a picture that ignores touches, or returns null when the atlas lacks it,
// which is why users of the kept pictures check them. A new picture lies above those added
// earlier.
std::shared_ptr<display::Image> MomentumExp::picture(const std::string& name, double x, double y) {
  auto image = getImage(kAtlas, name);
  if (!image) return nullptr;
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() / 2);
  image->setX(x);
  image->setY(y);
  image->setTouchable(false);
  addChild(image);
  return image;
}

// Turns the set-up's coordinates into world ones. Before the body exists the view's position
// serves, which takes the set-up as unturned.
phys::Vec2 MomentumExp::world(double x, double y) const {
  if (_body) return _body->localPointToWorld({x, y});
  return {this->x() + x, this->y() + y};
}

std::string MomentumExp::getExpCount() const { return R::configKey(m1_, m2_, catchX_); }

void MomentumExp::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  buildShapes();
  buildBodies();
  buildListeners();
  buildControls();
  hookTouches();
  // Catch and target are placed once the welds exist, because both are moved by way of weld
  // anchors. A target that setData put on the post before the build is taken up here.
  moveCatch(catchX_);
  if (onPost_) placeTarget(true);
  paper_->initFirstPoint({R::kOriginX, 0});
  paper_->clear(getExpCount());
}

void MomentumExp::buildShapes() {
  _body->clearShapes();
  const phys::Material mat = phys::Material::defaults();
  auto base = phys::Shape::box(kBaseW, kBaseH, {-267, -31}, 0, mat);
  base->setSensorEnabled(true);
  _body->addShape(base);
  // The incline: a 375 × 20 bar at (−320, 30), turned about the body's origin.
  const double a = R::kInclineAngle;
  const phys::Vec2 c{-320 * std::cos(a) - 30 * std::sin(a), -320 * std::sin(a) + 30 * std::cos(a)};
  _body->addShape(phys::Shape::box(375, 20, c, a, mat));
  _body->addShape(phys::Shape::box(120, 20, {-100, -54}, 0, mat));
  auto floor = phys::Shape::box(785, 151, {253, 256}, 0, mat);
  floor->setSensorEnabled(true);
  _body->addShape(floor);
  // The post starts as a sensor because the stick lies aside; setPostRotation makes it solid when
  // the stick stands.
  post_ = phys::Shape::box(10, 20, {kPostX, -54}, 0, mat);
  post_->setSensorEnabled(true);
  _body->addShape(post_);
  restRotation_ = kAside;
}

void MomentumExp::buildBodies() {
  auto& space = MechEngine::getInstance().space();
  type1_ = phys::CbType::create("momentumBall1");
  type2_ = phys::CbType::create("momentumBall2");
  typeCarbon_ = phys::CbType::create("momentumCarbon");
  // Ball 1 starts at its catch (held there by its weld from the first step).
  const double cy = R::catchY(catchX_);
  ball1_ = phys::Body::create(phys::BodyType::Dynamic, world(catchX_ + R::kAnchorDx, cy + R::kAnchorDy));
  ball1_->addShape(phys::Shape::circle(kBallRadius, {}, ballMaterial()));
  ball1_->setMass(m1_);
  ball1_->cbTypes().add(type1_);
  ball2_ = phys::Body::create(phys::BodyType::Dynamic, world(kAsideX, kAsideY));
  ball2_->addShape(phys::Shape::circle(kBallRadius, {}, ballMaterial()));
  ball2_->setMass(m2_);
  ball2_->cbTypes().add(type2_);
  // The 30 px high body centred at 263 has its top at 248, the height at which the carbon paper
  // picture is centred.
  carbon_ = phys::Body::create(phys::BodyType::Dynamic, world(238, 263));
  // As wide as the record sheet: a landing anywhere on the sheet leaves a dot.
  carbon_->addShape(phys::Shape::box(Paper::kWidth, 30, {}, 0, phys::Material::defaults()));
  carbon_->cbTypes().add(typeCarbon_);
  // These bodies have no view: the frame loop puts every body's view on
  // that body, and the set-up's view stands on its own body alone.
  for (auto& b : {ball1_, ball2_, carbon_}) space.addBody(b);
  // The anchors on the set-up are the same points the bodies were created at, so the welds have
  // nothing to pull at first. moveCatch and placeTarget later move the anchors of the two balls.
  weld1_ = JointUtil::createWeldJoint(ball1_, _body, {0, 0}, {catchX_ + R::kAnchorDx, cy + R::kAnchorDy});
  weld2_ = JointUtil::createWeldJoint(ball2_, _body, {0, 0}, {kAsideX, kAsideY});
  weldCarbon_ = JointUtil::createWeldJoint(carbon_, _body, {0, 0}, {238, 263});
}

// Creates the listeners without putting them in the space; launch and update do that through arm
// and passTrack. The handlers hold the set-up weakly, so a listener does not keep it alive.
void MomentumExp::buildListeners() {
  std::weak_ptr<MomentumExp> weak = std::static_pointer_cast<MomentumExp>(shared_from_this());
  separation_ = phys::InteractionListener::create(phys::CbEvent::End, phys::InteractionType::Collision, {type1_},
                                                  {type2_}, [weak](phys::InteractionCallback&) {
                                                    if (auto self = weak.lock()) self->onSeparate();
                                                  });
  landing1_ = phys::InteractionListener::create(phys::CbEvent::Begin, phys::InteractionType::Collision, {type1_},
                                                {typeCarbon_}, [weak](phys::InteractionCallback&) {
                                                  if (auto self = weak.lock()) self->onLanding(true);
                                                });
  typeTrack_ = phys::CbType::create("momentumTrack");
  // The type goes on the whole body, so while passTrack_ is in the space ball 1 meets neither the
  // bars nor the post.
  _body->cbTypes().add(typeTrack_);
  passTrack_ = phys::PreListener::create(phys::InteractionType::Collision, {type1_}, {typeTrack_},
                                         [](phys::PreCallback&) -> std::optional<phys::PreFlag> {
                                           return phys::PreFlag::Ignore;
                                         });
  landing2_ = phys::InteractionListener::create(phys::CbEvent::Begin, phys::InteractionType::Collision, {type2_},
                                                {typeCarbon_}, [weak](phys::InteractionCallback&) {
                                                  if (auto self = weak.lock()) self->onLanding(false);
                                                });
}

void MomentumExp::buildControls() {
  auto& locale = physics::Locale::getInstance();
  auto button = [this](const std::string& label, double x, double y) {
    auto b = ControlsViewUtil::spreadButton(label, 30, 5, 10);
    b->setX(x);
    b->setY(y);
    addChild(b);
    return b;
  };
  resetBtn_ = button(locale.getProperty("reset"), -300, -50);
  showBtn_ = button(locale.getProperty("momentum_show"), 100, 280);
  newBtn_ = button(locale.getProperty("momentum_new_paper"), 280, 280);

  label1_ = locale.getProperty("momentum_left_mass");
  label2_ = locale.getProperty("momentum_right_mass");
  auto slider = [this](const std::string& label, double min, double max, double value, double y) {
    auto s = ItemSlider::create();
    s->setScaleX(0.8);
    s->setScaleY(0.8);
    s->setX(-500);
    s->setY(y);
    addChild(s);
    Value row = Value::object();
    // The label is also the key by which the CHANGE handler tells the sliders apart, so the two
    // texts have to differ and match label1_ and label2_.
    row["textLeft"] = label;
    row["textRight"] = "g";
    Value range = Value::object();
    range["min"] = min;
    range["max"] = max;
    range["step"] = 1;
    range["value"] = value;
    row["slider"] = range;
    s->setData(row);
    s->resetDecimalNum();
    return s;
  };
  slider1_ = slider(label1_, kMass1Min, kMass1Max, m1_, 50);
  slider2_ = slider(label2_, kMass2Min, kMass2Max, m2_, 100);

  paper_ = Paper::create();
  paper_->setVisible(false);
  addChild(paper_);
  tip_ = picture("tip", -220, -167);
  tip1_ = picture("tip1", 0, -20);
}

void MomentumExp::hookTouches() {
  std::weak_ptr<MomentumExp> weak = std::static_pointer_cast<MomentumExp>(shared_from_this());
  auto on = [weak](auto f) {
    return [weak, f](display::Event& e) {
      if (auto self = weak.lock()) f(*self, e);
    };
  };
  launchBtn_->addEventListener(display::Event::TRIGGERED, on([](MomentumExp& s, display::Event&) { s.launch(); }));
  launchBtn_->addEventListener(display::TouchEvent::TOUCH, on([](MomentumExp& s, display::Event& e) {
                                 auto* te = dynamic_cast<display::TouchEvent*>(&e);
                                 if (!te) return;
                                 if (te->getTouch(*s.launchBtn_, display::TouchPhase::Began)) {
                                   // The set-up may not be dragged while the button is pressed, or
                                   // the press would move it about; the touch's end allows
                                   // dragging again.
                                   s.setAllowDrag(false);
                                   s.launchBtn_->setScaleY(0.9);
                                 }
                                 if (te->getTouch(*s.launchBtn_, display::TouchPhase::Ended)) {
                                   s.setAllowDrag(true);
                                   s.launchBtn_->setScaleY(1);
                                 }
                               }));
  resetBtn_->addEventListener(display::Event::TRIGGERED,
                              on([](MomentumExp& s, display::Event&) { s.resetBalls(); }));
  showBtn_->addEventListener(display::Event::TRIGGERED,
                             on([](MomentumExp& s, display::Event&) { s.toggleSheet(); }));
  newBtn_->addEventListener(display::Event::TRIGGERED, on([](MomentumExp& s, display::Event&) { s.newSheet(); }));
  addEventListener(display::Event::CHANGE, on([](MomentumExp& s, display::Event& e) {
                     const Value data = e.data().value();
                     const std::string label = data["label"].isNullish() ? "" : data["label"].toString();
                     const double num = data["num"].toNumber();
                     if (label == s.label1_) s.setMass1(num);
                     if (label == s.label2_) s.setMass2(num);
                   }));
  if (xf_) {
    xf_->setTouchable(true);
    xf_->addEventListener(display::TouchEvent::TOUCH,
                          on([](MomentumExp& s, display::Event& e) { s.onCatchTouch(e); }));
  }
  if (glassPic_) {
    glassPic_->setTouchable(true);
    glassPic_->addEventListener(display::TouchEvent::TOUCH, on([](MomentumExp& s, display::Event& e) {
                                  auto* te = dynamic_cast<display::TouchEvent*>(&e);
                                  if (te && te->getTouch(*s.glassPic_, display::TouchPhase::Ended)) s.toggleTarget();
                                }));
  }
}

void MomentumExp::onCatchTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  auto touch = te->getTouch(*xf_);
  if (!touch) return;
  // The catch's touch starts no drag of the set-up; its end reaches the
  // bench, which makes the move an undo step.
  if (touch->phase() != display::TouchPhase::Ended) e.stopPropagation();
  const Point at = globalToLocal({touch->globalX(), touch->globalY()});
  switch (touch->phase()) {
    case display::TouchPhase::Began:
      catchDragging_ = true;
      // Keeps the distance between finger and catch, so the catch does not jump: grabbed at -410
      // with the catch at -422 the distance is 12, and a move to -400 asks for -412, which
      // moveCatch then clamps.
      grab_ = {at.x - xf_->x(), at.y - xf_->y()};
      if (tip_) tip_->setVisible(false);
      break;
    case display::TouchPhase::Moved:
      if (catchDragging_) moveCatch(at.x - grab_.x);
      break;
    case display::TouchPhase::Ended:
      catchDragging_ = false;
      break;
    default:
      break;
  }
}

// Clamps x and derives y from it, so the finger's height does not matter. Moving the anchor
// carries ball 1 along while its weld is in the space; after a launch it just sets where
// resetBalls will put the ball.
void MomentumExp::moveCatch(double x) {
  catchX_ = R::clampCatchX(x);
  const double y = R::catchY(catchX_);
  if (xf_) {
    xf_->setX(catchX_);
    xf_->setY(y);
  }
  if (xfz_) {
    xfz_->setX(catchX_);
    xfz_->setY(y - 4);
  }
  if (weld1_) weld1_->anchor2 = {catchX_ + R::kAnchorDx, y + R::kAnchorDy};
}

void MomentumExp::setMass1(double grams) {
  // The negated test also refuses NaN, which compares false with 0; zero, negative and infinite
  // masses are refused too. A mass set before ball1_ exists is kept in m1_, and buildBodies uses
  // it.
  if (!(grams > 0) || !std::isfinite(grams)) return;
  m1_ = grams;
  if (ball1_) ball1_->setMass(grams);
}

void MomentumExp::setMass2(double grams) {
  if (!(grams > 0) || !std::isfinite(grams)) return;
  m2_ = grams;
  if (ball2_) ball2_->setMass(grams);
}


// The flag mirrors whether the listener is in the space, so a second launch without a reset does
// not add it twice, and disarm does not remove one that is absent.
void MomentumExp::arm(const std::shared_ptr<phys::InteractionListener>& l, bool& flag) {
  if (!l || flag) return;
  addListeners(l);
  flag = true;
}

void MomentumExp::disarm(const std::shared_ptr<phys::InteractionListener>& l, bool& flag) {
  if (!l || !flag) return;
  removeListeners(l);
  flag = false;
}

// While on, ball 1 passes through the set-up's body, so that its fall is not caught by the end of
// the track or by the post.
void MomentumExp::passTrack(bool on) {
  if (!passTrack_ || on == passTrackArmed_) return;
  auto& space = MechEngine::getInstance().space();
  if (on)
    space.addListener(passTrack_);
  else
    space.removeListener(passTrack_);
  passTrackArmed_ = on;
}

void MomentumExp::launch() {
  if (lock_ || !_body) return;
  lock_ = true;
  lamp_->setCurrentFrame(std::min(1, lamp_->numFrames() - 1));
  std::weak_ptr<MomentumExp> weak = std::static_pointer_cast<MomentumExp>(shared_from_this());
  auto unlock = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->lockTimer_ = 0;
    self->lock_ = false;
    self->lamp_->setCurrentFrame(0);
  };
  // The lock refuses further launches until the timer runs out. With no timer queue it is lifted
  // at once, as it would otherwise stay for good.
  if (auto* t = timers())
    lockTimer_ = t->setTimeout(kLaunchLockMs, unlock, weak);
  else
    unlock();
  auto& space = MechEngine::getInstance().space();
  if (weld1_->world()) space.removeConstraint(weld1_);
  arm(separation_, separationArmed_);
  arm(landing1_, landing1Armed_);
  // Ball 2 is freed just when it stands on the post. Aside it stays welded, and ball 1's landing
  // then counts as a run without a target.
  if (onPost_) {
    if (weld2_->world()) space.removeConstraint(weld2_);
    arm(landing2_, landing2Armed_);
  }
  launched_ = true;
}

void MomentumExp::resetBalls() {
  if (!_body) return;
  auto& space = MechEngine::getInstance().space();
  // Each ball is put back at its anchor before its weld holds it again, so
  // that no weld drags a ball through the track.
  auto hold = [&](const std::shared_ptr<phys::Body>& ball, const std::shared_ptr<phys::WeldJoint>& weld) {
    ball->setPosition(_body->localPointToWorld(weld->anchor2));
    ball->setRotation(0);
    BodyUtil::frezzBody(ball);
    if (!weld->world()) space.addConstraint(weld);
  };
  hold(ball1_, weld1_);
  hold(ball2_, weld2_);
  // With the listeners out of the space, the balls put back cannot leave dots. Ball 1 meets the
  // track again, and the post returns to the position placeTarget chose last.
  disarm(separation_, separationArmed_);
  disarm(landing1_, landing1Armed_);
  disarm(landing2_, landing2Armed_);
  passTrack(false);
  setPostRotation(restRotation_);
}

// A running tween is removed first, or it would go on turning the stick afterwards. The post is
// solid at rotation 0 alone, when it stands upright.
void MomentumExp::setPostRotation(double rotation) {
  display::Juggler::instance().removeTweens(stick_.get());
  if (stick_) stick_->setRotation(rotation);
  if (post_) post_->setSensorEnabled(rotation != 0);
}

void MomentumExp::toggleTarget() {
  // While ball 2 is off its weld, after a launch from the post, the touch is ignored until
  // resetBalls holds it again.
  if (!weld2_ || !weld2_->world()) return;
  placeTarget(!onPost_);
}

// Moves the weld's anchor, and the weld brings ball 2 there. restRotation_ keeps the matching
// position of the stick, because onSeparate knocks the stick aside and resetBalls has to put it
// back.
void MomentumExp::placeTarget(bool onPost) {
  if (onPost) {
    weld2_->anchor2 = {kPostX, kPostY};
    restRotation_ = 0;
    if (tip1_) tip1_->setVisible(false);
  } else {
    weld2_->anchor2 = {kAsideX, kAsideY};
    restRotation_ = kAside;
  }
  onPost_ = onPost;
  setPostRotation(restRotation_);
}

MomentumExp::Value MomentumExp::getData() {
  Value r = Box::getData();
  r["leftMass"] = m1_;
  r["rightMass"] = m2_;
  r["catchX"] = catchX_;
  r["onPost"] = onPost_;
  return r;
}

void MomentumExp::setData(const Value& record) {
  if (!record.isObject()) return Box::setData(record);
  // A missing key gives the fallback silently; a value that is not finite gives it with a log
  // line, since NaN differs from any number. Masses are rounded before the clamp, so 15.4 is taken
  // as 15 and logged as changed.
  auto number = [&](const char* key, double fallback, double lo, double hi, bool whole) {
    if (!record.has(key)) return fallback;
    double v = record[key].toNumber();
    const double kept = std::isfinite(v) ? std::clamp(whole ? std::round(v) : v, lo, hi) : fallback;
    if (kept != v) physics::Printer::print("MomentumExp", std::string(key) + " clamped", record[key].toString());
    return kept;
  };
  const double m1 = number("leftMass", kMass1, kMass1Min, kMass1Max, true);
  const double m2 = number("rightMass", kMass2, kMass2Min, kMass2Max, true);
  const double cx = number("catchX", kStartCatchX, R::kCatchMinX, R::kCatchMaxX, false);
  const bool post = record["onPost"].isBool() && record["onPost"].toBool();
  if (!_body) {
    // The build that Box::setData ends with takes them up.
    m1_ = m1;
    m2_ = m2;
    catchX_ = cx;
    onPost_ = post;
    Box::setData(record);
    return;
  }
  Box::setData(record);
  // Once the set-up is built, the masses go in through the sliders, whose CHANGE event leads to
  // setMass1 and setMass2, so sliders and balls agree. The target changes place just while its
  // weld holds it.
  slider1_->slider()->setValue(m1);
  slider2_->slider()->setValue(m2);
  moveCatch(cx);
  if (weld2_ && weld2_->world() && post != onPost_) placeTarget(post);
}

void MomentumExp::onSeparate() {
  // Disarmed at once, so a later touch of the balls in the air does not correct the speeds again.
  disarm(separation_, separationArmed_);
  if (stick_) {
    auto tween = display::Tween::create(stick_, kPostTweenSeconds);
    tween->animate("rotation", kAside);
    display::Juggler::instance().add(tween);
  }
  // The post becomes a sensor now and not when the tween ends, so it does not hold up the falling
  // balls for half a second.
  if (post_) post_->setSensorEnabled(true);
  // The balls meet head-on, so ball 1 falls on as before the contact (the
  // engine's contact, a step deep at speed, would tilt and speed its fall);
  // then both balls fall from the same height with the same vertical speed.
  auto& space = MechEngine::getInstance().space();
  // Carries the vertical speed that update noted before the contact forward by gravity, at 60
  // steps a second: 3 steps at a gravity of 600 add 30 px/s. The horizontal speeds stay as the
  // collision left them.
  const double steps = double(space.stepCount() - fallStep_);
  const double vy = fallSpeed_ + space.gravity().y * steps / 60;
  ball1_->setVelocity({ball1_->velocity().x, vy});
  const auto p1 = ball1_->position();
  ball2_->setPosition({ball2_->position().x, p1.y});
  ball2_->setVelocity({ball2_->velocity().x, vy});
}

// Disarming first gives at most one dot per ball and launch, even if the ball bounces. With the
// sheet out or the floor picture hidden the landing is used up without a dot. Ball 1 marks P when
// no target was on the post and M when one was; ball 2 marks N.
void MomentumExp::onLanding(bool first) {
  auto& ball = first ? ball1_ : ball2_;
  if (first)
    disarm(landing1_, landing1Armed_);
  else
    disarm(landing2_, landing2Armed_);
  if (!floorPic_ || !floorPic_->visible() || sheetShown_) return;
  // Taken relative to the carbon's centre, so the place of the set-up on the bench does not enter
  // into the dots.
  const auto local = carbon_->worldPointToLocal(ball->position());
  const int type = first ? (onPost_ ? Paper::M : Paper::P) : Paper::N;
  paper_->addPoint({getExpCount(), {local.x, local.y}, type});
}

void MomentumExp::toggleSheet() {
  auto& locale = physics::Locale::getInstance();
  auto& juggler = display::Juggler::instance();
  // Stops a slide or lift under way, so a quick second press does not leave a tween moving a
  // hidden sheet.
  juggler.removeTweens(paper_.get());
  if (sheetShown_) {
    sheetShown_ = false;
    paper_->setVisible(false);
    showBtn_->setLabel(locale.getProperty("momentum_show"));
    if (floorPic_) floorPic_->setVisible(true);
    return;
  }
  sheetShown_ = true;
  showBtn_->setLabel(locale.getProperty("momentum_hide"));
  if (floorPic_) floorPic_->setVisible(false);
  paper_->setVisible(true);
  // The sheet starts skewed and flattened where the floor picture lies, at the bottom of the draw
  // order, so that it slides out from under the rest. It comes to the top when the slide has
  // ended, provided it was not put away meanwhile.
  paper_->setSkewX(kSheetSkew);
  paper_->setScaleY(0.4);
  paper_->setScaleX(0.9);
  paper_->setX(256);
  paper_->setY(254);
  setChildIndex(paper_.get(), 0);
  std::weak_ptr<MomentumExp> weak = std::static_pointer_cast<MomentumExp>(shared_from_this());
  auto slide = display::Tween::create(paper_, kSlideSeconds);
  slide->animate("x", 900);
  slide->onComplete([weak] {
    auto self = weak.lock();
    if (!self || !self->sheetShown_) return;
    self->setChildIndex(self->paper_.get(), self->numChildren() - 1);
    auto lift = display::Tween::create(self->paper_, kSlideSeconds);
    lift->animate("x", self->sheetLiftX()).animate("y", kSheetLiftY).animate("scaleY", 1).animate("skewX", 0);
    display::Juggler::instance().add(lift);
  });
  juggler.add(slide);
}

double MomentumExp::sheetLiftX() const {
  // The sheet's left edge (in its own units) kept right of both sliders.
  double right = -1e9;
  for (auto* s : {slider1_.get(), slider2_.get()})
    if (s) {
      const auto b = s->getBounds(this);
      right = std::max(right, b.x + b.width);
    }
  const double left = paper_->getBounds(paper_.get()).x * paper_->scaleX();
  // With a slider's right edge at 250 and the sheet's left edge at -200 the result is 250 + 20 +
  // 200 = 470; up to a right edge of 180 the fixed 400 holds. The lift does not animate scaleX, so
  // the edge reckoned now still applies at its end.
  return std::max(kSheetLiftX, right + kSheetGap - left);
}

void MomentumExp::newSheet() {
  display::Juggler::instance().removeTweens(paper_.get());
  paper_->clear(getExpCount());
  paper_->setVisible(false);
  sheetShown_ = false;
  if (floorPic_) floorPic_->setVisible(true);
  showBtn_->setLabel(physics::Locale::getInstance().getProperty("momentum_show"));
}

void MomentumExp::update() {
  Box::update();
  if (!_body || !ball1_) return;
  // The balls' bodies have no views, so their pictures are placed from here, in the set-up's
  // coordinates.
  auto follow = [this](const std::shared_ptr<display::Image>& pic, const std::shared_ptr<phys::Body>& b) {
    if (!pic) return;
    const auto p = _body->worldPointToLocal(b->position());
    pic->setX(p.x);
    pic->setY(p.y);
    pic->setRotation(b->rotation());
  };
  follow(ballPic_, ball1_);
  follow(glassPic_, ball2_);
  if (launched_) {
    const auto p = _body->worldPointToLocal(ball1_->position());
    const auto v = ball1_->velocity();
    // On the track an upward speed is removed, so that ball 1 does not hop where the incline meets
    // the level bar; y grows downwards. Past the end, its contacts with the set-up are switched
    // off until resetBalls.
    if (p.x < kTrackEndX && v.y < 0) ball1_->setVelocity({v.x, 0});
    if (p.x >= kTrackEndX) passTrack(true);
    const auto gap = ball2_->position() - ball1_->position();
    // Noted as long as the balls are clearly apart, so the last entry dates from shortly before
    // the contact and onSeparate can start from a speed the hit has not changed.
    if (separationArmed_ && std::hypot(gap.x, gap.y) > 2 * kBallRadius + kTouchGap) {
      fallSpeed_ = ball1_->velocity().y;
      fallStep_ = MechEngine::getInstance().space().stepCount();
    }
  }
}

// The welds leave the space before the bodies they join. Timer, listeners and tweens are held by
// the queue, the space and the juggler, so each has to be taken out there; the zeroed id and the
// cleared flags keep a later call from removing them twice.
void MomentumExp::destory() {
  if (!_body) return;
  Box::destory();
  auto& space = MechEngine::getInstance().space();
  for (auto* w : {&weld1_, &weld2_, &weldCarbon_})
    if (*w && (*w)->world()) space.removeConstraint(*w);
  for (auto& b : {ball1_, ball2_, carbon_})
    if (b && b->world()) space.removeBody(b);
  if (lockTimer_)
    if (auto* t = timers()) t->cancel(lockTimer_);
  lockTimer_ = 0;
  for (auto& [l, flag] : {std::pair{separation_, &separationArmed_}, std::pair{landing1_, &landing1Armed_},
                          std::pair{landing2_, &landing2Armed_}})
    if (l && *flag) {
      space.removeListener(l);
      *flag = false;
    }
  passTrack(false);
  auto& juggler = display::Juggler::instance();
  if (paper_) juggler.removeTweens(paper_.get());
  if (stick_) juggler.removeTweens(stick_.get());
}

}  // namespace mech
