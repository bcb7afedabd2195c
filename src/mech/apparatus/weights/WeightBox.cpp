/*
 * Builds the tray with its weights, holds its load during a touch, and saves and restores the
 * weights that were taken out. The constructor creates and names the parts, init gives them their
 * bodies and places them from kLayout, and slots() is the list that set-up, removal, saving and
 * restoring all walk. getData and setData meet in the record's outWeights: inTray decides which
 * weights go in, and the slot name leads each entry back to its weight.
 */
#include "mech/apparatus/weights/WeightBox.h"

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/util/MaterialUtil.h"
#include "mech/apparatus/weights/FiftyWeight.h"
#include "mech/apparatus/weights/FiveWeight.h"
#include "mech/apparatus/weights/OneHundredWeight.h"
#include "mech/apparatus/weights/TenWeight.h"
#include "mech/apparatus/weights/TwentyWeight.h"
#include "mech/apparatus/weights/TwoHundredWeight.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;

namespace {

// The slots: each weight's centre, so that all seven stand on y = −9 and
// fall onto the tray floor.
constexpr const char* kLayout = R"({"w5":{"x":370,"y":-23.6,"pivotX":0,"pivotY":0},)"
                                R"("w10":{"x":338,"y":-31,"pivotX":0,"pivotY":0},)"
                                R"("w20":{"x":255,"y":-39.5,"pivotX":0,"pivotY":0},)"
                                R"("w20a":{"x":299,"y":-39.5,"pivotX":0,"pivotY":0},)"
                                R"("w50":{"x":208,"y":-57.5,"pivotX":0,"pivotY":0},)"
                                R"("w100":{"x":154,"y":-78,"pivotX":0,"pivotY":0},)"
                                R"("w200":{"x":84,"y":-107.5,"pivotX":0,"pivotY":0}})";
// The tray's walls and floor, and the height above it that still counts as in it.
constexpr double kTrayLeft = 28.05, kTrayRight = 404.75, kTrayFloor = 53.65, kTrayHeight = 230;
// The picture is stretched this much wider than its texture (px).
constexpr double kStretch = 15;

}  // namespace

std::shared_ptr<WeightBox> WeightBox::create() { return std::shared_ptr<WeightBox>(new WeightBox()); }

WeightBox::WeightBox() {
  // One concave U: the floor is 53.65 − 40.45 = 13.2 px thick and each wall 404.75 − 389.55 = 15.2
  // px wide. Its outer edges equal kTrayLeft, kTrayRight and kTrayFloor, which inTray tests, so
  // change them together.
  points = std::vector<phys::Vec2>{{389.55, 40.45}, {43.25, 40.45}, {43.25, 15.35}, {28.05, 15.35},
                                   {28.05, 53.65},  {404.75, 53.65}, {404.75, 15.35}, {389.55, 15.35}};
  _material = MaterialUtil::getMaterial(MaterialUtil::WOOD);
  _dragRect = Rectangle{0, -140, 420, 210};
  setAllowPopset(true);
  setAllowSlice(false);
  setAllowRotation(false);
  box = ImageUtil::pictureOr(kAtlas, "box", 391, 56);
  box->setWidth(box->width() + kStretch);
  addChild(box);
  w5 = FiveWeight::create();
  w10 = TenWeight::create();
  w20 = TwentyWeight::create();
  w20a = TwentyWeight::create();
  w50 = FiftyWeight::create();
  w100 = OneHundredWeight::create();
  w200 = TwoHundredWeight::create();
  for (auto& s : slots()) {
    s.weight->setAllowSaveData(false);  // saved only through the box
    auto weight = s.weight;
    // The getter captures the weight and not the box, so it holds no reference back to its owner.
    registerPart(s.name, [weight] { return std::static_pointer_cast<display::DisplayObject>(weight); });
  }
}

// w20 and w20a are of the same class, so only the name tells them apart in a record.
std::array<WeightBox::Slot, 7> WeightBox::slots() const {
  return {{{"w5", w5}, {"w10", w10}, {"w20", w20}, {"w20a", w20a}, {"w50", w50}, {"w100", w100}, {"w200", w200}}};
}

std::optional<WeightBox::Point> WeightBox::footholdGlobalPoint() const {
  return Point{914, physics::AppStr::H() / 2.0};
}

// Judges by the weight's centre alone, in the tray's own frame, so the answer holds wherever the
// tray has been moved. The bounds are inclusive: y runs from 53.65 − 230 = −176.35 to 53.65, and a
// centre at x = 20 is out, being left of 28.05. False also when either body is missing.
bool WeightBox::inTray(const WeightBase& weight) const {
  if (!_body || !weight.body()) return false;
  const phys::Vec2 p = _body->worldPointToLocal(weight.body()->position());
  return p.x >= kTrayLeft && p.x <= kTrayRight && p.y <= kTrayFloor && p.y >= kTrayFloor - kTrayHeight;
}

