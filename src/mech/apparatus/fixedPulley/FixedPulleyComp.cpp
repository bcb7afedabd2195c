#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mech/util/BodyUtil.h"
#include "mech/util/ControlsViewUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/fixedPulley/GouCon.h"
#include "mech/apparatus/fixedPulley/PulleyGou.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "platform/display/Canvas.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/phys/DistanceJoint.h"
#include "platform/phys/PulleyJoint.h"
#include "platform/phys/World.h"
#include "platform/ui/Button.h"

namespace mech {

namespace phys = platform::phys;
using platform::core::Value;
using platform::display::DisplayObject;

namespace {

struct Mounting {
  double x, y, w, h;  // the bar
  const char* picture;
  double px, py;      // the picture's top left
  double pw, ph;      // its size, standing in when the atlas lacks it
};
constexpr Mounting kMountings[FixedPulleyComp::kModeCount] = {
    {-100, -106, 200, 30, "guding1", -108, -112, 216, 150},
    {-100, 130, 200, 30, "guding2", -108, 6, 216, 160},
    {-135, -71, 30, 200, "guding4", -142, -84, 160, 220},
    {101, -71, 30, 200, "guding3", -22, -77, 160, 212},
};
// The rope's anchors on the pulley before the handles place them, and on
// each hook: the ring its picture hangs from, where the rope is drawn to, so
// that a hook put at its handle hangs on a taut rope 300 long.
constexpr phys::Vec2 kAnchor1{-76, 27}, kAnchor3{78, 27}, kHookAnchor{0, 0};
constexpr double kRopeMin = 10;
// The nearest a hook comes to its tangent point (px): with the rope's
// direction undefined at the anchor, a hook drawn into it would be flung.
constexpr double kEndStop = 30;
constexpr std::uint32_t kRopeColour = GouCon::kRopeColour;
// The wheel picture's size, standing in when the atlas lacks it.
constexpr double kLunSize = 161;

std::shared_ptr<DisplayObject> picture(const std::string& name, double w, double h) {
  return ImageUtil::pictureOr(FixedPulleyComp::kAtlas, name, w, h);
}

void removeFromWorld(const std::shared_ptr<phys::Constraint>& c) {
  if (c)
    if (auto* w = c->world()) w->removeConstraint(c);
}

// How far from the wheel a saved hook may stand: the whole rope and a hook (px).
constexpr double kHookReach = FixedPulleyComp::shengLen + 100;

Value pointRecord(phys::Vec2 p) {
  Value v = Value::object();
  v["x"] = p.x;
  v["y"] = p.y;
  return v;
}

Value handleRecord(const RopeDirection& d) {
  Value v = Value::object();
  v["x"] = d.place.x;
  v["y"] = d.place.y;
  v["qieX"] = d.qieP.x;
  v["qieY"] = d.qieP.y;
  return v;
}

}  // namespace

std::shared_ptr<FixedPulleyComp> FixedPulleyComp::create() {
  return std::shared_ptr<FixedPulleyComp>(new FixedPulleyComp());
}

FixedPulleyComp::FixedPulleyComp() {
  setAllowSlice(false);
  lineShape = platform::display::Canvas::create();
  lineShape1 = platform::display::Canvas::create();
  lineShape2 = platform::display::Canvas::create();
  for (auto& c : {lineShape, lineShape1, lineShape2}) {
    c->setTouchable(false);
    addChild(c);
  }
  lunSP = platform::display::Sprite::create();
  lunSP->setX(RopeDirection::kWheel.x);
  lunSP->setY(RopeDirection::kWheel.y);
  _lun = picture("lun", kLunSize, kLunSize);
  // Centred on whole units: an odd size stands half a unit up and left.
  _lun->setPivotX(std::round(_lun->width() / 2));
  _lun->setPivotY(std::round(_lun->height() / 2));
  lunSP->addChild(_lun);
  auto axle = ImageUtil::getRectImage(5, 5, 0xFF0000);
  axle->setX(-2.5);
  axle->setY(-2.5);
  lunSP->addChild(axle);
  addChild(lunSP);
  fuShape1 = platform::display::Canvas::create();
  fuShape2 = platform::display::Canvas::create();
  for (auto& c : {fuShape1, fuShape2}) {
    c->setTouchable(false);
    addChild(c);
  }
  comBtn = ControlsViewUtil::spreadButton(physics::Locale::getInstance().getProperty("fixedpulley_done"), 30, 10,
                                          20);
  comBtn->setName("button_addBtn");
  comBtn->setX(-66);
  comBtn->setY(180);
  comBtn->setVisible(false);
  addChild(comBtn);
}

FixedPulleyComp::~FixedPulleyComp() = default;

std::optional<FixedPulleyComp::Point> FixedPulleyComp::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0 - 185};
}

