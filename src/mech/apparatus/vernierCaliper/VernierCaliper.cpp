/*
 * Assembles a caliper from a kinematic frame, a sliding jaw, a rod and a tip box, and measures how
 * far the jaws stand open. Jaw, rod and tip are welded into one slider on a line joint; a second
 * weld, switched on and off, holds that slider to the frame. Drags release the weld and renew it
 * at the new place, while the user's lock blocks release. A record's opening, lock and reading
 * wait in the restore fields until the parts exist, then are applied in one go.
 */
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"

#include <algorithm>
#include <cmath>

#include "mech/event/DragEvent.h"
#include "mech/joint/JointUtil.h"
#include "mech/model/MechConst.h"
#include "mech/util/ClampGap.h"
#include "mech/body/Box.h"
#include "mech/apparatus/vernierCaliper/VernierBottom.h"
#include "mech/apparatus/vernierCaliper/VernierTop.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "platform/display/Quad.h"
#include "platform/phys/InteractionGroup.h"
#include "platform/phys/LineJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
using phys::Vec2;
using platform::display::DisplayObject;

std::shared_ptr<VernierCaliper> VernierCaliper::create() {
  return std::shared_ptr<VernierCaliper>(new VernierCaliper());
}

// A missing or empty atlas image is replaced by a transparent quad of the given size, so sizes
// read from the picture stay usable: without "body_bottom" the rod still measures 762 by 120.
std::shared_ptr<DisplayObject> VernierCaliper::picture(const char* name, double w, double h) {
  auto img = physics::RManager::getInstance().getImage(kAtlas, name);
  if (img && img->width() > 0 && img->height() > 0) return img;
  auto clear = platform::display::Quad::create(w, h, 0xFFFFFF);
  clear->setAlpha(0);
  return clear;
}

// Sets what the caliper's parts have in common: no bounce, high friction, a fixed outline, and no
// rotating, slicing or skin. It runs in the constructors, before a body is built.
void VernierCaliper::outline(MechanicsBase& part, std::vector<Vec2> pts) {
  phys::Material m = phys::Material::defaults();
  m.elasticity = 0;
  m.dynamicFriction = 2;
  m.staticFriction = 2;
  m.density = 1;
  part._material = m;
  part.points = std::move(pts);
  part.setAllowRotation(false);
  part.setAllowSlice(false);
  part.setHasSkin(false);
}

VernierCaliper::VernierCaliper() {
  outline(*this, {{774, 86}, {56, 86}, {56, 65}, {33, 3}, {33, 65}, {3, 65}, {3, 178}, {33, 279},
                  {56, 303.95}, {56, 152}, {774, 152}});
  addChild(picture("body_middle", 780, 306));
  auto ruler = picture("ruler", 712, 34);
  ruler->setX(kRulerX);
  ruler->setY(kRulerY);
  ruler->setTouchable(false);
  addChild(ruler);
  _dragRect = Rectangle{0, 0, 800, 300};
}

// Only the call that first creates the body assembles the parts, so a repeated init does not add a
// second set. The body must already be in a world.
void VernierCaliper::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!fresh || !_body || !_body->world()) return;
  _body->setType(phys::BodyType::Kinematic);
  _body->setAllowRotation(false);
  assemble();
  restoreOpening();
}

