#include "mech/apparatus/lever/LeverRule.h"

#include <numbers>

#include "mech/joint/JointUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/SensorShapes.h"
#include "mech/hook/LeverHook.h"
#include "mech/apparatus/lever/LuoMu.h"
#include "mech/apparatus/lever/PivotDamper.h"
#include "mech/apparatus/lever/TopRule.h"
#include "platform/phys/AngleJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {

constexpr const char* kLayout = R"({"skin":{"x":1.45,"y":-5.05,"pivotX":131,"pivotY":299.5},)"
                                R"("rule":{"x":0,"y":-258.4,"pivotX":340,"pivotY":18}})";
// The hooks' picture, and how far under the beam's centre their centres hang (px).
constexpr double kHookW = 16, kHookH = 23, kHookDrop = 28;
// Where the nuts are welded to the beam (px from its centre).
constexpr double kLeftNutAt = -395, kRightNutAt = 397;
// The angle joint's ratio.
constexpr double kTiltRatio = 0.1;
// The share of a steel bar's moment of inertia the beam turns with.
constexpr double kBeamInertiaScale = 0.002;

}  // namespace

std::shared_ptr<LeverRule> LeverRule::create() { return std::shared_ptr<LeverRule>(new LeverRule()); }

LeverRule::LeverRule() {
  setAllowSlice(false);
  setAllowRotation(false);
  _dragRect = Rectangle{-450, -350, 920, 640};
  points = std::vector<phys::Vec2>{{-21.55, -297.45}, {-20.55, -73.5}, {-19.55, 150.4}, {-58.5, 148.4},
                                   {-97.5, 146.4},    {-114.25, 218.4}, {-129.5, 290.35}, {-5.55, 290.35},
                                   {118.4, 290.35},   {119.4, 274.35}, {120.4, 258.35}, {108.4, 205.4},
                                   {96.4, 152.4},     {55.45, 151.4},  {14.45, 150.4},  {14.45, -73.5},
                                   {14.45, -297.45},  {-3.55, -297.45}};
  skin = ImageUtil::pictureOr(kAtlas, "skin0000", 262, 595);
  addChild(skin);
  registerPart("skin", [this] { return skin; });
  registerPart("rule", [this] { return std::static_pointer_cast<display::DisplayObject>(rule); });
}

bool LeverRule::sensorEnabled() const { return SensorShapes::enabled(_body); }
void LeverRule::setSensorEnabled(bool on) { SensorShapes::setEnabled(_body, on); }

double LeverRule::tilt() const {
  return rule && rule->body() && _body ? rule->body()->rotation() - _body->rotation() : 0;
}

void LeverRule::init() {
  const bool fresh = !_body;
  xyMessage = kLayout;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  setSensorEnabled(true);

  rule = TopRule::create(ImageUtil::pictureOr(kAtlas, "rule0000", 680, 71));
  addBody(rule);
  rule->init();
  for (int k = 0; k < int(kHookArms.size()); ++k) {
    auto face = ImageUtil::pictureOr(kAtlas, "box10000", kHookW, kHookH);
    face->setAlpha(0);
    face->setPivotX(kHookW / 2);
    face->setPivotY(kHookH / 2);
    auto hook = LeverHook::create(face);
    hook->setAllowSlice(false);
    hook->setAllowSaveData(false);  // the lever builds its hooks again
    addBodyAt(hook, 0);  // under every other part
    hook->init();
    hookAry.push_back(hook);
  }
  updateXY();
  auto beam = rule->body();
  if (!beam) return;
  JointUtil::createPivotJoint(_body, beam, {kPivotX, kPivotY}, {0, 0});
  tiltLimit_ = phys::AngleJoint::create(beam, _body, kTiltMin, kTiltMax, kTiltRatio);
  world().addConstraint(tiltLimit_);

  // The beam turns as a light bar would: its picture is steel, but a
  // school lever's beam is a light rail that the loads outweigh in turning.
  beam->setInertiaScale(kBeamInertiaScale);
  std::vector<PivotDamper::Arm> arms;
  for (std::size_t k = 0; k < hookAry.size(); ++k) {
    auto& hook = hookAry[k];
    auto hb = hook->body();
    if (!hb) continue;
    const phys::Vec2 at = beam->localPointToWorld({kHookArms[k], kHookDrop});
    hb->setPosition(at);
    hook->setX(at.x);
    hook->setY(at.y);
    // The hook is held at its centre, so it stays square under the beam and
    // its load hangs kHookDrop below the pivot: that drop is what brings a
    // balanced beam back level.
    arms.push_back({JointUtil::createPivotJoint(beam, hb, {kHookArms[k], kHookDrop}, {0, 0}), kHookArms[k]});
  }
  damper_ = PivotDamper::create(beam, _body, std::move(arms), kHookDrop);

  for (bool left : {true, false}) {
    auto nut = LuoMu::create();
    addBody(nut);
    if (left) nut->setRotation(std::numbers::pi);  // its +x points outwards too
    nut->setX(x());
    nut->setY(y());
    nut->init();
    if (nut->body()) {
      JointUtil::createWeldJoint(nut->body(), beam, {0, 0}, {left ? kLeftNutAt : kRightNutAt, 0});
      damper_->addPart(nut->body()->mass(), left ? kLeftNutAt : kRightNutAt);
    }
    (left ? _luomul : _luomur) = nut;
  }
  world().addConstraint(damper_);
}

void LeverRule::update() {
  MechanicsBase::update();
  if (!rule || !rule->body()) return;
  const double turn = rule->body()->rotation();
  for (auto& hook : hookAry) hook->setRotation(turn);
}

LeverRule::Value LeverRule::getData() {
  Value r = MechanicsBase::getData();
  if (_luomul) r["luomulX"] = _luomul->luomuX();
  if (_luomur) r["luomurX"] = _luomur->luomuX();
  if (rule) r["ruleData"] = rule->getData();
  return r;
}

void LeverRule::setData(const Value& record) {
  MechanicsBase::setData(record);
  if (!_body || !record.isObject()) return;
  if (_luomul && record["luomulX"].isNumber()) _luomul->setLuomuX(record["luomulX"].toNumber());
  if (_luomur && record["luomurX"].isNumber()) _luomur->setLuomuX(record["luomurX"].toNumber());
  const Value& beam = record["ruleData"];
  if (rule && beam.isObject() && beam["classType"].isString() && beam["classType"].asString() == TopRule::kClassName)
    rule->setData(record["ruleData"]);
}

}  // namespace mech