phys::Vec2 FixedPulleyComp::local(const std::shared_ptr<phys::Body>& b) const {
  if (!b || !_body) return {};
  return _body->worldPointToLocal(b->worldCOM());
}

// --- building ---

void FixedPulleyComp::createShape() {
  _body->addShape(phys::Shape::circle(cirRadius_, kCircleCentre, _material.value_or(phys::Material::defaults())));
}

void FixedPulleyComp::init() {
  const bool fresh = !_body;
  PulleyCompBase::init();
  if (!fresh || !_body) return;
  const auto self = std::static_pointer_cast<FixedPulleyComp>(shared_from_this());
  gouCon1 = GouCon::create(self, true, lineShape1, fuShape1);
  gouCon2 = GouCon::create(self, false, lineShape2, fuShape2);
  gouCon1->setDirection(_restored[0]);
  gouCon2->setDirection(_restored[1]);
  addChild(gouCon1);
  addChild(gouCon2);
  std::weak_ptr<FixedPulleyComp> weak = self;
  comBtn->addEventListener(platform::display::Event::TRIGGERED, [weak](platform::display::Event&) {
    if (auto s = weak.lock()) s->btnClickHandle();
  });

  gou1 = PulleyGou::create(picture("gou", 28, 50));
  gou2 = PulleyGou::create(picture("gou", 28, 50));
  for (auto& g : {gou1, gou2}) {
    g->setAllowSaveData(false);
    g->bindParent = self;
    addBody(g);
  }
  for (auto& g : {gou1, gou2}) {
    g->init();
    if (auto b = g->body()) b->setMass(kHookMass);
  }
  gou1->body()->setPosition(_body->localPointToWorld({-cirRadius_, RopeDirection::kRope}));
  gou2->body()->setPosition(_body->localPointToWorld({cirRadius_, RopeDirection::kRope}));
  reCreateJoin();
  setselectedIndex(_mode);
  freshShowEdge();
}

void FixedPulleyComp::reCreateJoin() {
  if (!_body || !gou1 || !gou2 || !gou1->body() || !gou2->body()) return;
  removeFromWorld(pj);
  removeFromWorld(_stop1);
  removeFromWorld(_stop2);
  pj = phys::PulleyJoint::create({_body, gou1->body(), _body, gou2->body()},
                                 {kAnchor1, kHookAnchor, kAnchor3, kHookAnchor}, kRopeMin, shengLen, 1);
  pj->stiff = true;
  pj->frequency = 10;
  pj->damping = 0;
  pj->setIgnore(true);
  world().addConstraint(pj);
  _stop1 = phys::DistanceJoint::create(_body, gou1->body(), kAnchor1, kHookAnchor, kEndStop, shengLen);
  _stop2 = phys::DistanceJoint::create(_body, gou2->body(), kAnchor3, kHookAnchor, kEndStop, shengLen);
  for (auto& s : {_stop1, _stop2}) {
    s->setIgnore(true);
    world().addConstraint(s);
  }
}

