/*
 * Models an air track: a rail body with a bumper and a speed gate near each end, a pump switch,
 * and world listeners that make gliders bounce, glide, couple and be timed. The constructor makes
 * only pictures, callback types and the sound; init() makes the body and then, through
 * createWall(), the boxes and listeners, which destory() takes out again. The pump state is
 * shared: togglePump() changes picture, steam, sound and static friction at once, while dynamic
 * friction follows in a contact listener. Listeners hold the track weakly and do nothing once it
 * is gone.
 */
#include "mech/apparatus/airTrack/AirTrack.h"

#include <cmath>
#include <cstdio>

#include "mech/SoundStr.h"
#include "mech/joint/JointUtil.h"
#include "mech/manager/SoundManager.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/util/M.h"
#include "mech/apparatus/airTrack/AirTrackCarBase.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/manager/RManager.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/InteractionListener.h"
#include "platform/phys/PreListener.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"
#include "platform/runtime/SoundChannel.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using phys::Vec2;

namespace {

// As a repeat count this is 1,073,741,824 plays, endless in practice; stopSound() is what ends the
// hum.
constexpr int kLoopForever = 1 << 30;
constexpr double kSoundStartMs = 500;

std::shared_ptr<display::Image> picture(const char* name, double x, double y, double px, double py, double w,
                                        double h) {
  auto i = physics::RManager::getInstance().getImage(AirTrack::kAtlas, name);
  i->setWidth(w);
  i->setHeight(h);
  // The pivot is given in displayed units but set in the picture's unscaled ones, so it is divided
  // by the scale. A picture 605 wide shown at 1210 has scale 2, and a pivot of 605 becomes 302.5.
  // The size must therefore be set first; a scale of 0 falls back to a factor of 1.
  i->setPivotX(px * (i->scaleX() != 0 ? 1 / i->scaleX() : 1));
  i->setPivotY(py * (i->scaleY() != 0 ? 1 / i->scaleY() : 1));
  i->setX(x);
  i->setY(y);
  return i;
}

std::shared_ptr<display::TextField> gateText(double x, double y) {
  auto t = display::TextField::create(184, 50, "0");
  t->setFontName("Verdana");
  t->setFontSize(40);
  t->setColor(0xFF0000);
  t->setHAlign("center");
  t->setX(x);
  t->setY(y);
  t->setTouchable(false);
  return t;
}

// Steam: jets out of the rail's holes along its length, slowed by their
// own weight and gone within a fifth of a second.
std::shared_ptr<display::ParticleSystem> makeSteam() {
  display::ParticleSystem::Config c;
  c.emissionRate = 160;
  c.maxParticles = 240;
  // The longest life is 0.12 + 0.05 = 0.17 s, which keeps the jets short in spite of their speed.
  c.lifespan = 0.12;
  c.lifespanVariance = 0.05;
  c.speed = 1000;
  c.speedVariance = 150;
  c.angleVariance = 0.12;
  c.sourceVarianceX = 560;
  c.gravityY = 360.5;
  c.startSize = 14;
  c.endSize = 46;
  c.startAlpha = 0.45;
  c.endAlpha = 0;
  auto steam = display::ParticleSystem::create(physics::RManager::getInstance().getTexture(AirTrack::kAtlas, "steam"), c);
  steam->setEmitterY(-66);
  steam->setName("steam");
  return steam;
}

// A speed as the gates write it: one decimal, none when whole ("150", "-87.5").
std::string speedText(double v) {
  const double r = M::getNumJie(v, 1);
  char buf[64];
  // A small negative speed can round to negative zero, which would print as "-0"; the test for 0
  // replaces it with plain 0.
  if (r == std::floor(r))
    std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
  else
    std::snprintf(buf, sizeof buf, "%.1f", r);
  return buf;
}

// Null when the body has no view or its view is not a glider; callers must test for it.
std::shared_ptr<AirTrackCarBase> gliderOf(phys::Body& b) {
  return std::dynamic_pointer_cast<AirTrackCarBase>(BodyUtil::getView(b));
}

// Works on a copy of each shape's material and sets it back, so static friction and the other
// values stay as they were.
void setFriction(phys::Body& body, double f) {
  for (auto& s : body.shapes()) {
    auto m = s->material();
    m.dynamicFriction = f;
    s->setMaterial(m);
  }
}

}  // namespace

