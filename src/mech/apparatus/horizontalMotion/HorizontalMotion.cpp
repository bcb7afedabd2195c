/*
 * Builds a kinematic frame with two ramps and welds one free-standing ball to each at its stopper.
 * Launching takes the two welds out of the world but keeps the joint objects, whose second anchors
 * go on following the stoppers, so a reset can put the balls back there and add the same welds
 * again. Whether the balls are held is read from the joints and not kept in a flag. Each update
 * copies the balls' poses to their pictures, which are children of the launcher.
 */
#include "mech/apparatus/horizontalMotion/HorizontalMotion.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/apparatus/horizontalMotion/LaunchSetting.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "platform/ui/Utf8.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;
using L = LaunchSetting;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::HORIZONTAL_MOTION;
constexpr double kLowerStopperY = 62, kUpperStopperY = -539;
// A stopper's holding point, from the stopper picture's place.
constexpr Vec2 kHoldFromStopper{44, 15};

platform::core::TimerQueue* timers() { return platform::core::Context::current().find<platform::core::TimerQueue>(); }

// The four corners of a w × h box centred at c, turned by `turn` about the origin.
std::vector<Vec2> boxCorners(Vec2 c, double w, double h, double turn) {
  const double cs = std::cos(turn), sn = std::sin(turn);
  std::vector<Vec2> out;
  // The corners go round the box, so neighbours in the list share an edge, as a polygon needs.
  for (auto [dx, dy] : {std::pair{w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}, {-w / 2, h / 2}}) {
    const Vec2 p{c.x + dx, c.y + dy};
    out.push_back({p.x * cs - p.y * sn, p.x * sn + p.y * cs});
  }
  return out;
}

}  // namespace

std::shared_ptr<HorizontalMotion> HorizontalMotion::create() {
  return std::shared_ptr<HorizontalMotion>(new HorizontalMotion());
}

HorizontalMotion::HorizontalMotion() : Box(0, 0, kWidth, kHeight) {
  _dragRect = display::Rectangle{-640, -580, 1040, 890};
  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
}

// The lamp timer holds the launcher weakly, so it never fires into one that is gone.
HorizontalMotion::~HorizontalMotion() = default;

Vec2 HorizontalMotion::toLocal(Vec2 world) const {
  // Without a body only the position is taken off, and any rotation is ignored.
  return _body ? _body->worldPointToLocal(world) : Vec2{world.x - x(), world.y - y()};
}

void HorizontalMotion::init() {
  const bool fresh = !_body;
  Box::init();
  // A repeated call stops here, so pictures, balls and listeners are not built twice.
  if (!fresh || !_body || _body->shapes().empty()) return;
  // The balls lie inside this large box, so it must not be solid; the ramps, ledge and floor added
  // later do the carrying.
  _body->shapes().front()->setSensorEnabled(true);
  _body->setType(phys::BodyType::Kinematic);
  buildPictures();
  buildFrameShapes();
  buildBalls();
  buildControls();
}

void HorizontalMotion::buildPictures() {
  auto centred = [this](const char* name, double px, double py) {
    auto img = getImage(kAtlas, name);
    img->setPivotX(img->width() / 2);
    img->setPivotY(img->height() / 2);
    img->setX(px);
    img->setY(py);
    return img;
  };
  bg_ = centred("bg", 0, 0);
  _ct1 = centred("ct", -605, 56);
  _ct2 = centred("ct", -605, -545);
  _ball1 = centred("ball", -560, 77);
  _ball2 = centred("ball", -560, -524);
  _drag1 = centred("xf", -604, kLowerStopperY);
  _drag2 = centred("xf", -604, kUpperStopperY);
  auto lh = centred("lh", -108, 19), dh = centred("dh", -445, -465), dq = centred("dq", -456, -400),
       lq = centred("lq", -140, 168);
  // The order of adding is the drawing order, later pictures in front. These take no touches,
  // which leaves the stoppers as the pictures to drag.
  for (auto& img : {bg_, lh, _ct1, _ball1, dh, _ct2, _ball2, dq}) {
    img->setTouchable(false);
    addChild(img);
  }
  addChild(_drag2);
  lq->setTouchable(false);
  addChild(lq);
  addChild(_drag1);
  // The listeners belong to children of the launcher, so a shared pointer in them would form a
  // cycle and keep it alive.
  std::weak_ptr<HorizontalMotion> weak = std::static_pointer_cast<HorizontalMotion>(shared_from_this());
  for (auto* stopper : {_drag1.get(), _drag2.get()})
    stopper->addEventListener(display::TouchEvent::TOUCH, [weak, stopper](display::Event& e) {
      if (auto self = weak.lock()) self->onStopperTouch(e, *stopper);
    });
}

