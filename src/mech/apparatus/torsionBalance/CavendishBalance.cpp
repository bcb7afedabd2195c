/*
 * Shows a torsion balance whose mirror turns as balls are snapped onto its two marks, and draws a
 * light beam from a pen by way of the mirror to a ruler. The balance's body is the frame of
 * reference, while balls, ruler, pen, beam and mirror are separate objects in the same shell,
 * built by init and taken out again by destory. A ball's touch adds or removes a pivot joint and
 * changes the count, from which showCount sets the picture frames and the weld's phase. The beam
 * is traced anew in each update from the current positions, so moving a part needs no extra
 * notice.
 */
#include "mech/apparatus/torsionBalance/CavendishBalance.h"

#include <cmath>
#include <numbers>

#include "mech/base/IRuler.h"
#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/SensorShapes.h"
#include "mech/body/Box.h"
#include "mech/body/SmallBall.h"
#include "mech/apparatus/torsionBalance/CavendishReading.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "physics/manager/RManager.h"
#include "platform/display/Canvas.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using cavendishBalance::CavendishReading;

namespace {

constexpr double kMirrorW = 6, kMirrorH = 146;
constexpr phys::Vec2 kMirrorAt{5, 50};
constexpr phys::Vec2 kBall1At{-200, 0}, kBall2At{200, 0}, kRulerAt{400, 150}, kPenAt{300, 0};
constexpr double kPenTurn = std::numbers::pi - 0.2;
constexpr double kBeamReach = 2400;  // how far a beam that meets nothing is drawn
constexpr std::uint32_t kBeamColour = 0xE8262E;

// Turns two opposite corners into the size and centre a box needs: (-216, -340) and (244, -120)
// give 460 x 220 centred on (14, -230).
std::shared_ptr<phys::Shape> sensorBox(double x0, double y0, double x1, double y1) {
  auto s = phys::Shape::box(x1 - x0, y1 - y0, {(x0 + x1) / 2, (y0 + y1) / 2}, 0, phys::Material::defaults());
  s->setSensorEnabled(true);
  return s;
}

// A picture centred on `at`.
std::shared_ptr<display::DisplayObject> centredOn(std::shared_ptr<display::DisplayObject> p, phys::Vec2 at) {
  p->setX(at.x - p->width() / 2);
  p->setY(at.y - p->height() / 2);
  return p;
}

}  // namespace

std::shared_ptr<CavendishBalance> CavendishBalance::create() {
  return std::shared_ptr<CavendishBalance>(new CavendishBalance());
}

CavendishBalance::CavendishBalance() {
  _width = _height = 1;
  canFanshe = canZheshe = false;
  setAllowSlice(false);
  _dragRect = Rectangle{-330, -430, 760, 760};
}

void CavendishBalance::createShape() {
  MechanicsBase::createShape();
  // Switches the base's shapes to sensors; the boxes added below are made as sensors already.
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  _body->addShape(sensorBox(-216, -340, 244, -120));
  _body->addShape(sensorBox(-10, -250, 10, -20));
  _body->addShape(sensorBox(-10, 120, 10, 250));
}

void CavendishBalance::init() {
  // Pictures, parts and listeners must be built once per body; a repeated init would otherwise add
  // a second set.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  _body->setAllowRotation(false);
  buildPictures();
  buildParts();
  std::weak_ptr<CavendishBalance> weak = std::static_pointer_cast<CavendishBalance>(shared_from_this());
  // Makes one listener per ball. It holds ball and balance weakly, since a strong pointer to the
  // ball inside the ball's own listener would keep it alive.
  auto onBall = [weak](const std::shared_ptr<SmallBall>& ball) {
    std::weak_ptr<SmallBall> weakBall = ball;
    return [weak, weakBall](display::Event& e) {
      auto self = weak.lock();
      auto b = weakBall.lock();
      if (self && b) self->onBallTouch(e, b);
    };
  };
  if (ball1_) ball1Listener_ = ball1_->addEventListener(display::TouchEvent::TOUCH, onBall(ball1_));
  if (ball2_) ball2Listener_ = ball2_->addEventListener(display::TouchEvent::TOUCH, onBall(ball2_));
  if (banFace_)
    beamListener_ = banFace_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
      if (auto self = weak.lock()) self->onBeamTouch(e);
    });
  // Brings frames and weld phase to the count of zero before the first touch.
  showCount();
}

