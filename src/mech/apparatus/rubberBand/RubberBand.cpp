/*
 * Models a stretchable band as a chain of boxes held by springy pins, with a hook at either end
 * for other apparatus to hold. The constructor makes the hooks, so their ids can be bound before
 * any segment exists. init() then lays out the segments, pins them, attaches the hooks and limits
 * the hooks' distance. Records pass through placesFrom(), which hands init() either a full set of
 * places or none. Every constraint goes into joints_, which destory() empties before it removes
 * the bodies.
 */
#include "mech/apparatus/rubberBand/RubberBand.h"

#include <cmath>

#include "mech/joint/JointUtil.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/logging/Printer.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/World.h"
#include "utils/UIDUtil.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;

namespace {
constexpr int kRopeGroupBit = 1;
constexpr std::uint32_t kLineColour = 0xE05D0D;
constexpr double kLineWidth = 5;
// Identifiers longer than this are not bound (as the base refuses them).
constexpr std::size_t kMaxIdLength = 64;
constexpr double kMaxReach = 1e6;

std::shared_ptr<RubberBandHock> endHook() {
  auto picture = ImageUtil::pictureOr(RubberBand::kAtlas, "gou", 24, 24);
  auto hook = RubberBandHock::create(picture);
  // The body keeps the picture's size; the picture shows twice as large, a
  // larger touch area for the transparent hook.
  picture->setScaleX(2);
  picture->setScaleY(2);
  picture->setPivotX(picture->width() / 4);
  picture->setPivotY(picture->height() / 4);
  picture->setX(0);
  picture->setY(0);
  std::static_pointer_cast<HockBase>(hook)->init();  // the hook's own init is protected
  return hook;
}

// Makes a pin that gives like a spring instead of holding rigidly, and appends it to out so that
// destory() can later take it from the world. If no pin can be made, out stays as it was.
void softPin(std::vector<std::shared_ptr<phys::Constraint>>& out, const std::shared_ptr<phys::Body>& a,
             const std::shared_ptr<phys::Body>& b, Vec2 anchorA, Vec2 anchorB, double frequency) {
  auto pin = JointUtil::createPivotJoint(a, b, anchorA, anchorB);
  if (!pin) return;
  pin->stiff = false;
  pin->frequency = frequency;
  pin->damping = 5;
  out.push_back(pin);
}
}  // namespace

std::shared_ptr<RubberBand> RubberBand::create() { return std::shared_ptr<RubberBand>(new RubberBand()); }

RubberBand::RubberBand() {
  _width = kSegmentW;
  _height = kSegmentH;
  setAllowSlice(false);
  line_ = platform::display::Canvas::create();
  line_->setTouchable(false);
  addChild(line_);
  _headGou = endHook();
  _lastGou = endHook();
}

RubberBand::~RubberBand() = default;

std::string RubberBand::getPropertySetClassName() const { return SimpleMechanicPopup::kClassName; }

void RubberBand::createFilter() {
  MechanicsBase::createFilter();
  // This covers the first segment, the band's own body; init() puts the other segments in the same
  // group as it makes them.
  if (_body) BodyUtil::setBodyGroupCAll(_body, kRopeGroupBit);
}

void RubberBand::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // The chain is built once, on the call that first gives the band its body. A repeated init()
  // stops here and adds no further segments or pins.
  if (!fresh || !_body) return;
  _body->setMass(kSegmentMass);
  if (!restored_) _body->setRotation(0);
  auto previous = _body;
  for (int i = 1; i < kSegments; ++i) {
    auto part = Box::create(0, 0, kSegmentW, kSegmentH);
    addBody(part);
    // Without a record the centres start 20 apart, at 0, 20, 40 and 60 from the first. The pins
    // below meet only when neighbours are 40 apart, so a new band starts pressed together and
    // spreads out by itself.
    const Vec2 at = restored_ ? (*restored_)[size_t(i)].p : _body->position() + Vec2{kSegmentW * i, 0};
    part->setX(at.x);
    part->setY(at.y);
    part->init();
    auto b = part->body();
    if (!b) continue;
    b->setPosition(at);
    b->setRotation(restored_ ? (*restored_)[size_t(i)].r : 0);
    // One pin joins the upper corners of the facing ends and one the lower, at 15 either side of
    // the middle. A single pin would let the neighbours swing freely about it; the pair also
    // resists bending.
    softPin(joints_, previous, b, {kSegmentW, kSegmentH / 2}, {-kSegmentW, kSegmentH / 2}, 32);
    softPin(joints_, previous, b, {kSegmentW, -kSegmentH / 2}, {-kSegmentW, -kSegmentH / 2}, 40);
    b->setMass(kSegmentMass);
    BodyUtil::setBodyGroupCAll(b, kRopeGroupBit);
    parts_.push_back(part);
    previous = b;
  }
  // The places serve one build only.
  restored_.reset();
  auto self = std::static_pointer_cast<MechanicsBase>(shared_from_this());
  auto segs = segments();
  for (auto [hook, seg] : {std::pair{_headGou, segs.front()}, std::pair{_lastGou, segs.back()}}) {
    addBody(hook);
    hook->bindParent = self;
    auto hb = hook->body();
    if (!hb || !seg) continue;
    hb->setMass(kHookMass);
    // A free hook is moved onto its segment's centre. A hook in use stays where it is, so that
    // joining it to the band does not pull it off what holds it.
    if (!hook->isUseing) {
      hb->setPosition(seg->position());
      hook->setX(seg->position().x);
      hook->setY(seg->position().y);
    }
    // The anchor is taken from where the hook now stands, so the pin starts without strain. A free
    // hook gives {0, 0}; a held hook 12 to the right of an unturned segment's centre gives {12,
    // 0}, and that offset is kept.
    joints_.push_back(JointUtil::createPivotJoint(seg, hb, seg->worldPointToLocal(hb->position()), {0, 0}));
  }
  // A band laid out straight starts with its hooks 60 apart and settles near 120, both inside the
  // allowed 30 to 320.
  if (_headGou->body() && _lastGou->body())
    joints_.push_back(JointUtil::createLineJoint(_headGou->body(), _lastGou->body(), _headGou->body()->position(),
                                                 _lastGou->body()->position(), {1, 0}, kHookMin, kHookMax));
  update();
}