void HorizontalMotion::buildFrameShapes() {
  // The new shapes copy the first shape's filter, so they collide with the same groups as it does.
  const auto filter = _body->shapes().front()->filter();
  const auto material = phys::Material::defaults();
  auto add = [&](Vec2 c, double w, double h, double turn) {
    if (auto s = phys::Shape::polygon(boxCorners(c, w, h, turn), material)) {
      s->setFilter(filter);
      _body->addShape(s);
    }
  };
  // Each box is turned about the launcher's origin, not its own centre: {-670, -50} ends up at
  // about (-501, -448).
  add({-670, -50}, 300, 20, L::kTheta);  // upper ramp
  add({-290, 430}, 300, 20, L::kTheta);  // lower ramp
  // Unturned, so its edges can be read off: right end -330 + 60 = -270 and top -355 - 10 = -365,
  // which are kLedgeEndX and kLedgeTopY.
  add({-330, -355}, 120, 20, 0);         // ledge
  add({-10, 250}, 750, 20, 0);           // floor
}

void HorizontalMotion::buildBalls() {
  auto& world = MechEngine::getInstance().space();
  auto ball = [&](Vec2 at, std::shared_ptr<phys::WeldJoint>& joint) {
    auto b = phys::Body::create(phys::BodyType::Dynamic, _body->localPointToWorld(at));
    b->addShape(phys::Shape::circle(kBallRadius, {}, phys::Material::defaults()));
    world.addBody(b);
    // The second anchor is in launcher coordinates; moveStoppersTo and reset rely on this order of
    // the bodies.
    joint = JointUtil::createWeldJoint(b, _body, {0, 0}, at);
    return b;
  };
  // These are the holding points with the stoppers at the top: -604 + 44 = -560, with 62 + 15 = 77
  // below and -539 + 15 = -524 above.
  b1 = ball({-560, 77}, j1);
  b2 = ball({-560, -524}, j2);
}

void HorizontalMotion::buildControls() {
  auto& locale = physics::Locale::getInstance();
  _btn = platform::ui::Button::create();
  if (auto t = getTexture(kAtlas, "btn")) {
    _btn->setDefaultSkin(getImage(kAtlas, "btn"));
    _btn->setUpSkin(nullptr);
    _btn->setDownSkin(nullptr);
    _btn->setWidth(t->width());
    _btn->setHeight(t->height());
  }
  _btn->setPivotX(_btn->width() / 2);
  _btn->setPivotY(35);
  _btn->setX(-250);
  _btn->setY(375);
  addChild(_btn);

  _light = ImageUtil::clipOr(getTextures(kAtlas, "light"));
  _light->stop();
  _light->setCurrentFrame(0);
  _light->setPivotX(_light->width() / 2);
  _light->setPivotY(_light->height() / 2);
  _light->setX(-290);
  _light->setY(350);
  _light->setTouchable(false);
  addChild(_light);

  const std::string label = locale.getProperty("launcher_reset");
  // Decoding counts characters, not bytes: a label of two three-byte characters counts as 2, not
  // 6, and so is spaced out.
  const bool spread = platform::ui::utf8::decode(label).size() <= 2;
  resetBtn_ = ControlsViewUtil::simpleButton(
      label, 30, [spread](platform::ui::ButtonParams& p) { p.labelOffsetX = spread ? 5 : 0; },
      [spread](platform::ui::TextFormat& f) { f.setLetterSpacing(spread ? 10 : 0); });
  resetBtn_->setX(230);
  resetBtn_->setY(323);
  addChild(resetBtn_);

  auto tipBox = display::Sprite::create();
  auto tipPic = getImage(kAtlas, "tip");
  tipPic->setPivotX(tipPic->width() / 2);
  tipPic->setPivotY(tipPic->height() / 2);
  tipBox->addChild(tipPic);
  auto text = display::TextField::create(tipPic->width() - 30, tipPic->height() - 16, locale.getProperty("launcher_tip"));
  text->setFontName("Arial");
  text->setFontSize(22);
  text->setColor(0x2E4A62);
  text->setHAlign("center");
  text->setVAlign("center");
  // Half of the 30 and 16 taken off the text's size goes on each side, which centres it on the
  // picture.
  text->setX(-tipPic->width() / 2 + 15);
  text->setY(-tipPic->height() / 2 + 8);
  tipBox->addChild(text);
  // The picture's left edge comes to -657 whatever its width, because its pivot is at its centre.
  tipBox->setX(-617 + tipPic->width() / 2 - 40);
  tipBox->setY(30);
  tipBox->setTouchable(false);
  tip_ = tipBox;
  addChild(tip_);

  std::weak_ptr<HorizontalMotion> weak = std::static_pointer_cast<HorizontalMotion>(shared_from_this());
  _btn->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->launch();
  });
  resetBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->reset();
  });
  _btn->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onLaunchTouch(e);
  });
}

// A press on the launch button holds the launcher still.
void HorizontalMotion::onLaunchTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  if (te->getTouch(*_btn, display::TouchPhase::Began)) {
    setAllowDrag(false);
    _btn->setScaleY(0.9);
  }
  if (te->getTouch(*_btn, display::TouchPhase::Ended)) {
    setAllowDrag(true);
    _btn->setScaleY(1);
  }
}