void VernierCaliper::assemble() {
  auto self = std::static_pointer_cast<VernierCaliper>(shared_from_this());
  body_bottom = VernierBottom::create();
  addBodyAt(body_bottom, 0);
  body_top = VernierTop::create();
  addBody(body_top);
  // Turns a place in the frame's coordinates into world position and rotation, so the parts line
  // up even when the frame itself is moved or turned.
  auto place = [this](MechanicsBase& part, Vec2 local) {
    const Vec2 at = _body->localPointToWorld(local);
    part.setX(at.x);
    part.setY(at.y);
    part.setRotation(_body->rotation());
  };
  place(*body_bottom, {kBottomX, kBottomY});
  place(*body_top, {kTopX, kTopY});
  body_bottom->init();
  body_top->init();
  body_top->vernier = self;

  _group = phys::InteractionGroup::create(true);
  _body->setGroup(_group);
  weibox = Box::create(0, 0, 40, 20);
  weibox->setAllowSlice(false);
  weibox->setHasSkin(false);
  addBody(weibox);
  // The tip's place is 20 px in from the rod picture's right edge, at its bottom edge: with a 762
  // by 120 picture, 742 right and 120 down from the rod's origin.
  const Vec2 tipLocal{kBottomX + body_bottom->pictureWidth() - 20, kBottomY + body_bottom->pictureHeight()};
  place(*weibox, tipLocal);
  weibox->init();
  for (auto* part : {static_cast<MechanicsBase*>(body_bottom.get()), static_cast<MechanicsBase*>(body_top.get()),
                     static_cast<MechanicsBase*>(weibox.get())})
    if (part->body()) part->body()->setGroup(_group);
  // The joints below need all three bodies; restoreOpening makes the same check and also leaves
  // without them.
  if (!body_top->body() || !body_bottom->body() || !weibox->body()) return;

  auto jaw = body_top->body(), rod = body_bottom->body(), tip = weibox->body();
  JointUtil::createWeldJoint(jaw, rod, jaw->worldPointToLocal(rod->position()), {0, 0});
  // Travel is counted from where the jaw stands now, so this joint must be made while the parts
  // are closed: 0 is closed and kTravel fully open, along the frame's x axis.
  _slide = JointUtil::createLineJoint(_body, jaw, jaw->position(), jaw->position(), {kTravel, 0}, 0, kTravel);
  JointUtil::createWeldJoint(tip, rod, {0, 0}, rod->worldPointToLocal(tip->position()));
  // The vernier is aligned from the bodies as they stand closed, before any
  // step, rather than on the first frame from the views: the same place.
  body_top->setKdx(jaw->worldPointToLocal(_body->localPointToWorld({kMainZeroX, kRulerY})).x);
  lockBodyTop(true);

  // The listeners are stored on the caliper itself, so capturing a shared pointer would make it
  // keep itself alive.
  std::weak_ptr<VernierCaliper> weak = self;
  _beginListener = addEventListener(DragEvent::BEGIN, [weak](platform::display::Event&) {
    if (auto s = weak.lock()) s->onFrameDragBegin();
  });
  _endListener = addEventListener(DragEvent::END, [weak](platform::display::Event&) {
    if (auto s = weak.lock()) s->onFrameDragEnd();
  });
  body_top->precision(precision);
}

// A restored opening puts the jaw, its rod and the tip box that far from
// closed along the beam; the lock weld then takes the jaw where it stands.
void VernierCaliper::restoreOpening() {
  if (!body_top || !body_top->body() || !body_bottom->body() || !weibox->body()) return;
  const double open = std::clamp(_restoreOpening, 0.0, kTravel);
  // The shift is the target place minus the present one, so restoring the same opening twice moves
  // nothing the second time.
  shiftSlider(_body->localPointToWorld({kTopX + open, kTopY}) - body_top->body()->position());
  // The weld must be renewed after the shift, since its old anchor would pull the slider back to
  // where it was held before.
  lockBodyTop(true, true);
  islock = _restoreLock;
  body_top->precision(precision);
  if (islock) body_top->removeHint();
  body_top->showLocked(islock);
  // The jaw's precision is set above because both the check of the saved reading and a fresh
  // reading depend on it.
  if (islock) {
    // The reading taken at the lock, kept by the record: the clamped body
    // only touches the jaws again once the world has stepped.
    if (VernierReading::fits(_restoreReading, precision, opening())) {
      _shown = VernierReading::of(long(_restoreReading), precision);
      body_top->showReading(_shown);
    } else {
      takeReading();
    }
  }
  // The restore fields are used once; -1 stands for no saved reading.
  _restoreReading = -1;
  _restoreOpening = 0;
  _restoreLock = false;
}

// Moves the three bodies and their views by one world vector. Equal shifts keep the offsets that
// the welds between them were made with.
void VernierCaliper::shiftSlider(Vec2 d) {
  for (auto& b : {body_top->body(), body_bottom->body(), weibox->body()}) b->setPosition(b->position() + d);
  for (auto* part : {static_cast<DisplayObject*>(body_top.get()), static_cast<DisplayObject*>(body_bottom.get()),
                     static_cast<DisplayObject*>(weibox.get())}) {
    part->setX(part->x() + d.x);
    part->setY(part->y() + d.y);
  }
}

