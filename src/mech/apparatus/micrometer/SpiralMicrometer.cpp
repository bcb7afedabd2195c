/*
 * Drives a simulated spindle by a screw count. A roller's event changes the count, applyCount
 * moves the weld's anchor and the pictures to it, and the physics then pulls the spindle there
 * unless a body holds it back; rollEnd makes the weld firm again when the gesture ends. The scales
 * and the moving pictures are drawn from _screw, and showCount brings them into line with it. A
 * saved count waits in _restoreCount until init has made the spindle and its weld.
 */
#include "mech/apparatus/micrometer/SpiralMicrometer.h"

#include <cmath>
#include <limits>

#include "mech/MechEngine.h"
#include "mech/util/ClampGap.h"
#include "mech/apparatus/micrometer/Roller.h"
#include "mech/apparatus/micrometer/ScalerH.h"
#include "mech/apparatus/micrometer/ScalerV.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

constexpr double kGroupX = -33, kLine = -88;
constexpr double kMagX = -18, kMagY = -300, kMagScale = 3;
// Texts are white: they stand on the dark bench.
constexpr std::uint32_t kTextColour = 0xFFFFFF;

}  // namespace

std::shared_ptr<SpiralMicrometer> SpiralMicrometer::create() {
  auto m = std::shared_ptr<SpiralMicrometer>(new SpiralMicrometer());
  // The listeners hold the micrometer weakly, since it owns the rollers and the lever they sit on
  // and a strong pointer would keep it alive for good. They are attached here because the
  // constructor has no shared_ptr yet to take a weak one from.
  std::weak_ptr<SpiralMicrometer> weak = m;
  auto listen = [&weak](Roller& r, bool thimble) {
    r.addEventListener("rolling", [weak, thimble](display::Event& e) {
      auto self = weak.lock();
      if (!self) return;
      const bool open = e.data().value()["upordown"].toBool();
      if (thimble)
        self->thimbleRolling(open);
      else
        self->ratchetRolling(open);
    });
    r.addEventListener("rollend", [weak](display::Event&) {
      if (auto self = weak.lock()) self->rollEnd();
    });
  };
  listen(*m->_thimble, true);
  listen(*m->_ratchet, false);
  display::DisplayObject* lever = m->_suo.get();
  m->_suo->addEventListener(display::TouchEvent::TOUCH, [weak, lever](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    e.stopPropagation();
    auto touch = te->getTouch(*lever);
    if (!touch) return;
    if (self->_hint) self->_hint->removeFromParent();
    if (touch->phase() == display::TouchPhase::Ended) self->toggleLock();
  });
  return m;
}

SpiralMicrometer::~SpiralMicrometer() = default;

std::shared_ptr<display::DisplayObject> SpiralMicrometer::picture(const char* name, double w, double h,
                                                                 std::uint32_t colour) {
  std::shared_ptr<display::DisplayObject> img = getImage(kAtlas, name);
  // An image without width counts as absent. The pivot goes to the centre either way, so a part's
  // coordinates mark its middle unless the caller resets the pivot.
  if (!(img && img->width() > 0)) img = display::Quad::create(w, h, colour);
  img->setPivotX(img->width() / 2);
  img->setPivotY(img->height() / 2);
  return img;
}

