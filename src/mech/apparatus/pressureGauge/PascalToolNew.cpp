/*
 * Builds the pressure gauge from pictures and canvases and turns touches on its rod and knob into
 * a depth and a head frame. The probe sprite's y is the only store of the depth: setOffset() moves
 * it and redraws the columns and the hose, while showFrame() redraws the hose for the turned head.
 * A touch runs through holdRod() or holdKnob(), then moveTo(), then release(), which reports a
 * change once per drag. PascalReading supplies the limits and the arithmetic.
 */
#include "mech/apparatus/pressureGauge/PascalToolNew.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mech/util/ControlsViewUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/pressureGauge/PascalReading.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "platform/display/Canvas.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Button.h"

namespace mech {

namespace display = platform::display;
namespace phys = platform::phys;
using R = PascalReading;

namespace {

// The base picture's size when the atlas lacks it.
constexpr double kBaseW = 560, kBaseH = 740;
// The head: its centre in the assembly and its size.
constexpr double kHeadX = 376, kHeadY = 654, kHeadSide = 80;
// The head's top edge within the assembly, 654 − 40 = 614; drawHose() adds the offset to it.
constexpr double kHeadTop = kHeadY - kHeadSide / 2;
constexpr double kColumnWidth = 17, kHoseWidth = 20;
constexpr std::uint32_t kColumnColour = 0xE7132B, kHoseColour = 0xABA447;

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }

std::shared_ptr<display::DisplayObject> placed(const std::shared_ptr<display::DisplayObject>& p, double x, double y) {
  p->setX(x);
  p->setY(y);
  return p;
}

}  // namespace

std::shared_ptr<PascalToolNew> PascalToolNew::create() {
  return std::shared_ptr<PascalToolNew>(new PascalToolNew());
}

PascalToolNew::PascalToolNew() {
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
  auto base = ImageUtil::pictureOr(kAtlas, "di", kBaseW, kBaseH);
  _width = base->width();
  _height = base->height();
  _gauge = display::Sprite::create();
  // Shifts the sprite by half the base picture, so that the parts can be placed from its top-left
  // corner while the tool's own origin stays at the centre.
  _gauge->setX(-_width / 2);
  _gauge->setY(-_height / 2);
  addChild(_gauge);

  // Rod, knob and head share this parent, so a single y moves all three.
  _probe = display::Sprite::create();
  _rod = placed(ImageUtil::pictureOr(kAtlas, "gan", 16, 524), 410, 116);
  _knob = placed(ImageUtil::pictureOr(kAtlas, "ang", 44, 44), 458, 116);
  _probe->addChild(_rod);
  _probe->addChild(_knob);
  _head = display::MovieClip::create(getTextures(kAtlas, "tou"));
  if (_head) {
    _head->stop();
    // With the pivot in the middle, kHeadX and kHeadY give the head's centre.
    _head->setPivotX(_head->width() / 2);
    _head->setPivotY(_head->height() / 2);
    _head->setX(kHeadX);
    _head->setY(kHeadY);
    _head->setTouchable(false);
    _probe->addChild(_head);
  }
  _gauge->addChild(_probe);

  // The base is added after the probe and so covers it; being untouchable, it lets touches through
  // to the rod and knob underneath.
  base->setTouchable(false);
  _gauge->addChild(base);
  auto lid = placed(ImageUtil::pictureOr(kAtlas, "gaizi", 250, 30), 251, 227);
  lid->setTouchable(false);
  _gauge->addChild(lid);
  _columns = display::Canvas::create();
  _columns->setTouchable(false);
  _gauge->addChild(_columns);
  // The U-tube takes touches (it covers neither the rod nor the knob), so a
  // double tap on the gauge reaches its shell and opens the popup.
  auto tube = placed(ImageUtil::pictureOr(kAtlas, "guan", 90, 680), 63, 16);
  _gauge->addChild(tube);
  _hose = display::Canvas::create();
  _hose->setTouchable(false);
  _gauge->addChild(_hose);
  auto front = ImageUtil::pictureOr(kAtlas, "top", 260, 421);
  placed(front, 357.5 - front->width() / 2, 511.45 - front->height() / 2);
  front->setTouchable(false);
  _gauge->addChild(front);
  _lockBtn = ControlsViewUtil::spreadButton(text("pascal_lock"), 30, 10, 20);
  _lockBtn->setName("button_lockBtn");
  placed(_lockBtn, 470, 220);
  _gauge->addChild(_lockBtn);

  // Has to follow the creation of both canvases, since setOffset() draws on them. At depth 0 both
  // columns stand at y 370.
  setOffset(R::kTopOffset);
  showFrame(R::kStartFrame);
}

