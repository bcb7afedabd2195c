#include "mech/apparatus/projectile/Guidao.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/joint/JointUtil.h"
#include "mech/apparatus/projectile/PingpaoFit.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {
constexpr const char* kAtlas = physics::ThermalTextureStr::PINGPAO_EXP;
}

phys::Vec2 Guidao::rampCentre() {
  // The ball's centre runs on a line through its place at the upper knob end;
  // the ramp's top lies one ball radius under it and meets the level piece's
  // top; the ramp ends there.
  const double t = PingpaoFit::kRampAngle;
  const phys::Vec2 d{std::cos(t), std::sin(t)}, down{-std::sin(t), std::cos(t)};
  const phys::Vec2 ball{PingpaoFit::kKnobTop + kHoldDx, PingpaoFit::kKnobTopY + kHoldDy};
  const phys::Vec2 onTop = ball + down * kBallRadius;
  const double top = kLevelY - kRampThickness / 2;
  const phys::Vec2 joint = onTop + d * ((top - onTop.y) / d.y);
  return joint - d * (kRampLength / 2) + down * (kRampThickness / 2);
}

std::vector<phys::Vec2> Guidao::bendPoints() {
  const double t = PingpaoFit::kRampAngle;
  const double top = kLevelY - kRampThickness / 2;
  // The corner where the ramp's top meets the level top, and the arc's centre above it.
  const phys::Vec2 d{std::cos(t), std::sin(t)};
  const phys::Vec2 corner = rampCentre() + d * (kRampLength / 2) - phys::Vec2{-std::sin(t), std::cos(t)} * (kRampThickness / 2);
  const phys::Vec2 centre{corner.x + kBendRadius * std::tan(t / 2), top - kBendRadius};
  std::vector<phys::Vec2> out;
  for (int i = 0; i <= kBendPieces; ++i) {
    const double a = t * (1 - double(i) / kBendPieces);
    out.push_back(centre + phys::Vec2{-std::sin(a), std::cos(a)} * kBendRadius);
  }
  return out;
}

std::shared_ptr<Guidao> Guidao::create() { return std::shared_ptr<Guidao>(new Guidao()); }

Guidao::Guidao() : Box(0, 0, 120, 25) {
  setAllowSlice(false);
  setAllowSaveData(false);
  setHasSkin(false);
}

Guidao::~Guidao() = default;

std::shared_ptr<phys::Body> Guidao::dragTarget() const {
  if (auto b = dragBody_.lock()) return b;
  return _body;
}

void Guidao::init() {
  const bool fresh = !_body;
  Box::init();
  if (!fresh || !_body || _body->shapes().empty()) return;
  _body->shapes().front()->translate({kLevelX, kLevelY});
  _body->addShape(phys::Shape::box(kRampLength, kRampThickness, rampCentre(), PingpaoFit::kRampAngle));
  const auto bend = bendPoints();
  std::vector<std::vector<phys::Vec2>> pieces;
  for (std::size_t i = 0; i + 1 < bend.size(); ++i) {
    const double t = PingpaoFit::kRampAngle;
    auto below = [&](const phys::Vec2& p, double a) {
      return p + phys::Vec2{-std::sin(a), std::cos(a)} * kRampThickness;
    };
    const double a0 = t * (1 - double(i) / kBendPieces), a1 = t * (1 - double(i + 1) / kBendPieces);
    // Each piece runs a little past its ends along its chord, under its
    // neighbours' tops, so that no corner stands in the ball's way at a seam.
    const phys::Vec2 chord = bend[i + 1] - bend[i];
    const phys::Vec2 ext = chord * (kSeamOverlap / chord.length());
    pieces.push_back({bend[i] - ext, bend[i + 1] + ext, below(bend[i + 1], a1) + ext, below(bend[i], a0) - ext});
  }
  if (auto s = phys::Shape::pieces(std::move(pieces))) _body->addShape(s);

  auto picture = [this](const char* name, double x, double y) {
    auto img = getImage(kAtlas, name);
    img->setPivotX(img->width() / 2);
    img->setPivotY(img->height() / 2);
    img->setX(x);
    img->setY(y);
    addChild(img);
    return img;
  };
  const double holdX = knobX_ + kHoldDx, holdY = PingpaoFit::knobY(knobX_) + kHoldDy;
  gh_ = picture("gh", 11, -52);
  ballPic_ = picture("ball", holdX, holdY);
  ballPic_->setTouchable(false);
  xfz_ = picture("xfz", knobX_, PingpaoFit::knobY(knobX_) - 8);
  gq_ = picture("gq", 0, 11);
  xf_ = picture("xf", knobX_, PingpaoFit::knobY(knobX_));

  auto& world = MechEngine::getInstance().space();
  ball_ = phys::Body::create(phys::BodyType::Dynamic, _body->localPointToWorld({holdX, holdY}));
  phys::Material m;
  m.dynamicFriction = 0;
  // A ball that bounced where the ramp meets the level piece would leave it
  // rising: it meets the track without a bounce.
  m.elasticity = 0;
  ball_->addShape(phys::Shape::circle(kBallRadius, {}, m));
  ball_->setBullet(true);
  world.addBody(ball_);
  _ballwj = JointUtil::createWeldJoint(ball_, _body, {0, 0}, {holdX, holdY});

  std::weak_ptr<Guidao> weak = std::static_pointer_cast<Guidao>(shared_from_this());
  xf_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onKnobTouch(e);
  });
}