void FixedPulleyComp::setselectedIndex(int index) {
  if (index < 0) return;
  index = std::min(index, kModeCount - 1);
  if (_body && boxShape) _body->removeShape(boxShape);
  boxShape.reset();
  if (back) back->removeFromParent();
  _mode = index;
  const auto& m = kMountings[index];
  back = picture(m.picture, m.pw, m.ph);
  back->setX(m.px);
  back->setY(m.py);
  addChild(back);
  if (_body) {
    boxShape = BodyUtil::createRectShape(m.x, m.y, m.w, m.h);
    if (_material) boxShape->setMaterial(*_material);
    _body->addShape(boxShape);
  }
}

std::string FixedPulleyComp::barPicture() const { return kMountings[_mode].picture; }

// --- editing the rope directions ---

void FixedPulleyComp::setToEdge(bool on) {
  if (on == _toEdge) return;
  _toEdge = on;
  freshShowEdge();
}

void FixedPulleyComp::btnClickHandle() { setToEdge(false); }

void FixedPulleyComp::freshShowEdge() {
  if (!gou1 || !gou2 || !gouCon1 || !gouCon2) return;
  const bool edit = _toEdge;
  for (auto& g : {gou1, gou2}) {
    g->setAllowDrag(!edit);
    g->setVisible(!edit);
  }
  lineShape->setVisible(!edit);
  gouCon1->show(edit);
  gouCon2->show(edit);
  comBtn->setVisible(edit);
  // Whatever hangs on the hooks is let go either way: a load held in the
  // air by a hidden hook, or one carried to the new rope end, would hang
  // where no rope is drawn.
  gou1->unlockJoint0();
  gou2->unlockJoint0();
  if (edit || !_body) return;
  const std::array<std::pair<PulleyGou*, GouCon*>, 2> ends{{{gou1.get(), gouCon1.get()}, {gou2.get(), gouCon2.get()}}};
  for (auto [g, con] : ends) {
    if (auto b = g->body()) {
      b->setPosition(_body->localPointToWorld(con->direction().place));
      b->setVelocity({0, 0});
      b->setAngularVel(0);
    }
  }
  if (pj) {
    pj->anchors[0] = gouCon1->qieP();
    pj->anchors[2] = gouCon2->qieP();
  }
  if (_stop1) _stop1->anchor1 = gouCon1->qieP();
  if (_stop2) _stop2->anchor1 = gouCon2->qieP();
  _lastLeft = -1;
}

// --- every frame ---

void FixedPulleyComp::update() {
  PulleyCompBase::update();
  if (!_body || !gou1 || !gou2 || !gou1->body() || !gou2->body() || !gouCon1 || !gouCon2) return;
  auto& g = lineShape->graphics();
  g.clear();
  g.lineStyle(shengThickness, kRopeColour);
  const std::array<std::pair<PulleyGou*, GouCon*>, 2> ends{{{gou1.get(), gouCon1.get()}, {gou2.get(), gouCon2.get()}}};
  for (auto [hook, con] : ends) {
    const auto q = con->qieP(), c = local(hook->body());
    g.moveTo(q.x, q.y);
    g.lineTo(c.x, c.y);
    // The hook hangs along its rope, upright when the rope is vertical.
    const auto qw = _body->localPointToWorld(q), cw = hook->body()->worldCOM();
    hook->setRotation(std::atan2(cw.y - qw.y, cw.x - qw.x) - std::numbers::pi / 2);
  }
  turnWheel();
}

void FixedPulleyComp::turnWheel() {
  if (!pj || _toEdge) return;
  // The rope runs over the wheel as far as the left end lengthens: the wheel
  // turns that arc, counter-clockwise when the left end goes down.
  const auto top = _body->worldPointToLocal(gou1->body()->localPointToWorld(kHookAnchor));
  const auto q = gouCon1->qieP();
  const double d = std::hypot(top.x - q.x, top.y - q.y);
  if (_lastLeft >= 0) _lun->setRotation(_lun->rotation() - (d - _lastLeft) / cirRadius_);
  _lastLeft = d;
}