void CavendishBalance::buildPictures() {
  auto mark = [](phys::Vec2 at) {
    auto p = ImageUtil::pictureOr(kAtlas, "yuanxing", 100, 100);
    p->setWidth(100);
    p->setHeight(100);
    p->setX(at.x);
    p->setY(at.y);
    return p;
  };
  // Gives the stopped clip through `out`, or leaves `out` null and returns a single picture when
  // there are no frames. Code that uses ban_ or gun_ must therefore allow for null, while the
  // returned object is there to place in either case.
  auto clip = [](const char* name, double w, double h, std::shared_ptr<display::MovieClip>& out) {
    auto frames = physics::RManager::getInstance().getTextures(kAtlas, name);
    out = frames.empty() ? nullptr : display::MovieClip::create(frames);
    if (out) {
      out->stop();
      return std::static_pointer_cast<display::DisplayObject>(out);
    }
    return ImageUtil::pictureOr(kAtlas, std::string(name) + "0000", w, h);
  };
  addChild(mark({-300, 161}));
  addChild(centredOn(ImageUtil::pictureOr(kAtlas, "shu", 480, 640), {0, 0}));
  addChild(centredOn(clip("gun", 60, 60, gun_), {0, 250}));
  banFace_ = centredOn(clip("ban", 420, 60, ban_), {5, 50});
  // This picture is the handle by which onBeamTouch moves the whole balance.
  banFace_->setTouchable(true);
  addChild(banFace_);
  addChild(mark({204, 240}));
  auto cap = ImageUtil::pictureOr(kAtlas, "ding", 120, 40);
  cap->setX(-cap->width() / 2);
  cap->setY(-277);
  addChild(cap);
}

void CavendishBalance::buildParts() {
  const phys::Vec2 at = _body->position();
  // Offsets are added along the world's axes, without the body's rotation. The part goes into the
  // shell and gets its place before its init runs.
  auto place = [&](const std::shared_ptr<MechanicsBase>& part, phys::Vec2 offset) {
    addBody(part);
    part->setX(at.x + offset.x);
    part->setY(at.y + offset.y);
    part->setAllowSaveData(false);  // the balance builds its parts again
    part->init();
  };
  ball1_ = SmallBall::create();
  ball2_ = SmallBall::create();
  place(ball1_, kBall1At);
  place(ball2_, kBall2At);

  ruler_ = IRuler::make();
  if (ruler_) {
    place(ruler_, kRulerAt);
    // Body and picture are both turned, so the ruler stands upright. Its local (-1, 0) then points
    // down the screen, the direction in which spot counts as positive.
    if (ruler_->body()) ruler_->body()->setRotation(-std::numbers::pi / 2);
    ruler_->setRotation(-std::numbers::pi / 2);
  }

  // The pen stands where it was put; its beam is drawn in the shell's (the
  // world's) coordinates under the pen.
  beam_ = display::Canvas::create();
  beam_->setName(physics::IBenchApparatus::kBeamName);
  beam_->setTouchable(false);
  addBody(beam_);
  pen_ = display::Sprite::create();
  auto pen = ImageUtil::pictureOr(kAtlas, "pen", 180, 36);
  // Centred in its sprite, so the pen turns about its middle, the point from which penRay
  // measures.
  pen->setX(-pen->width() / 2);
  pen->setY(-pen->height() / 2);
  pen_->addChild(pen);
  pen_->setX(at.x + kPenAt.x);
  pen_->setY(at.y + kPenAt.y);
  pen_->setRotation(kPenTurn);
  addBody(pen_);

  // The mirror has no skin of its own: it is a thin body welded at (5, 50), where the banFace_
  // picture is centred, and it gives the beam something to meet.
  mirror_ = Box::create(0, 0, kMirrorW, kMirrorH);
  mirror_->setHasSkin(false);
  mirror_->canFanshe = true;
  mirror_->setAllowDrag(false);
  mirror_->setAllowMove(false);
  mirror_->setAllowSlice(false);
  addBody(mirror_);
  mirror_->setAllowSaveData(false);
  mirror_->init();
  if (auto mb = mirror_->body()) {
    SensorShapes::setEnabled(mb, true);
    weld_ = JointUtil::createWeldJoint(_body, mb, {kMirrorAt.x, kMirrorAt.y}, {0, 0});
    if (weld_) weld_->phase = 0;
  }
}