SpiralMicrometer::SpiralMicrometer() {
  _bang = picture("bang", 240, 22, 0xC8CED3);
  _bang->setX(kSpindleX);
  _bang->setY(kSpindleY);
  _bangWidth = _bang->width();
  _bangHeight = _bang->height();
  _main = picture("main", 470, 260, 0x3E5C76);
  _main->setX(-83);
  _main->setY(28);
  _suo = picture("suo", 30, 60, 0xE36A5D);
  _suo->setPivotY(19);
  _suo->setX(-63);
  _suo->setY(-94);
  _suo->setRotation(-M_PI / 6);
  _scalerH = ScalerH::create();
  _scalerH->setY(kLine);
  _group = display::Sprite::create();
  _group->setX(kGroupX);
  auto quanxiao = picture("quanxiao", 70, 60, 0x8A949C);
  quanxiao->setX(393);
  quanxiao->setY(kLine);
  auto quanda = picture("quanda", 320, 96, 0xB7BEC4);
  quanda->setX(194);
  quanda->setY(-87);
  _thimble = Roller::create(kAtlas, "wenda", "zheda");
  _thimble->setX(245);
  _thimble->setY(kLine);
  _ratchet = Roller::create(kAtlas, "wenxiao", "zhexiao");
  _ratchet->setX(392);
  _ratchet->setY(kLine);
  _scalerV = ScalerV::create();
  _scalerV->setX(34);
  _scalerV->setY(kLine);
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{quanxiao, quanda, _thimble, _ratchet,
                                                                         _scalerV})
    _group->addChild(part);
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{_bang, _main, _suo, _scalerH, _group})
    addChild(part);
  // Measured before the magnifier, the reading and the hint are added, so the box that createShape
  // builds from it leaves them out.
  const auto bounds = getBounds(this);
  _boxWidth = bounds.width;
  _boxHeight = bounds.height;

  // The magnifier: the sleeve left of the thimble's edge and the thimble
  // right of it, three times enlarged; the edge stays at the magnifier's x 0.
  _magnifier = display::Sprite::create();
  _magnifier->setX(kMagX);
  _magnifier->setY(kMagY);
  _magnifier->setScaleX(kMagScale);
  _magnifier->setScaleY(kMagScale);
  auto back = picture("scale1", 120, 150, 0xF4F7FA);
  back->setPivotX(0);
  back->setPivotY(0);
  back->setX(-31);
  back->setY(-40);
  // Undoes the magnifier's threefold scale, so this picture keeps its own size; the holder's 40 by
  // 50 window comes out at 120 by 150 px.
  back->setScaleX(1 / kMagScale);
  back->setScaleY(1 / kMagScale);
  _magHolder = display::Sprite::create();
  _magHolder->setClipRect(display::Rectangle{-15, -25, 40, 50});
  _magSleeveClip = display::Sprite::create();
  _magSleeve = ScalerH::create();
  _magSleeve->reScaleTxt(0.5);
  _magSleeveClip->addChild(_magSleeve);
  _magThimble = ScalerV::create();
  _magThimble->reScaleTxt(0.5);
  _magHolder->addChild(_magSleeveClip);
  _magHolder->addChild(_magThimble);
  auto frame = picture("scale2", 0, 0, 0xF4F7FA);
  frame->setPivotX(0);
  frame->setPivotY(0);
  frame->setX(-30);
  frame->setY(-38);
  frame->setScaleX(1 / kMagScale);
  frame->setScaleY(1 / kMagScale);
  _magnifier->addChild(back);
  _magnifier->addChild(_magHolder);
  _magnifier->addChild(frame);
  _magnifier->setVisible(false);
  _magnifier->setTouchable(false);
  addChild(_magnifier);

  _reading = display::TextField::create(200, 30, _screw.text());
  _reading->setFontName("Verdana");
  _reading->setFontSize(20);
  _reading->setColor(kTextColour);
  _reading->setY(-30);
  _reading->setVisible(false);
  _reading->setTouchable(false);
  addChild(_reading);
  auto hint = display::TextField::create(300, 60, physics::Locale::getInstance().getProperty("micrometer_hint"));
  hint->setFontSize(18);
  hint->setColor(kTextColour);
  hint->setX(10);
  hint->setY(-80 - 60);
  hint->setTouchable(false);
  _hint = hint;
  addChild(_hint);

  setAllowRotation(false);
  setAllowSlice(false);
  setHasSkin(false);
  showCount();
}