double FixedPulleyComp::wheelRotation() const { return _lun ? _lun->rotation() : 0; }

// --- records and end ---

void FixedPulleyComp::destory() {
  removeFromWorld(pj);
  removeFromWorld(_stop1);
  removeFromWorld(_stop2);
  pj.reset();
  _stop1.reset();
  _stop2.reset();
  comBtn->removeEventListeners(platform::display::Event::TRIGGERED);
  for (auto& con : {gouCon1, gouCon2})
    if (con) con->disposeAll();
  for (auto& g : {gou1, gou2}) {
    if (!g) continue;
    if (g->parent() && g->parent() == parent()) g->removeFromParent();
    g->destory();
  }
  PulleyCompBase::destory();
}

FixedPulleyComp::Value FixedPulleyComp::getData() {
  Value r = PulleyCompBase::getData();
  r["mode"] = _mode;
  // Kept so that a save or an undo keeps the rope directions and the editing.
  if (gouCon1 && gouCon2) {
    r["gouCon1"] = handleRecord(gouCon1->direction());
    r["gouCon2"] = handleRecord(gouCon2->direction());
  }
  r["toEdge"] = _toEdge;
  // Where the hooks hang, so that the loads on them are hooked again; while
  // editing they carry nothing and come back at their handles.
  if (!_toEdge && gou1 && gou2 && gou1->body() && gou2->body()) {
    r["gou1"] = pointRecord(local(gou1->body()));
    r["gou2"] = pointRecord(local(gou2->body()));
  }
  return r;
}

void FixedPulleyComp::setData(const Value& record) {
  if (record.isObject()) {
    const double m = record["mode"].toNumber();
    if (std::isfinite(m) && m >= 0) {
      if (m > kModeCount - 1)
        physics::Printer::print("FixedPulleyComp", "mounting out of range, the right bar taken", std::to_string(m));
      _mode = static_cast<int>(std::lround(std::min(m, double(kModeCount - 1))));
    }
    const char* keys[2] = {"gouCon1", "gouCon2"};
    for (int i = 0; i < 2; ++i) {
      const auto& h = record[keys[i]];
      if (!h.isObject()) continue;
      const phys::Vec2 place{h["x"].toNumber(), h["y"].toNumber()}, q{h["qieX"].toNumber(), h["qieY"].toNumber()};
      if (!RopeDirection::plausible(place, q)) {
        physics::Printer::print("FixedPulleyComp", "rope direction refused", keys[i]);
        continue;
      }
      _restored[i] = {place, q, RopeDirection::rotationOf(q, i == 0)};
    }
  }
  PulleyCompBase::setData(record);
  // The saved pose may have moved the body after init placed the hooks.
  freshShowEdge();
  if (!record.isObject()) return;
  if (record["toEdge"].isBool()) setToEdge(record["toEdge"].toBool());
  const char* hookKeys[2] = {"gou1", "gou2"};
  const std::array<std::shared_ptr<PulleyGou>, 2> hooks{gou1, gou2};
  for (int i = 0; i < 2; ++i) {
    const auto& h = record[hookKeys[i]];
    if (!h.isObject() || !hooks[i] || !hooks[i]->body() || !_body) continue;
    const phys::Vec2 at{h["x"].toNumber(), h["y"].toNumber()};
    const phys::Vec2 d = at - RopeDirection::kWheel;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::hypot(d.x, d.y) > kHookReach) {
      physics::Printer::print("FixedPulleyComp", "hook place refused", hookKeys[i]);
      continue;
    }
    hooks[i]->body()->setPosition(_body->localPointToWorld(at));
    hooks[i]->body()->setVelocity({0, 0});
  }
}

}  // namespace mech