std::shared_ptr<AirTrack> AirTrack::create() { return std::shared_ptr<AirTrack>(new AirTrack()); }

AirTrack::AirTrack() {
  _material = AirTrackCarBase::trackMaterial();
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
  back_ = picture("back", 0, 0, 605, 129.5, 1210, 259);
  leftpao_ = picture("leftpao", -431.6, -204.65, 95.5, 44, 191, 88);
  rightpao_ = picture("rightpao", 433.35, -204.65, 95.5, 44, 191, 88);
  kaiguan_ = picture("kaiguan0000", 392.35, 12.35, 0, 0, 83, 51);
  kaiguanBack_ = getRectImage(120, 60, 0x000000, 0);
  // The touch area is 120 × 60, centred on the 83 × 51 switch picture, which leaves a margin of
  // 18.5 at the sides and 4.5 above and below.
  kaiguanBack_->setX(392.35 + 83 / 2.0 - 60);
  kaiguanBack_->setY(12.35 + 51 / 2.0 - 30);
  kaiguan_->setName("button_kaiguan");
  kaiguanBack_->setName("button_kaiguanBack");
  leftTxt_ = gateText(-431.6 - 93, -204.65 - 35);
  rightTxt_ = gateText(433.35 - 88, -204.65 - 35);
  steamHolder_ = display::Sprite::create();
  steamHolder_->setTouchable(false);
  steam_ = makeSteam();
  steamHolder_->addChild(steam_);
  steam_->start();  // a new track has its pump on
  // The order added is the order drawn: steam lies over the rail but under the pumps, and the
  // touch area lies over the switch picture so that it meets the touch first.
  for (auto& d : std::vector<std::shared_ptr<display::DisplayObject>>{back_, steamHolder_, leftpao_, rightpao_, kaiguan_,
                                                                      kaiguanBack_, leftTxt_, rightTxt_})
    addChild(d);
  // These types are made anew for each track, so the bumper, gate and rail listeners of one track
  // do not answer to the parts of another.
  airTrackCbType_ = phys::CbType::create("airTrackBumper");
  airTrackCbType2_ = phys::CbType::create("airTrackGate");
  bodyType_ = phys::CbType::create("airTrackRail");
  sound_ = SoundManager::getInstance().getSound(SoundStr::AIR_TRACK_SOUND);
}

AirTrack::~AirTrack() = default;

std::string AirTrack::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

bool AirTrack::humming() const { return channel_ && channel_->playing(); }

// Does nothing while the hum is already playing; a second channel would replace the first in
// channel_, and the first could no longer be stopped.
void AirTrack::startSound() {
  if (humming() || !sound_) return;
  channel_ = sound_->play(kSoundStartMs, kLoopForever);
}

void AirTrack::stopSound() {
  if (channel_) channel_->stop();
  channel_.reset();
}