// The large box is a sensor, so bodies can enter the frame and the anvil alone stops them. The
// anvil's right face stands where the closed spindle's left face is: for a 240 px spindle that is
// -123 - 120 = -243, which centres the 67 px anvil at -276.5.
void SpiralMicrometer::createShape() {
  const phys::Material al = _material.value_or(phys::Material::defaults());
  auto box = phys::Shape::box(_boxWidth, _boxHeight, {}, 0, al);
  box->setSensorEnabled(true);
  _body->addShape(box);
  const double right = kSpindleX - _bangWidth / 2;
  _body->addShape(phys::Shape::box(kAnvilWidth, _bangHeight, {right - kAnvilWidth / 2, kSpindleY}, 0,
                                   phys::Material::defaults()));
}

void SpiralMicrometer::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // A repeated init finds the body present and stops here, so spindle and weld are not made twice.
  if (!fresh || !_body || !_body->world()) return;
  _body->setType(phys::BodyType::Kinematic);
  _spindle = phys::Body::create(phys::BodyType::Dynamic, _body->localPointToWorld({kSpindleX, kSpindleY}));
  _spindle->setRotation(_body->rotation());
  _spindle->addShape(phys::Shape::box(_bangWidth, _bangHeight, {}, 0, phys::Material::defaults()));
  _spindle->setMass(kSpindleMass);
  _spindle->setGravMass(0);
  _spindle->setAllowRotation(false);
  auto& w = *_body->world();
  w.addBody(_spindle);
  _j1 = phys::WeldJoint::create(_spindle, _body, {0, 0}, {kSpindleX, kSpindleY}, 0);
  _j1->frequency = kWeldFrequency;
  _j1->stiff = true;
  w.addConstraint(_j1);
  if (_restoreCount > 0) {
    _screw.count = _restoreCount;
    // The spindle is put in place before applyCount hands its position to follow, which would
    // otherwise get the closed place, 0, against the restored count. Count 1000 stands 6 px from
    // closed.
    _spindle->setPosition(_body->localPointToWorld({kSpindleX + _screw.offset(), kSpindleY}));
    applyCount();
  }
  _screw.locked = _restoreLock;
  _restoreCount = 0;
  _restoreLock = false;
  if (_screw.locked) {
    if (_hint) _hint->removeFromParent();
    _suo->setRotation(M_PI / 6);
  }
  showCount();
}

void SpiralMicrometer::update() {
  MechanicsBase::update();
  if (_screw.locked) refreshReading();
}

// Measures where the spindle really is, which differs from the screw's offset while a body holds
// it back. Before init there is no spindle, and the count's offset serves.
double SpiralMicrometer::spindleOffset() const {
  if (!_spindle || !_body) return _screw.offset();
  return _body->worldPointToLocal(_spindle->position()).x - kSpindleX;
}

// Softens and caps the weld first, so that a stopped spindle can give way, then lets the screw
// compare its count with the spindle's true place. The offset is read after follow, so that
// anchor, pictures and scales share the count as follow leaves it. _blocked keeps the outcome for
// rollEnd.
bool SpiralMicrometer::applyCount() {
  if (_j1) {
    _j1->stiff = false;
    _j1->maxForce = kTurnForce;
  }
  bool free = true;
  if (_j1 && _spindle) free = _screw.follow(spindleOffset());
  _blocked = !free;
  const double offset = _screw.offset();
  if (_j1) _j1->anchor2 = {kSpindleX + offset, kSpindleY};
  _bang->setX(kSpindleX + offset);
  _group->setX(kGroupX + offset);
  showCount();
  return free;
}

void SpiralMicrometer::thimbleRolling(bool open) {
  if (_screw.locked) return;
  if (!_screw.thimble(open)) return;
  if (applyCount()) _thimble->updata(open);
  _scalerV->updata(_screw.count);
}