PascalToolNew::~PascalToolNew() = default;

// Body type and sensor flags are set on every call, the listeners only when the body is new, so a
// repeated init() does not make one touch count twice.
void PascalToolNew::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  if (!_body) return;
  _body->setType(phys::BodyType::Kinematic);
  for (auto& s : _body->shapes()) s->setSensorEnabled(true);
  if (!fresh) return;
  std::weak_ptr<PascalToolNew> weak = std::static_pointer_cast<PascalToolNew>(shared_from_this());
  // Every touch on the rod or the knob stops here: it drags no gauge and
  // opens no popup.
  auto listen = [this, weak](const std::shared_ptr<display::DisplayObject>& part, bool rod) {
    // The listener is stored in the part itself, so a strong pointer here would be a cycle that
    // keeps the part alive.
    std::weak_ptr<display::DisplayObject> weakPart = part;
    return part->addEventListener(display::TouchEvent::TOUCH, [weak, weakPart, rod](display::Event& e) {
      auto self = weak.lock();
      auto p = weakPart.lock();
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (!self || !p || !te) return;
      auto t = te->getTouch(*p);
      if (!t) return;
      e.stopImmediatePropagation();
      // Measured in the gauge's coordinates, which stay put while the probe moves; in the rod's
      // own, the drag would shift its own reference.
      const double y = t->getLocation(*self->_gauge).y;
      switch (t->phase()) {
        case display::TouchPhase::Began:
          rod ? self->holdRod(y) : self->holdKnob(y);
          break;
        case display::TouchPhase::Moved:
          self->moveTo(y);
          break;
        case display::TouchPhase::Ended:
          self->release();
          break;
        default:
          break;
      }
    });
  };
  _rodListener = listen(_rod, true);
  _knobListener = listen(_knob, false);
  _lockListener = _lockBtn->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->toggleLock();
  });
}

double PascalToolNew::offset() const { return _probe->y(); }
double PascalToolNew::depth() const { return R::depthOf(offset()); }

// A non-finite density leaves the old one in place. Only the columns are redrawn, because neither
// the probe nor the hose depends on density.
void PascalToolNew::setFluidDensity(double density) {
  if (!std::isfinite(density)) return;
  _fluidDensity = density;
  drawColumns();
}

void PascalToolNew::holdRod(double y) {
  _held = Held::Rod;
  _heldOffset = offset();
  _heldFrame = _frame;
  // For the rod, _last is the distance from the offset to the finger. Grabbed at y 100 with offset
  // −280 it is 380, so a move to y 150 asks for offset −230, a depth of 50, and the rod does not
  // jump to the finger.
  _last = y - offset();
}

void PascalToolNew::holdKnob(double y) {
  _held = Held::Knob;
  _heldOffset = offset();
  _heldFrame = _frame;
  // For the knob, _last is the y of the last counted turn.
  _last = y;
}

void PascalToolNew::moveTo(double y) {
  if (_held == Held::Knob) {
    const double dy = y - _last;
    // _last stays as it is for short moves, so they add up: 6 px and then 5 more make 11 and turn
    // the head one frame.
    if (!R::turns(dy)) return;
    _last = y;
    showFrame(R::turned(_frame, dy));
  } else if (_held == Held::Rod && !_locked) {
    setOffset(y - _last);
  }
}

void PascalToolNew::release() {
  // Compares with the state at the grab, so a tap, or a drag that ends where it began, reports no
  // step.
  const bool moved = _held != Held::None && (offset() != _heldOffset || _frame != _heldFrame);
  _held = Held::None;
  if (moved) recordStep();
}

void PascalToolNew::toggleLock() {
  _locked = !_locked;
  relabel();
  recordStep();
}

void PascalToolNew::recordStep() {
  sendNotification(physics::AppStr::EQUIPMENT_PROPERTY_CHANGE, platform::core::Body(shared_from_this()));
}

void PascalToolNew::relabel() { _lockBtn->setLabel(text(_locked ? "pascal_unlock" : "pascal_lock")); }

void PascalToolNew::setOffset(double wanted) {
  _probe->setY(R::clampOffset(wanted, offset()));
  drawColumns();
  drawHose();
}

void PascalToolNew::showFrame(int frame) {
  _frame = R::clampFrame(frame);
  // The clip may hold fewer pictures than there are frames; it then shows its last one while
  // _frame keeps the full value. Without a clip the frame still shapes the hose.
  if (_head && _head->numFrames() > 0) _head->setCurrentFrame(std::min(_frame, _head->numFrames() - 1));
  drawHose();
}