void AirTrack::init() {
  // Taken before MechanicsBase::init(), since afterwards a new body could not be told from an old
  // one. A repeated call on a track that has its body stops after the base's part.
  const bool fresh = !_body;
  if (fresh) {
    // The rail's own outline and material, whatever a record says.
    _material = AirTrackCarBase::trackMaterial();
    // Outline in the rail's own coordinates, y downwards: the gliding surface is the straight edge
    // at y = -68.6, and the two points at y = 117.35 are the tips of the feet.
    points = std::vector<Vec2>{{593.6, -68.6},   {-462.95, -68.6}, {-595.3, -68.6},  {-606.3, -26.6},
                               {-476.3, -26.6},  {-488.3, -10.6},  {-507.3, 63.4},   {-346.35, 63.4},
                               {-358.35, 84.4},  {-346.35, 117.35}, {-307.35, 63.4}, {311.65, 63.4},
                               {348.65, 117.35}, {358.6, 88.4},    {349.65, 63.4},   {507.6, 63.4},
                               {488.6, -6.6},    {472.6, -26.6},   {605.6, -26.6}};
  }
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setAllowRotation(false);
  _body->cbTypes().add(bodyType_);
  // The boxes are placed from the rail's position, so this has to come after the body exists;
  // hasCreate keeps them and the listeners from being made twice.
  if (!hasCreate) createWall();
  if (!switchListener_) {
    std::weak_ptr<AirTrack> weak = std::static_pointer_cast<AirTrack>(shared_from_this());
    switchListener_ = kaiguanBack_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
      auto self = weak.lock();
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (!self || !te) return;
      // Only the start of a touch toggles, so one press switches once however long it lasts or
      // moves. The other phases are swallowed too.
      if (te->getTouch(*self->kaiguanBack_, display::TouchPhase::Began)) self->togglePump();
      e.stopPropagation();  // the switch is no drag of the track
    });
  }
  if (pumpOn_) startSound();
  auto& clock = display::Juggler::instance();
  // The steam moves only while the juggler advances it; the test keeps it from being added twice.
  if (!clock.contains(steam_.get())) clock.add(steam_);
}

std::shared_ptr<phys::Body> AirTrack::createBox(double x, double y, double width, double height) {
  auto b = phys::Body::create(phys::BodyType::Dynamic, {x, y});
  b->addShape(phys::Shape::box(width, height, {}, 0, AirTrackCarBase::trackMaterial()));
  world().addBody(b);
  return b;
}