void WeightBox::init() {
  // Read before the base set-up, which may create the body: a later init must not put the weights
  // in their slots again or add a second touch listener.
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body) return;
  _body->setType(phys::BodyType::Kinematic);
  // The layout has to be set, and the weights initialised and added, before updateXY applies the
  // positions.
  xyMessage = kLayout;
  for (auto& s : slots()) {
    s.weight->init();
    addBody(s.weight);
  }
  updateXY();
  std::weak_ptr<WeightBox> weak = std::static_pointer_cast<WeightBox>(shared_from_this());
  touchListener_ = box->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onTouch(e);
  });
  _body->setMass(kMass);
}

void WeightBox::onTouch(display::Event& event) {
  auto* te = dynamic_cast<display::TouchEvent*>(&event);
  if (!te || !_body || !_body->world()) return;
  auto t = te->getTouch(*box);
  if (!t) return;
  if (t->phase() == display::TouchPhase::Began) {
    // A Began that follows a touch without an Ended would otherwise leave its old welds in jarr
    // beside the new ones.
    releaseCarried();
    const phys::Vec2 com = _body->worldCOM();
    std::vector<std::shared_ptr<phys::Body>> carried;
    // A body may be listed more than once, for instance through several contacts; each gets a
    // single weld.
    for (auto& other : BodyUtil::getAllCollisionBodys(_body))
      if (std::find(carried.begin(), carried.end(), other) == carried.end()) carried.push_back(other);
    for (auto& other : carried) {
      // The anchor lies at the tray's centre of mass in x and halfway between the two centres in
      // y: with the tray's at (200, 30) and the other's y at −20 it is (200, 5). Both local
      // anchors come from this one world point, so the weld does not shift the body when it is
      // made.
      const phys::Vec2 at{com.x, (com.y + other->worldCOM().y) / 2};
      auto weld = phys::WeldJoint::create(_body, other, _body->worldPointToLocal(at), other->worldPointToLocal(at), 0);
      // Only welds that the world accepted are kept for removal.
      if (_body->world()->addConstraint(weld)) jarr.push_back(weld);
    }
  } else if (t->phase() == display::TouchPhase::Ended) {
    releaseCarried();
  }
}

void WeightBox::releaseCarried() {
  for (auto& weld : jarr)
    if (weld->world()) weld->world()->removeConstraint(weld);
  jarr.clear();
}

void WeightBox::destory() {
  releaseCarried();
  if (touchListener_) box->removeEventListener(display::TouchEvent::TOUCH, touchListener_);
  touchListener_ = 0;
  // Only weights that still share the box's parent are removed. This must run before the base
  // teardown, while parent() can still be compared.
  for (auto& s : slots())
    if (s.weight->parent() && s.weight->parent() == parent()) removeBody(s.weight);
  MechanicsBase::destory();
}

WeightBox::Value WeightBox::getData() {
  Value r = MechanicsBase::getData();
  Value out = Value::array();
  for (auto& s : slots()) {
    // inTray is false for a weight without a body as well, so that case is ruled out first;
    // otherwise such a weight would be saved as lying outside.
    if (!s.weight->body() || inTray(*s.weight)) continue;
    Value entry = Value::object();
    entry["name"] = s.name;
    entry["data"] = s.weight->getData();
    out.push(entry);
  }
  if (out.size() > 0) r["outWeights"] = out;
  return r;
}

void WeightBox::setData(const Value& record) {
  MechanicsBase::setData(record);
  if (!_body || !record.isObject() || !record["outWeights"].isArray()) return;
  const Value& out = record["outWeights"];
  std::vector<std::string> done;
  for (std::size_t i = 0; i < out.size() && i < 7; ++i) {
    const Value& entry = out[i];
    std::shared_ptr<WeightBase> weight;
    const std::string name = entry.isObject() && entry["name"].isString() ? entry["name"].asString() : "";
    for (auto& s : slots())
      if (name == s.name) weight = s.weight;
    const bool repeated = std::find(done.begin(), done.end(), name) != done.end();
    const Value& type = entry.isObject() ? entry["data"]["classType"] : Value::undefined();
    // The class must match the named weight, so the data of a 5 g weight cannot be applied to w50.
    // A name enters done only once its entry is accepted: after a rejected w50 entry a later valid
    // one still counts, while a second valid one is skipped.
    if (!weight || repeated || !type.isString() || type.asString() != weight->qualifiedClassName()) {
      physics::Printer::print("WeightBox", "weight entry skipped", i);
      continue;
    }
    done.push_back(name);
    // The weight keeps its own size and outline; the record gives where it is.
    Value data = entry["data"];
    for (const char* key : {"_width", "_height", "_points", "_radius", "_geomPoly", "_geomPolys", "selectSkinBy"})
      data.erase(key);
    weight->setData(data);
  }
}

}  // namespace mech