// Snaps a ball to a mark on release and frees it on the next press, so that it can be dragged
// away. A filled entry in marks_ goes with one step of count_, and the two must change together.
// The ball's place is tested in the balance's own coordinates, so the marks move with the balance.
void CavendishBalance::onBallTouch(display::Event& event, const std::shared_ptr<SmallBall>& ball) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  auto bb = ball->body();
  if (!te || !bb || !_body || !_body->world()) return;
  auto t = te->getTouch(*ball);
  if (!t) return;
  const Vec2 p = _body->worldPointToLocal(bb->position());
  const int mark = CavendishReading::nearMark(p);
  if (mark >= 0) {
    auto& joint = marks_[mark];
    // A mark that already has a joint takes no second ball.
    if (t->phase() == display::TouchPhase::Ended && !joint) {
      const Vec2 anchor = mark == 0 ? CavendishReading::kMark1 : CavendishReading::kMark2;
      // Ties the mark's anchor on the balance to the ball's centre, which pulls a ball released
      // nearby onto the mark.
      joint = phys::PivotJoint::create(_body, bb, {anchor.x, anchor.y}, {0, 0});
      _body->world()->addConstraint(joint);
      ++count_;
    } else if (t->phase() == display::TouchPhase::Began && joint) {
      if (joint->world()) joint->world()->removeConstraint(joint);
      joint.reset();
      --count_;
    }
  }
  showCount();
}

void CavendishBalance::onBeamTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !_body) return;
  auto t = te->getTouch(*banFace_);
  // A fast drag can leave the handle picture; while a grip is held, the touch is also looked up on
  // the whole balance.
  if (!t && grip_) t = te->getTouch(*this);
  if (!t) return;
  // Keeps later listeners and the parents from handling the same touch as a drag of their own.
  event.stopImmediatePropagation();
  auto* shell = parent();
  if (!shell) return;
  const auto g = t->getLocation(*shell);
  const Vec2 at{g.x, g.y};
  switch (t->phase()) {
    case display::TouchPhase::Began:
      // The grip is stored in body coordinates. With the body at (500, 400) a press at (520, 450)
      // gives (20, 50), and moving the finger to (620, 470) puts the body at (600, 420), with the
      // gripped point still under the finger.
      grip_ = _body->worldPointToLocal(at);
      break;
    case display::TouchPhase::Moved:
      if (grip_) _body->setPosition(at - _body->localVectorToWorld(*grip_));
      break;
    case display::TouchPhase::Ended:
      grip_.reset();
      break;
    default:
      break;
  }
}

void CavendishBalance::showCount() {
  for (auto& c : {ban_, gun_})
    if (c && c->numFrames() > 0) c->setCurrentFrame(std::min(count_, c->numFrames() - 1));
  // The mirror stands turned by 0.01 rad per snapped ball, clockwise.
  if (weld_) weld_->phase = CavendishReading::kTurnPerBall * count_;
}

// Gives -1 when the picture has no clip.
int CavendishBalance::beamFrame() const { return ban_ ? ban_->currentFrame() : -1; }

// Measured from the two bodies and not from the weld's phase, so it gives the turn the mirror
// really has at the moment.
double CavendishBalance::mirrorTurn() const {
  return mirror_ && mirror_->body() && _body ? mirror_->body()->rotation() - _body->rotation() : 0;
}

// The ray starts kPenReach ahead of the pen's centre. At π - 0.2 the direction is about (-0.98,
// 0.20), left and slightly down: from (300, 0) it falls some 59 px by the mirror's face at x = 8,
// well within the mirror, which reaches 73 px either way from y = 50.
CavendishBalance::Ray CavendishBalance::penRay() const {
  const Vec2 dir = Vec2{1, 0}.rotated(pen_ ? pen_->rotation() : kPenTurn);
  const Vec2 centre = pen_ ? Vec2{pen_->x(), pen_->y()} : Vec2{};
  return {centre + dir * kPenReach, dir};
}