void AirTrack::createWall() {
  hasCreate = true;
  auto& w = world();
  const double wallY = -kHeightOut / 2, gateY = wallY - 4;
  // Puts a box at a point given in the rail's coordinates and welds it to the rail at the middle
  // of the box's bottom edge (25 below the centre for a bumper 50 high). The boxes are dynamic
  // bodies, so it is the weld that makes them follow when the rail is moved. Both anchors come
  // from the same world point, so the weld starts without strain.
  auto place = [&](double lx, double ly, double width, double height, const phys::CbTypePtr& type, bool sensor) {
    const Vec2 at = _body->localPointToWorld({lx, ly});
    auto b = createBox(at.x, at.y, width, height);
    if (sensor)
      for (auto& s : b->shapes()) s->setSensorEnabled(true);
    b->cbTypes().add(type);
    b->setAllowRotation(false);
    const Vec2 foot = at + Vec2{0, height / 2};
    auto weld = phys::WeldJoint::create(_body, b, _body->worldPointToLocal(foot), b->worldPointToLocal(foot));
    weld->setIgnore(true);
    w.addConstraint(weld);
    return b;
  };
  leftWall_ = place(-(kHalfWidth - 30), wallY, 35, 50, airTrackCbType_, false);
  rightWall_ = place(kHalfWidth - 30, wallY, 35, 50, airTrackCbType_, false);
  // 271 and 942 count from the rail's left end at -kHalfWidth, so the gates stand 671 units apart.
  leftT_ = place(271 - kHalfWidth, gateY, 22, 55, airTrackCbType2_, true);
  rightT_ = place(942 - kHalfWidth, gateY, 22, 55, airTrackCbType2_, true);

  std::weak_ptr<AirTrack> weak = std::static_pointer_cast<AirTrack>(shared_from_this());
  const auto car = CallbackTypeStr::AIRTRACK_CAR();
  // A bumper sends the glider's group back at the speed it came. Only a
  // glider still moving into the bumper turns, so one that overlaps it for
  // several steps leaves it instead of turning back and forth.
  bumper_ = phys::PreListener::create(
      phys::InteractionType::Collision, {car}, {airTrackCbType_},
      [](phys::PreCallback& cb) -> std::optional<phys::PreFlag> {
        const double vx = cb.body1.velocity().x;
        const double towards = cb.body2.position().x - cb.body1.position().x;
        // With the bumper to the left, a glider at vx = -150 gives a positive product and leaves
        // at 150; on the next step the product is negative and nothing is changed. All coupled
        // gliders get the same new speed, as otherwise the welds would pull against each other.
        if (vx * towards > 0) {
          auto glider = gliderOf(cb.body1);
          auto members = glider ? glider->group() : std::vector<std::shared_ptr<AirTrackCarBase>>{};
          if (members.empty()) cb.body1.setVelocity({-vx, cb.body1.velocity().y});
          for (auto& m : members) m->body()->setVelocity({-vx, m->body()->velocity().y});
        }
        // The bounce is done by hand above, so the engine must not resolve the contact as well and
        // alter the speed.
        return phys::PreFlag::Ignore;
      });
  // Takes the vertical speed from whatever touches the rail, so it neither bounces nor sinks in,
  // and keeps the contact that carries it.
  rail_ = phys::PreListener::create(phys::InteractionType::Collision, {MechanicsBase::PHYSICS_OBJECT()}, {bodyType_},
                                    [](phys::PreCallback& cb) -> std::optional<phys::PreFlag> {
                                      cb.body1.setVelocity({cb.body1.velocity().x, 0});
                                      return phys::PreFlag::Accept;
                                    });
  friction_ = phys::InteractionListener::create(
      phys::CbEvent::Ongoing, phys::InteractionType::Collision, {car}, {bodyType_}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        if (!self || !self->_body || self->_body->shapes().empty()) return;
        const double now = self->_body->shapes().front()->material().dynamicFriction;
        const double want = self->pumpOn_ ? 0 : kPumpOffFriction;
        // Compares only zero with non-zero, so materials are rewritten on the first contact step
        // after the pump was switched and left alone on the steps that follow.
        if ((want == 0) == (now == 0)) return;
        setFriction(*self->_body, want);
        auto glider = gliderOf(cb.body1);
        if (!glider) {
          setFriction(cb.body1, want);
          return;
        }
        // The rail and the whole coupled group change together, since the friction of a contact
        // depends on the materials of both sides.
        for (auto& m : glider->group()) setFriction(*m->body(), want);
      });
  // The gates read after each step of overlap (the engine asks no
  // pre-contact question of sensors); the reading is the same velocity.
  auto read = [weak](phys::InteractionCallback& cb) {
    auto self = weak.lock();
    if (!self) return;
    // body2 is a gate because the listener names the gate type second, and with two gates, not the
    // left means the right. The sign shows the direction, negative to the left, and the last
    // reading stays when the object has passed.
    auto& text = &cb.body2 == self->leftT_.get() ? self->leftTxt_ : self->rightTxt_;
    text->setText(speedText(cb.body1.velocity().x));
  };
  gateBegin_ = phys::InteractionListener::create(phys::CbEvent::Begin, phys::InteractionType::Sensor,
                                                 {MechanicsBase::PHYSICS_OBJECT()}, {airTrackCbType2_}, read);
  gate_ = phys::InteractionListener::create(phys::CbEvent::Ongoing, phys::InteractionType::Sensor,
                                            {MechanicsBase::PHYSICS_OBJECT()}, {airTrackCbType2_}, read);
  // The glider type is shared by all tracks, so with two tracks in the world both hear the same
  // touch; the second call ends in couple() because the pair then has one group.
  coupling_ = phys::InteractionListener::create(
      phys::CbEvent::Begin, phys::InteractionType::Collision, {car}, {car}, [weak](phys::InteractionCallback& cb) {
        auto self = weak.lock();
        auto a = gliderOf(cb.body1), b = gliderOf(cb.body2);
        if (self && a && b && a != b) self->couple(a, b);
      });
  w.addListener(bumper_);
  w.addListener(rail_);
  w.addListener(friction_);
  w.addListener(gate_);
  w.addListener(gateBegin_);
  w.addListener(coupling_);
}