void HorizontalMotion::onStopperTouch(display::Event& e, display::DisplayObject& stopper) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  // Keeps the touch from the launcher's parents and from the launcher itself, so a stopper drag is
  // not also handled there.
  e.stopPropagation();
  auto touch = te->getTouch(stopper);
  if (!touch) return;
  const auto local = globalToLocal({touch->globalX(), touch->globalY()});
  // Either stopper can be measured against the lower one, since both share one x. A grab at -590
  // with the stopper at -604 stores 14, so a finger at -500 asks for -514.
  if (touch->phase() == display::TouchPhase::Began) grabDx_ = local.x - _drag1->x();
  if (touch->phase() == display::TouchPhase::Moved) {
    if (tip_ && tip_->visible()) tip_->setVisible(false);
    moveStoppersTo(local.x - grabDx_);
  }
}

void HorizontalMotion::moveStoppersTo(double x) {
  if (!_drag1) return;
  // The height follows from the clamped x, so a stopper cannot leave its ramp. At x -524 the drop
  // is about 61.5, giving y 123.5 below and -477.5 above.
  const double sx = L::clampX(x), d = L::drop(sx);
  _drag1->setX(sx);
  _drag1->setY(kLowerStopperY + d);
  _drag2->setX(sx);
  _drag2->setY(kUpperStopperY + d);
  _ct1->setX(sx - 1);
  _ct1->setY(_drag1->y() - 6);
  _ct2->setX(sx - 1);
  _ct2->setY(_drag2->y() - 6);
  // A held ball is drawn along by its weld; for a free one this only sets where reset will put it.
  if (j1) j1->anchor2 = Vec2{_drag1->x(), _drag1->y()} + kHoldFromStopper;
  if (j2) j2->anchor2 = Vec2{_drag2->x(), _drag2->y()} + kHoldFromStopper;
}

double HorizontalMotion::stopperX() const { return _drag1 ? _drag1->x() : L::kTopX; }

bool HorizontalMotion::held() const { return j1 && j2 && j1->world() && j2->world(); }

void HorizontalMotion::cancelLamp() {
  // Zero stands for no pending timer.
  if (lampTimer_)
    if (auto* t = timers()) t->cancel(lampTimer_);
  lampTimer_ = 0;
}

void HorizontalMotion::launch() {
  if (!held() || !_body) return;
  auto& world = MechEngine::getInstance().space();
  // The welds go first, as they would resist the speed given below.
  world.removeConstraint(j1);
  world.removeConstraint(j2);
  // Turned with the frame but not shifted, being a direction. At x -524 the speed is 500, or about
  // (396, 305) before the turn.
  const Vec2 v = _body->localVectorToWorld(L::velocity(stopperX()));
  for (auto& b : {b1, b2}) {
    b->setVelocity(v);
    b->setAngularVel(0);
  }
  _light->setCurrentFrame(1);
  // A timer left from an earlier launch would put the lamp out too soon after a quick reset and
  // relaunch.
  cancelLamp();
  std::weak_ptr<HorizontalMotion> weak = std::static_pointer_cast<HorizontalMotion>(shared_from_this());
  auto dark = [weak] {
    if (auto self = weak.lock()) {
      // The timer is spent, so its id is cleared before cancelLamp can use it again.
      self->lampTimer_ = 0;
      self->_light->setCurrentFrame(0);
    }
  };
  // With no timer queue the lamp goes dark at once instead of staying lit.
  if (auto* t = timers())
    lampTimer_ = t->setTimeout(kLampMs, dark, weak);
  else
    dark();
}

void HorizontalMotion::reset() {
  if (!j1 || !j2 || !_body || held()) return;
  auto& world = MechEngine::getInstance().space();
  // Put back at their holding points first: a weld that had to pull a ball
  // back across the bench would fling it.
  for (auto [b, j] : {std::pair{b1, j1}, {b2, j2}}) {
    // The anchor gives the stoppers' present place, which may differ from where the balls were
    // launched.
    b->setPosition(_body->localPointToWorld(j->anchor2));
    b->setRotation(_body->rotation());
    b->setVelocity({0, 0});
    b->setAngularVel(0);
    world.addConstraint(j);
  }
}

void HorizontalMotion::update() {
  Box::update();
  if (!_body) return;
  for (auto [b, pic] : {std::pair{b1, _ball1}, {b2, _ball2}}) {
    if (!b || !pic) continue;
    // The frame's position and rotation are taken out, because the pictures already move with the
    // launcher.
    const Vec2 p = toLocal(b->position());
    pic->setX(p.x);
    pic->setY(p.y);
    pic->setRotation(b->rotation() - _body->rotation());
  }
}

void HorizontalMotion::destory() {
  // The timer goes first, then the welds, then the balls they join, and the base last. The balls
  // were put into the world directly, so they are taken out here; joints already removed by a
  // launch are skipped.
  cancelLamp();
  auto& world = MechEngine::getInstance().space();
  for (auto& j : {j1, j2})
    if (j && j->world()) world.removeConstraint(j);
  for (auto& b : {b1, b2})
    if (b && b->world()) world.removeBody(b);
  for (auto* pic : {_drag1.get(), _drag2.get()})
    if (pic) pic->removeEventListeners(display::TouchEvent::TOUCH);
  Box::destory();
}

}  // namespace mech