namespace {

std::optional<CavendishReading::Path> traceOf(const phys::Body& mirror, const phys::Body& ruler, phys::Vec2 from,
                                              phys::Vec2 dir) {
  // The face the pen shines on lies half the mirror's width off its centre.
  const phys::Vec2 across = mirror.localVectorToWorld({1, 0});
  // The sign tells which side of the mirror the pen is on. For a pen to the right of an upright
  // mirror it is 1, and the face lies 6 / 2 = 3 px right of the centre.
  const double side = across.dot(from - mirror.position()) >= 0 ? 1 : -1;
  const CavendishReading::Mirror m{mirror.position() + across * (side * kMirrorW / 2),
                                   mirror.localVectorToWorld({0, 1}), kMirrorH / 2};
  const CavendishReading::Screen s{ruler.position(), ruler.localVectorToWorld({-1, 0}),
                                   IRuler::kRulerWidth / 2};
  return CavendishReading::trace(from, dir, m, s);
}

}  // namespace

// The light spot's signed distance from the ruler's centre along the ruler, in px; empty when the
// trace gives no path or the path has no spot.
std::optional<double> CavendishBalance::spot() const {
  if (!mirror_ || !mirror_->body() || !ruler_ || !ruler_->body()) return std::nullopt;
  const Ray ray = penRay();
  auto path = traceOf(*mirror_->body(), *ruler_->body(), ray.from, ray.dir);
  if (!path || !path->spot) return std::nullopt;
  // The dot product keeps the part along the ruler: with the ruler upright, a spot 30 px below its
  // centre reads 30.
  return (*path->spot - ruler_->body()->position()).dot(ruler_->body()->localVectorToWorld({-1, 0}));
}

void CavendishBalance::drawBeam() {
  if (!beam_) return;
  auto& g = beam_->graphics();
  g.clear();
  const Ray ray = penRay();
  g.lineStyle(3, kBeamColour, 0.9);
  g.moveTo(ray.from.x, ray.from.y);
  std::optional<CavendishReading::Path> path;
  if (mirror_ && mirror_->body() && ruler_ && ruler_->body())
    path = traceOf(*mirror_->body(), *ruler_->body(), ray.from, ray.dir);
  // Without a path the beam runs straight on from the pen for a fixed length.
  if (!path) {
    const Vec2 end = ray.from + ray.dir * kBeamReach;
    g.lineTo(end.x, end.y);
    return;
  }
  g.lineTo(path->hit.x, path->hit.y);
  // With a path but no spot, the second stretch leaves the mirror for the same fixed length.
  const Vec2 end = path->spot ? *path->spot : path->hit + path->out * kBeamReach;
  g.lineTo(end.x, end.y);
  if (path->spot) {
    // Drops the line style so that the spot is filled without an outline.
    g.lineStyle(0);
    g.beginFill(kBeamColour, 1);
    g.drawCircle(end.x, end.y, 5);
    g.endFill();
  }
}

void CavendishBalance::update() {
  // The base goes first, so the beam is drawn from the positions its update leaves.
  MechanicsBase::update();
  drawBeam();
}

// Undoes init before the base takes the balance down: listeners first, then the joints, then the
// parts. The parts are the balance's neighbours in the shell, not its children, so each must be
// removed by itself, and parent() is still needed for that.
void CavendishBalance::destory() {
  if (ball1_ && ball1Listener_) ball1_->removeEventListener(display::TouchEvent::TOUCH, ball1Listener_);
  if (ball2_ && ball2Listener_) ball2_->removeEventListener(display::TouchEvent::TOUCH, ball2Listener_);
  if (banFace_ && beamListener_) banFace_->removeEventListener(display::TouchEvent::TOUCH, beamListener_);
  ball1Listener_ = ball2Listener_ = beamListener_ = 0;
  for (auto& j : marks_) {
    if (j && j->world()) j->world()->removeConstraint(j);
    j.reset();
  }
  if (weld_ && weld_->world()) weld_->world()->removeConstraint(weld_);
  weld_.reset();
  // Back to zero along with the emptied marks, so that count and joints still agree.
  count_ = 0;
  for (const std::shared_ptr<display::DisplayObject>& part :
       {std::static_pointer_cast<display::DisplayObject>(ball1_), std::static_pointer_cast<display::DisplayObject>(ball2_),
        std::static_pointer_cast<display::DisplayObject>(pen_), std::static_pointer_cast<display::DisplayObject>(beam_),
        std::static_pointer_cast<display::DisplayObject>(mirror_), std::static_pointer_cast<display::DisplayObject>(ruler_)})
    if (part && parent() && part->parent() == parent()) part->removeFromParent();
  MechanicsBase::destory();
}

}  // namespace mech