void VernierCaliper::update() {
  MechanicsBase::update();
  if (!body_top || !_body) return;
  // The countdown waits while the frame is being dragged and goes on afterwards.
  if (_settleFrames > 0 && !isHanddrag) {
    --_settleFrames;
    backOffClampedBody();
  }
  // A rod end held against a body is pushed back while the frame is moved on.
  if (isHanddrag && !islock && weibox && weibox->body() && !weibox->body()->arbiters().empty()) lockBodyTop(false);
}

// Holds the slider to the frame at its present place, or lets it go. The weld is made once and
// then reused: holding again moves its frame anchor to where the jaw is now, releasing only
// deactivates it. While the user's lock is on, calls without force change nothing, so drags cannot
// loosen it.
void VernierCaliper::lockBodyTop(bool boo, bool force) {
  if (islock && !force) return;
  if (!body_top || !body_top->body() || !_body) return;
  auto jaw = body_top->body();
  if (boo) {
    const Vec2 here = _body->worldPointToLocal(jaw->position());
    if (!temp_weldj) {
      temp_weldj = JointUtil::createWeldJoint(jaw, _body, {0, 0}, here);
    } else {
      temp_weldj->active = true;
      temp_weldj->anchor2 = here;
    }
    // Held, the jaw stands still where it was let go.
    jaw->setVelocity(_body->velocity());
  } else if (temp_weldj) {
    temp_weldj->active = false;
  }
}

// With the lock on, the release above does nothing, so the hand's joint is switched off as well;
// otherwise it would go on pulling at a jaw that cannot slide.
void VernierCaliper::jawDragBegin() {
  lockBodyTop(false);
  if (islock)
    if (auto& hand = MechConst::handJoint()) hand->active = false;
}

// The hand pressed the jaw into the body it closed on; let go, the jaw is
// held and, over the next frames (contacts are a step behind the jaw's
// motion), backs off to that body's face.
void VernierCaliper::jawDragEnd() {
  lockBodyTop(true);
  _settleFrames = kSettleFrames;
}

// Opens the jaw by just the overlap beyond the resting amount, so it keeps touching the body
// instead of parting from it. A locked jaw is left alone, as its reading is already taken.
void VernierCaliper::backOffClampedBody() {
  if (islock || !body_top || !body_top->body() || !body_bottom->body() || !weibox->body()) return;
  const Vec2 axis = _body->localVectorToWorld({1, 0});
  const auto clamp = ClampGap::between(*body_top->body(), *_body, ownParts(), axis);
  if (!clamp.touching || clamp.movingOverlap <= ClampGap::kRestingOverlap) return;
  shiftSlider(axis * (clamp.movingOverlap - ClampGap::kRestingOverlap));
  // The slider has moved, so the weld's anchor must follow or it would press the jaw back in.
  lockBodyTop(true);
}

// The slider's other bodies, handed to ClampGap beside the jaw and the frame; entries are null
// until the parts exist.
std::vector<const phys::Body*> VernierCaliper::ownParts() const {
  return {body_bottom ? body_bottom->body().get() : nullptr, weibox ? weibox->body().get() : nullptr};
}

void VernierCaliper::onFrameDragBegin() { isHanddrag = true; }

// Update may have released the slider during the drag because the tip box touched something, so it
// is held again here.
void VernierCaliper::onFrameDragEnd() {
  isHanddrag = false;
  lockBodyTop(true);
}

void VernierCaliper::changePrecision(int selected) {
  if (selected < 0 || selected > 2) return;
  precision = selected;
  if (body_top) body_top->precision(selected);
}

// Gives a world point's distance along the ruler from its start, with kRulerX and rulerOffx taken
// off. Without a body only the view's position is used, not its rotation.
double VernierCaliper::rulerStartP(platform::display::Point start) const {
  const Vec2 local = _body ? _body->worldPointToLocal({start.x, start.y}) : Vec2{start.x - x(), start.y - y()};
  return local.x - kRulerX - rulerOffx;
}

// Measures where the vernier's zero, kd_x on the jaw, falls on the ruler. Jaws sunk into a clamped
// body stand too close together, so the overlap is added back: 50 px with 0.5 px of overlap gives
// 50.5.
double VernierCaliper::opening() const {
  if (!body_top || !body_top->body() || !_body) return 0;
  auto jaw = body_top->body();
  const Vec2 zero = jaw->localPointToWorld({body_top->kd_x, 0});
  double d = rulerStartP({zero.x, zero.y});
  const auto clamp = ClampGap::between(*jaw, *_body, ownParts(), _body->localVectorToWorld({1, 0}));
  if (clamp.touching) d += clamp.overlap;
  return d;
}