// The strip turns whatever applyCount returns, unlike the thimble's. With the screw locked the
// count stays and the strip runs the closing way, whichever way the finger moves.
void SpiralMicrometer::ratchetRolling(bool open) {
  const bool direction = _screw.locked ? false : open;
  if (!_screw.locked) {
    _screw.ratchet(open);
    _scalerV->updata(_screw.count);
  }
  _ratchet->updata(direction);
  applyCount();
}

void SpiralMicrometer::rollEnd() {
  if (!_j1) return;
  _j1->stiff = true;
  _j1->maxForce = std::numeric_limits<double>::infinity();
  // At unlimited force the old target would drive the spindle into the body that stopped it, so
  // the weld takes the spindle's present place as its target. The count is left as it is.
  if (_blocked) _j1->anchor2 = {kSpindleX + spindleOffset(), kSpindleY};
}

void SpiralMicrometer::toggleLock() {
  if (_hint) _hint->removeFromParent();
  _screw.locked = !_screw.locked;
  _suo->setRotation((_screw.locked ? 1 : -1) * M_PI / 6);
  showCount();
}

double SpiralMicrometer::shownUnits() const {
  if (!_spindle || !_body) return _screw.count;
  // The axis is turned into world coordinates, so the measuring direction turns with the
  // instrument.
  const auto clamp = ClampGap::between(*_spindle, *_body, {}, _body->localVectorToWorld({1, 0}));
  return _screw.shownUnits(clamp.touching, spindleOffset(), clamp.overlap);
}

void SpiralMicrometer::refreshReading() { _reading->setText(MicrometerScrew::text(shownUnits())); }

// Shifts the holder back by the offset and its window forward by the same, so the thimble's edge
// stays at the magnifier's x 0 while the magnifier travels along. For count 1000 the offset is 6:
// the sleeve is cut at 6, where the thimble begins, and the holder, at -6 with a window from -9 to
// 31, still shows -15 to 25 of the magnifier.
void SpiralMicrometer::showCount() {
  const double offset = _screw.offset();
  _scalerV->updata(_screw.count);
  _magThimble->updata(_screw.count);
  _magThimble->setX(offset);
  _magSleeveClip->setClipRect(display::Rectangle{-10, -20, 10 + offset, 50});
  _magHolder->setX(-offset);
  _magHolder->setClipRect(display::Rectangle{-15 + offset, -25, 40, 50});
  _magnifier->setX(kMagX + offset);
  refreshReading();
  _magnifier->setVisible(_screw.locked);
  _reading->setVisible(_screw.locked);
}

SpiralMicrometer::Value SpiralMicrometer::getData() {
  Value r = MechanicsBase::getData();
  r["count"] = _screw.count;
  r["locked"] = _screw.locked;
  return r;
}

void SpiralMicrometer::setData(const Value& record) {
  if (!record.isObject()) return MechanicsBase::setData(record);
  Value r = record;
  for (const char* key : {"_points", "_geomPoly", "_geomPolys", "selectSkinBy"}) r.erase(key);
  const double c = r["count"].toNumber();
  _restoreCount = MicrometerScrew::clampCount(c);
  if (r.has("count") && _restoreCount != c)
    physics::Printer::print("SpiralMicrometer", "count clamped", r["count"].toString());
  // A real boolean is needed to lock: 1 or "true" leaves the screw open. Both values are stored
  // before the base takes the record, so that an init it leads to finds them.
  _restoreLock = r["locked"].isBool() && r["locked"].toBool();
  MechanicsBase::setData(r);
}

// The rollers' timers stop first, so no timed step reaches a screw that is being taken down. The
// weld leaves the world before the spindle it holds, and with _j1 empty a late rollEnd returns at
// once.
void SpiralMicrometer::destory() {
  _thimble->stopTimers();
  _ratchet->stopTimers();
  if (_spindle && _spindle->world()) {
    auto* w = _spindle->world();
    if (_j1 && _j1->world()) w->removeConstraint(_j1);
    w->removeBody(_spindle);
  }
  _j1.reset();
  MechanicsBase::destory();
}

}  // namespace mech
