/*
 * Measures how far a body travels along the apparatus. Each update gathers the touching bodies,
 * chooses one to measure, places the start line when a measurement begins or the drag tool holds
 * the body, and moves the end line to the body's current front edge. Once contact is lost a timer
 * ends the measurement, unless a new contact cancels it first. firstConBody and flag carry this
 * state from frame to frame, and hideReadout clears both.
 */
#include "mech/apparatus/slope/WoodSlopesPlane.h"

#include <algorithm>
#include <cmath>

#include "mech/manager/MechTouchManager.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/ImageUtil.h"
#include "mech/apparatus/slope/SlideReadout.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/core/Context.h"
#include "platform/phys/World.h"

namespace mech {

namespace phys = platform::phys;
namespace display = platform::display;
using phys::Vec2;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::WOOD_SLOPES_PLANE;
// The readout stands at the lines' top ends, above the plane: at their foot
// it would fall below the floor line, under the bottom tool bar, whenever
// the slope rests on the floor.
constexpr double kLineHeight = 234, kLabelY = 0, kDimensionY = 20;

// Null when the current context has no timer queue; callers have to cope with that.
platform::core::TimerQueue* timers() { return platform::core::Context::current().find<platform::core::TimerQueue>(); }

std::shared_ptr<display::Canvas> dashedLine(std::uint32_t colour) {
  auto c = display::Canvas::create();
  ImageUtil::drawDashed_ShapeEx(*c, {0, 0}, {0, kLineHeight}, colour);
  c->setTouchable(false);
  c->setVisible(false);
  return c;
}

}  // namespace

std::shared_ptr<WoodSlopesPlane> WoodSlopesPlane::create() {
  return std::shared_ptr<WoodSlopesPlane>(new WoodSlopesPlane());
}

WoodSlopesPlane::WoodSlopesPlane() {
  // The outline in picture coordinates. The ramp runs from (236, 48.05) to (529.95, 151.05), a
  // drop of 103 over 293.95, which is about 19.3°.
  points = std::vector<Vec2>{{1534.9, 151.05}, {529.95, 151.05}, {236, 48.05},    {68, 48.05},
                             {43, 93.05},      {43, 213.05},     {1551.9, 213.05}, {1551.9, 194.05}};
  setAllowSlice(false);
  setAllowRotation(false);
  setHasSkin(false);
  auto& res = physics::RManager::getInstance();
  auto at = [&](const char* name, double x, double y) {
    auto img = res.getImage(kAtlas, name);
    img->setX(x);
    img->setY(y);
    return img;
  };
  xiemian = at("xiemian", 0, 0);
  boli = at("boli", 513, 100);
  maojin = at("maojin", 516, 105);
  mianbu = at("mianbu", 516, 96);
  for (auto& c : {boli, maojin, mianbu}) {
    c->setVisible(false);
    c->setTouchable(false);
  }
  scale_ = ScaleShapeEx::create();
  scale_->init_woodSlopesPlane(478);
  scale_->setX(43);
  scale_->setY(195);
  scale_->setTouchable(false);
  firstLine = dashedLine(0x00FF00);
  secondLine = dashedLine(0xFF0000);
  txt = display::TextField::create(SlideReadout::kLabelWidth, 40, "100mm");
  txt->setFontName("Verdana");
  txt->setFontSize(25);
  txt->setColor(0xFFFFFF);
  txt->setY(kLabelY);
  txt->setTouchable(false);
  txt->setVisible(false);
  txtLine = display::Canvas::create();
  txtLine->setTouchable(false);
  txtLine->setVisible(false);
  // Later children are drawn over earlier ones: the covers lie on the wood, and the green start
  // line hides the red one while both stand at the same x.
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{xiemian, boli, maojin, mianbu, scale_,
                                                                         secondLine, firstLine, txt, txtLine})
    addChild(part);
}

// The hide timer holds the apparatus weakly, so it never fires into one that is gone.
WoodSlopesPlane::~WoodSlopesPlane() = default;

std::optional<WoodSlopesPlane::Point> WoodSlopesPlane::footholdGlobalPoint() const {
  return Point{physics::AppStr::W / 2, physics::AppStr::H() / 2};
}

void WoodSlopesPlane::init() {
  MechanicsBase::init();
  // The base init has to come first, since everything below works on the body and its shapes;
  // without a body neither friction nor cover is applied.
  if (!_body) return;
  _body->setAllowRotation(false);
  const double rolling = savedRolling_.value_or(kRollingFriction);
  for (auto& s : _body->shapes()) {
    // A copy of the material is changed and put back, so the shape's other material values stay as
    // they were.
    auto m = s->material();
    m.rollingFriction = rolling;
    s->setMaterial(m);
  }
  setselectedIndex(_mode);
}

void WoodSlopesPlane::setselectedIndex(int index) {
  if (index < 0) return;
  for (auto& c : {boli, maojin, mianbu}) c->setVisible(false);
  _mode = index;
  if (index == 1) boli->setVisible(true);
  if (index == 2) mianbu->setVisible(true);
  if (index == 3) maojin->setVisible(true);
}

// Takes the furthest right edge over the whole joined group, so a cart with a load is measured as
// one. A body centred at 600 and 40 wide reaches 620; one joined to it at 650 and 30 wide reaches
// 665, and 665 is converted to apparatus x.
double WoodSlopesPlane::frontEdge(const std::shared_ptr<phys::Body>& body) const {
  double edge = -10000;
  auto group = BodyUtil::findLinkBodys(body);
  // The body itself must count even when the list of linked bodies leaves it out.
  if (std::find(group.begin(), group.end(), body) == group.end()) group.insert(group.begin(), body);
  for (auto& b : group) {
    const auto box = b->bounds();
    edge = std::max(edge, b->worldCOM().x + (box.maxX - box.minX) / 2);
  }
  return _body ? _body->worldPointToLocal({edge, 0}).x : edge - x();
}