// The vernier shown on the jaw decides the precision; the caliper's own value serves only before
// the jaw exists.
VernierReading::Result VernierCaliper::reading() const {
  return VernierReading::read(opening(), body_top ? body_top->shownVernier() : precision);
}

void VernierCaliper::takeReading() {
  _shown = reading();
  if (body_top) body_top->showReading(_shown);
}

void VernierCaliper::toggleLock() {
  if (!body_top) return;
  body_top->removeHint();
  islock = !islock;
  // The flag is already flipped, so locking needs force to get past the check in lockBodyTop.
  // Unlocking also leaves the jaw welded; it slides again once a drag releases it.
  lockBodyTop(true, true);
  body_top->showLocked(islock);
  if (islock) takeReading();
}

std::vector<std::shared_ptr<phys::Body>> VernierCaliper::allBody() const {
  std::vector<std::shared_ptr<phys::Body>> out{_body};
  for (auto* part : {static_cast<MechanicsBase*>(body_top.get()), static_cast<MechanicsBase*>(body_bottom.get()),
                     static_cast<MechanicsBase*>(weibox.get())})
    if (part && part->body()) out.push_back(part->body());
  return out;
}

VernierCaliper::Value VernierCaliper::getData() {
  Value r = MechanicsBase::getData();
  double open = 0;
  if (body_top && body_top->body() && _body)
    open = _body->worldPointToLocal(body_top->body()->position()).x - kTopX;
  // Rounded to thousandths and kept within the travel: 12.34567 is saved as 12.346, and -0.2 as 0.
  r["opening"] = std::clamp(std::round(open * 1000) / 1000, 0.0, kTravel);
  r["islock"] = islock;
  r["precision"] = precision;
  if (islock) r["reading"] = double(_shown.hundredths);
  return r;
}

void VernierCaliper::setData(const Value& record) {
  if (!record.isObject()) return MechanicsBase::setData(record);
  Value r = record;
  // The outline is the caliper's own; a record does not reshape it, and the
  // restored caliper keeps it (the base would otherwise take none).
  for (const char* key : {"_geomPoly", "_geomPolys", "selectSkinBy"}) r.erase(key);
  Value own = Value::array();
  if (points)
    for (const auto& p : *points) {
      Value o = Value::object();
      o["x"] = p.x;
      o["y"] = p.y;
      own.push(std::move(o));
    }
  r["_points"] = points ? own : Value::null();
  const double open = r["opening"].toNumber();
  // Clamping would let NaN through, so a value that is not finite becomes 0 first. An opening of
  // -5 is also restored as 0, and both cases are logged.
  _restoreOpening = std::isfinite(open) ? std::clamp(open, 0.0, kTravel) : 0;
  if (r.has("opening") && !(std::isfinite(open) && open >= 0 && open <= kTravel))
    physics::Printer::print("VernierCaliper", "opening clamped", r["opening"].toString());
  _restoreLock = r["islock"].isBool() && r["islock"].toBool();
  _restoreReading = r["reading"].isNumber() ? r["reading"].toNumber() : -1;
  precision = 0;
  if (r.has("precision")) {
    const double p = r["precision"].toNumber();
    if (p == 0 || p == 1 || p == 2)
      precision = int(p);
    else
      physics::Printer::print("VernierCaliper", "precision refused", r["precision"].toString());
  }
  // The lock is cleared here and set again by restoreOpening once the slider is in place. Without
  // assembled parts, the saved values wait for init.
  islock = false;
  const bool assembled = body_top != nullptr;
  MechanicsBase::setData(r);
  if (assembled) restoreOpening();
}

void VernierCaliper::destory() {
  if (_beginListener) removeEventListener(DragEvent::BEGIN, _beginListener);
  if (_endListener) removeEventListener(DragEvent::END, _endListener);
  _beginListener = _endListener = 0;
  // The parts sit beside the caliper under the same parent, so they must be removed before the
  // base teardown, while that parent can still be compared.
  for (auto part : std::vector<std::shared_ptr<DisplayObject>>{body_top, body_bottom, weibox})
    if (part && part->parent() && part->parent() == parent()) removeBody(part);
  temp_weldj.reset();
  _slide.reset();
  MechanicsBase::destory();
}

}  // namespace mech