void Guidao::onKnobTouch(display::Event& e) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  if (!te) return;
  e.stopPropagation();
  auto touch = te->getTouch(*xf_);
  if (!touch) return;
  const auto local = globalToLocal({touch->globalX(), touch->globalY()});
  switch (touch->phase()) {
    case display::TouchPhase::Began: {
      grabbing_ = true;
      grabDx_ = local.x - knobX_;
      display::Event began("began");
      dispatchEvent(began);
      break;
    }
    case display::TouchPhase::Moved:
      if (grabbing_) setKnobX(local.x - grabDx_);
      break;
    case display::TouchPhase::Ended: {
      if (!grabbing_) break;
      grabbing_ = false;
      display::Event ended("ended");
      dispatchEvent(ended);
      break;
    }
    default:
      break;
  }
}

void Guidao::setKnobX(double x) {
  knobX_ = PingpaoFit::clampKnobX(x);
  const double y = PingpaoFit::knobY(knobX_);
  if (xf_) {
    xf_->setX(knobX_);
    xf_->setY(y);
  }
  if (xfz_) {
    xfz_->setX(knobX_);
    xfz_->setY(y - 8);
  }
  if (_ballwj) _ballwj->anchor2 = {knobX_ + kHoldDx, y + kHoldDy};
}

void Guidao::open() {
  if (!ball_ || !_ballwj) return;
  // A ball held at the knob starts exactly there: the weld that drew it
  // along with the knob may have left it pressed into the ramp.
  if (auto* w = _ballwj->world()) {
    w->removeConstraint(_ballwj);
    ball_->setPosition(_body->localPointToWorld(_ballwj->anchor2));
  }
  const double v = PingpaoFit::launchSpeed(knobX_);
  const double t = PingpaoFit::kRampAngle;
  // Along the ramp as it lies now (the track may be tilted on the board).
  const phys::Vec2 dir = _body ? _body->localVectorToWorld({std::cos(t), std::sin(t)})
                               : phys::Vec2{std::cos(t), std::sin(t)};
  ball_->setVelocity(dir * v);
  ball_->setAngularVel(0);
}

void Guidao::close() {
  if (!_ballwj || _ballwj->world() || !ball_ || !_body) return;
  // Back at the knob at once: a ball pulled there by the weld alone would be
  // dragged through the track.
  holdBall();
  MechEngine::getInstance().space().addConstraint(_ballwj);
}

void Guidao::holdBall() {
  if (!ball_ || !_body || !_ballwj) return;
  ball_->setPosition(_body->localPointToWorld(_ballwj->anchor2));
  ball_->setRotation(_body->rotation());
  ball_->setVelocity({0, 0});
  ball_->setAngularVel(0);
}

void Guidao::freezzBall() {
  if (ball_) ball_->setVelocity({0, 0});
}

void Guidao::update() {
  Box::update();
  if (!ball_ || !ballPic_ || !_body) return;
  const auto p = _body->worldPointToLocal(ball_->position());
  ballPic_->setX(p.x);
  ballPic_->setY(p.y);
  ballPic_->setRotation(ball_->rotation() - _body->rotation());
}

void Guidao::destory() {
  for (auto* pic : {&gh_, &ballPic_, &xfz_, &gq_, &xf_})
    if (*pic) {
      (*pic)->removeEventListeners(display::TouchEvent::TOUCH);
      (*pic)->removeFromParent();
    }
  auto& world = MechEngine::getInstance().space();
  if (_ballwj && _ballwj->world()) world.removeConstraint(_ballwj);
  if (ball_ && ball_->world()) world.removeBody(ball_);
  Box::destory();
}

}  // namespace mech