// Joins two touching gliders, and the groups they belong to, into one train. It needs the left one
// to couple on its right side and the right one on its left; otherwise they simply collide. A pair
// already in one group is left alone, which prevents a second weld.
void AirTrack::couple(const std::shared_ptr<AirTrackCarBase>& a, const std::shared_ptr<AirTrackCarBase>& b) {
  auto left = a->body()->position().x <= b->body()->position().x ? a : b;
  auto right = left == a ? b : a;
  if (!left->couplesRight() || !right->couplesLeft()) return;
  if (left->allCar && left->allCar == right->allCar) return;
  auto lb = left->body(), rb = right->body();
  // y grows downwards, so the smaller value is the higher glider; lifting the other to it avoids
  // pushing either into the rail.
  const double y = std::min(lb->position().y, rb->position().y);
  const auto box = lb->bounds();
  const double width = box.maxX - box.minX;
  lb->setPosition({lb->position().x, y});
  // The right glider is set one width of the left one away: with the left at x = 100 and 150 wide,
  // the right goes to 250 and the weld to 175. The positions must be set before the anchors are
  // worked out, or the weld would hold the old offset.
  rb->setPosition({lb->position().x + width, y});
  const Vec2 at{lb->position().x + width / 2, y};
  JointUtil::createWeldJoint(lb, rb, lb->worldPointToLocal(at), rb->worldPointToLocal(at));
  // One new list replaces both old ones in every member, so that bounces and friction reach the
  // whole train. Its entries are weak because each glider owns the list; strong ones would keep
  // the gliders alive in a cycle.
  auto group = std::make_shared<std::vector<std::weak_ptr<AirTrackCarBase>>>();
  for (auto& m : left->group()) group->push_back(m);
  for (auto& m : right->group()) group->push_back(m);
  for (auto& w : *group)
    if (auto m = w.lock()) m->allCar = group;
}

void AirTrack::togglePump() {
  pumpOn_ = !pumpOn_;
  kaiguan_->setTexture(physics::RManager::getInstance().getTexture(kAtlas, pumpOn_ ? "kaiguan0000" : "kaiguan0001"));
  if (pumpOn_) {
    steam_->start();
    startSound();
  } else {
    steam_->stop();
    stopSound();
  }
  // Only static friction is set here, and only on the rail; dynamic friction waits for the
  // friction listener. Before init() there is no body, and just the switch, steam and sound
  // change.
  if (_body)
    for (auto& s : _body->shapes()) {
      auto m = s->material();
      m.staticFriction = pumpOn_ ? 0 : kPumpOffStatic;
      s->setMaterial(m);
    }
}

// Has to undo its own parts before MechanicsBase::destory(), because the world is reached through
// _body. Each part is tested first, as createWall() may not have run.
void AirTrack::destory() {
  stopSound();
  steam_->stop(true);
  // The juggler was handed the steam by shared pointer, so it must be removed there by hand.
  display::Juggler::instance().remove(steam_.get());
  if (auto* w = _body ? _body->world() : nullptr) {
    for (auto& b : {leftWall_, rightWall_, leftT_, rightT_})
      if (b && b->world()) w->removeBody(b);
    if (bumper_) w->removeListener(bumper_);
    if (rail_) w->removeListener(rail_);
    if (gate_) w->removeListener(gate_);
    if (gateBegin_) w->removeListener(gateBegin_);
    if (friction_) w->removeListener(friction_);
    if (coupling_) w->removeListener(coupling_);
  }
  if (switchListener_) kaiguanBack_->removeEventListener(display::TouchEvent::TOUCH, switchListener_);
  // Cleared so that a later init() can add the switch listener again.
  switchListener_ = 0;
  MechanicsBase::destory();
}

}  // namespace mech