void WoodSlopesPlane::update() {
  MechanicsBase::update();
  if (!_body) return;
  std::vector<std::shared_ptr<phys::Body>> contacts;
  // A body may be reported more than once; the first mention is kept, so contacts.front() is the
  // first one reported.
  for (auto& other : BodyUtil::getAllCollisionBodys(_body))
    if (std::find(contacts.begin(), contacts.end(), other) == contacts.end()) contacts.push_back(other);

  // A contact regained within the delay, as after a small bounce, keeps the running measurement
  // and its start line.
  if (flag && !contacts.empty()) cancelHide();
  if (!contacts.empty()) {
    bool setStart = false;
    auto& touch = MechTouchManager::getInstance();
    // While the drag tool holds a body that touches the apparatus, itself or through a joined
    // body, the start line is set anew every frame. On release it stays where the last such frame
    // put it.
    if (touch.getCurrentToolStatus() == "drag")
      if (auto drag = std::dynamic_pointer_cast<DragToolManager>(touch.retrieveManager("drag"));
          drag && drag->seBody) {
        auto linked = BodyUtil::findLinkBodys(drag->seBody);
        linked.insert(linked.begin(), drag->seBody);
        for (auto& l : linked)
          if (std::find(contacts.begin(), contacts.end(), l) != contacts.end()) {
            firstConBody = drag->seBody;
            setStart = true;
            break;
          }
      }
    // Expired means that no measurement is running or that the measured body no longer exists;
    // either way a new one starts with the first contact.
    if (firstConBody.expired()) {
      firstConBody = contacts.front();
      setStart = true;
    }
    if (setStart) {
      firstLine->setX(frontEdge(firstConBody.lock()));
      firstLine->setVisible(true);
    }
  }
  // This does not depend on contact, so the red line goes on following the body during the hide
  // delay.
  if (auto measured = firstConBody.lock()) {
    secondLine->setX(frontEdge(measured));
    secondLine->setVisible(true);
  }
  // Testing flag keeps a single timer running: the delay counts from the first frame without
  // contact and is not restarted by later ones. Without a timer queue the readout goes at once.
  if (contacts.empty() && !flag && !firstConBody.expired()) {
    if (auto* t = timers()) {
      std::weak_ptr<WoodSlopesPlane> weak = std::static_pointer_cast<WoodSlopesPlane>(shared_from_this());
      flag = t->setTimeout(
          kHideDelayMs,
          [weak] {
            if (auto self = weak.lock()) {
              // The timer has already fired, so its id is dropped before hideReadout calls
              // cancelHide.
              self->flag = 0;
              self->hideReadout();
            }
          },
          weak);
    } else {
      hideReadout();
    }
  }
  // With the lines at 700 and 1000 the text is "100mm", the label starts at 800, and the pieces
  // run from 701 to 800 and from 930 to 1000.
  if (firstLine->visible() && secondLine->visible()) {
    const double s = firstLine->x(), e = secondLine->x();
    txt->setVisible(true);
    txtLine->setVisible(true);
    txt->setText(SlideReadout::text(s, e));
    txt->setX(SlideReadout::labelX(s, e));
    auto& g = txtLine->graphics();
    // The pieces are redrawn every frame; without clearing, the old ones would pile up.
    g.clear();
    for (auto [from, to] : SlideReadout::dimension(s, e)) {
      g.lineStyle(2, 0xFFFFFF);
      g.moveTo(from, kDimensionY);
      g.lineTo(to, kDimensionY);
    }
  }
}

void WoodSlopesPlane::cancelHide() {
  if (flag)
    if (auto* t = timers()) t->cancel(flag);
  flag = 0;
}

void WoodSlopesPlane::hideReadout() {
  cancelHide();
  // Forgetting the body is what lets the next contact begin a new measurement.
  firstConBody.reset();
  for (auto& part : std::vector<std::shared_ptr<display::DisplayObject>>{firstLine, secondLine, txt, txtLine})
    part->setVisible(false);
}

WoodSlopesPlane::Value WoodSlopesPlane::getData() {
  Value r = MechanicsBase::getData();
  r["mode"] = _mode;
  // The first shape speaks for all of them, as init gives every shape the same rolling friction.
  if (_body && !_body->shapes().empty()) r["rollingFriction"] = _body->shapes().front()->material().rollingFriction;
  return r;
}

void WoodSlopesPlane::setData(const Value& record) {
  if (record.isObject()) {
    if (record["mode"].isNumber()) {
      const double m = record["mode"].toNumber();
      // NaN and infinity are ruled out before the cast to int, which is undefined for them. A mode
      // of 2.7 becomes 2, 9 becomes 3 and -4 becomes 0.
      _mode = std::isfinite(m) ? std::clamp(int(m), 0, 3) : 0;
    }
    // Cleared first, so that a record without a usable value makes init fall back to
    // kRollingFriction instead of keeping an earlier record's number.
    savedRolling_.reset();
    if (record["rollingFriction"].isNumber()) {
      const double f = record["rollingFriction"].toNumber();
      if (std::isfinite(f))
        savedRolling_ = std::clamp(f, 0.0, kMaxFriction);
      else
        physics::Printer::print("WoodSlopesPlane", "rollingFriction refused");
    }
  }
  MechanicsBase::setData(record);
}

void WoodSlopesPlane::destory() {
  // Cancels a waiting timer and lets go of the measured body before the base class tears the
  // apparatus down.
  hideReadout();
  MechanicsBase::destory();
}

}  // namespace mech