// The columns part evenly about y 370: depth 100 in water puts the tops at 320 and 420. At the
// largest depth and offered density, 314 × 1.4 = 439.6, the lower top is at 589.8, still above the
// bend at 670.
void PascalToolNew::drawColumns() {
  const double d = depth();
  _openTop = R::openTopY(d, _fluidDensity);
  _hoseTop = R::hoseTopY(d, _fluidDensity);
  auto& g = _columns->graphics();
  g.clear();
  g.lineStyle(kColumnWidth, kColumnColour);
  g.moveTo(R::kOpenLimbX, _openTop);
  g.lineTo(R::kOpenLimbX, R::kBottomY);
  g.moveTo(R::kHoseLimbX, _hoseTop);
  g.lineTo(R::kHoseLimbX, R::kBottomY);
}

// The hose's path depends on the frame modulo 8, so frames 0, 8 and 16 share one shape. At frame 8
// and offset −280, top is 334 and the hose ends at (370, 384).
void PascalToolNew::drawHose() {
  const double top = offset() + kHeadTop, c = kHeadSide / 2;
  auto& g = _hose->graphics();
  g.clear();
  g.lineStyle(kHoseWidth, kHoseColour);
  g.moveTo(120, 40);
  g.lineTo(120, 15);
  auto end = [this, &g](double cx, double cy, double x, double y) {
    g.curveTo(cx, cy, x, y);
    _hoseEndX = x;
    _hoseEndY = y;
  };
  switch (_frame % 8) {
    case 0:
    case 7:
    case 1:
      g.curveTo(200, -150, 270, 230);
      g.lineTo(300, top + c);
      end(330, top + 180, 370, top + c + (_frame % 8 == 1 ? 15 : 10));
      break;
    case 2:
      g.curveTo(200, -150, 270, 230);
      end(300, top + c, 335, top + c);
      break;
    default: {
      constexpr double kDrop[] = {20, 30, 35, 50};  // frames 3 to 6
      // Only remainders 3 to 6 get here, the rest having cases above, so the index stays within 0
      // to 3; frame 3 ends 20 px below the head's top.
      end(250, -60, 370, top + kDrop[_frame % 8 - 3]);
    }
  }
}

PascalToolNew::Value PascalToolNew::getData() {
  Value r = MechanicsBase::getData();
  r["fluidDensity"] = _fluidDensity;
  r["depth"] = depth();
  r["frame"] = _frame;
  r["locked"] = _locked;
  return r;
}

// A density, frame or lock that is absent or of the wrong type keeps its present value, but a
// missing depth puts the probe back at the top. The lock does not hinder the restore, as only
// moveTo() checks it.
void PascalToolNew::setData(const Value& record) {
  if (record.isObject()) {
    auto number = [&record](const char* key) -> std::optional<double> {
      if (!record.has(key)) return std::nullopt;
      const Value& v = record[key];
      if (v.isNumber() && std::isfinite(v.toNumber())) return v.toNumber();
      physics::Printer::print("PascalToolNew", "record value clamped", key);
      return std::nullopt;
    };
    if (auto d = number("fluidDensity")) _fluidDensity = R::clampDensity(*d);
    // Clamped before rounding, so a huge number cannot overflow the int: 1e12 becomes 99 and then
    // frame 16.
    if (auto f = number("frame")) _frame = R::clampFrame(static_cast<int>(std::lround(std::clamp(*f, -1.0, 99.0))));
    if (record["locked"].isBool()) _locked = record["locked"].toBool();
    const auto d = number("depth");
    // setOffset() limits the depth, so 400 ends at 314, and its redraw also picks up the density
    // set above.
    setOffset(R::kTopOffset + (d ? *d : 0));
    showFrame(_frame);
    relabel();
  }
  MechanicsBase::setData(record);
}

void PascalToolNew::destory() {
  if (_rodListener) _rod->removeEventListener(display::TouchEvent::TOUCH, _rodListener);
  if (_knobListener) _knob->removeEventListener(display::TouchEvent::TOUCH, _knobListener);
  if (_lockListener) _lockBtn->removeEventListener(display::Event::TRIGGERED, _lockListener);
  // Zeroed so that a second call does not try to remove the same listeners again.
  _rodListener = _knobListener = _lockListener = 0;
  MechanicsBase::destory();
}

}  // namespace mech