std::vector<std::shared_ptr<phys::Body>> RubberBand::segments() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  for (auto& p : parts_)
    if (p->body()) out.push_back(p->body());
  return out;
}

std::vector<std::shared_ptr<phys::Body>> RubberBand::allBody() const {
  auto out = segments();
  for (auto& h : {_headGou, _lastGou})
    if (h->body()) out.push_back(h->body());
  return out;
}

void RubberBand::update() {
  MechanicsBase::update();
  auto& g = line_->graphics();
  g.clear();
  if (!_body) return;
  g.lineStyle(kLineWidth, kLineColour);
  bool first = true;
  for (auto& s : segments()) {
    // line_ is a child of the band, so world positions are turned into the band's own frame before
    // drawing.
    const Vec2 p = _body->worldPointToLocal(s->position());
    if (first)
      g.moveTo(p.x, p.y);
    else
      g.lineTo(p.x, p.y);
    first = false;
  }
}

RubberBand::Value RubberBand::getData() {
  Value r = MechanicsBase::getData();
  r["id0"] = _headGou->ID;
  r["id1"] = _lastGou->ID;
  auto arr = Value::array();
  // The order matters: init() gives entry i of the saved array to segment i.
  for (auto& s : segments()) {
    auto place = Value::object();
    place["r"] = s->rotation();
    auto p = Value::object();
    p["x"] = s->position().x;
    p["y"] = s->position().y;
    place["p"] = std::move(p);
    arr.push(std::move(place));
  }
  r["bodyarr"] = std::move(arr);
  r["headdata"] = _headGou->getData();
  r["lastdata"] = _lastGou->getData();
  return r;
}

void RubberBand::setDataBeforeAddToStage(const Value& record) {
  MechanicsBase::setDataBeforeAddToStage(record);
  if (!record.isObject()) return;
  // The saved ids go to the hooks this band already owns, ahead of setData(). An id that is not a
  // string or is too long is passed over, and that hook keeps the one it has.
  for (auto [key, hook] : {std::pair{"id0", _headGou}, std::pair{"id1", _lastGou}}) {
    const auto& id = record[key];
    if (id.isString() && id.asString().size() <= kMaxIdLength)
      utils::UIDUtil::bind(id.asString(), std::static_pointer_cast<utils::IIdentified>(hook));
  }
}

// All or nothing: one bad entry refuses the whole array, since a band laid out half from a record
// would be torn between the two layouts. Positions must lie within 1e6 either way, the limit
// itself included; the rotation need only be finite.
std::optional<std::vector<RubberBand::Place>> RubberBand::placesFrom(const Value& arr) {
  if (!arr.isArray() || arr.size() != size_t(kSegments)) return std::nullopt;
  std::vector<Place> out;
  for (size_t i = 0; i < arr.size(); ++i) {
    const auto& e = arr[i];
    if (!e.isObject() || !e["r"].isNumber() || !e["p"].isObject() || !e["p"]["x"].isNumber() ||
        !e["p"]["y"].isNumber())
      return std::nullopt;
    Place pl{{e["p"]["x"].toNumber(), e["p"]["y"].toNumber()}, e["r"].toNumber()};
    if (!std::isfinite(pl.p.x) || !std::isfinite(pl.p.y) || !std::isfinite(pl.r) || std::abs(pl.p.x) > kMaxReach ||
        std::abs(pl.p.y) > kMaxReach)
      return std::nullopt;
    out.push_back(pl);
  }
  return out;
}

void RubberBand::setData(const Value& record) {
  if (!record.isObject()) return;
  restored_ = placesFrom(record["bodyarr"]);
  if (!restored_ && record.has("bodyarr"))
    physics::Printer::print("RubberBand", "segment places refused; the band is laid out straight");
  // The hooks take their records before the base does, so an init() run during the base call finds
  // them as saved and can tell whether they are in use.
  for (auto [key, hook] : {std::pair{"headdata", _headGou}, std::pair{"lastdata", _lastGou}})
    if (record[key].isObject()) hook->setData(record[key]);
  MechanicsBase::setData(record);
  // Places that no init() took up are dropped here, so a later build cannot use them by mistake.
  restored_.reset();
}

void RubberBand::destory() {
  // Constraints leave the world before the bodies they join. Entries may be null, because init()
  // stores the hook joints unchecked.
  for (auto& j : joints_)
    if (j) {
      j->active = false;
      if (auto* w = j->world()) w->removeConstraint(j);
    }
  joints_.clear();
  for (auto& h : {_headGou, _lastGou}) {
    h->unlockJoint0();
    // Only hooks still in the band's own parent are removed through it; one that has already left
    // is not touched. The segments below follow the same rule.
    if (h->parent() && h->parent() == parent()) removeBody(h);
  }
  for (auto& p : parts_)
    if (p->parent() && p->parent() == parent()) removeBody(p);
  parts_.clear();
  MechanicsBase::destory();
}

}  // namespace mech
