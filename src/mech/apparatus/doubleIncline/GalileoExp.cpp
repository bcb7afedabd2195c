/*
 * Draws the model's track and ball, runs the ball from the experiment clock and passes handle
 * drags to the model. The display tree is built once by create(); added() starts the frame
 * listener and removed() drops it. Each frame turns elapsed time into model ticks and then copies
 * the ball's place to its sprite. A drag goes through onHandle() to the model, which puts the ball
 * back at rest, and afterMove() then redraws what depends on the shape.
 */
#include "mech/apparatus/doubleIncline/GalileoExp.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ShellPlacement.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::GALILEO_EXP;
constexpr std::uint32_t kBandColor = 0xCCAD4E, kLineColor = 0xFF0000;
constexpr double kDash = 8;

// Eleven points of a quadratic curve, t = 0, 0.1, … just short of 1.
void curvePoints(std::vector<Point>& out, Point a, Point c, Point b) {
  for (double t = 0; t < 1; t += 0.1) {
    const double u = 1 - t;
    out.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
}

std::shared_ptr<display::TextField> letter(const std::string& s, double x) {
  auto t = display::TextField::create(20, 30, s);
  t->setFontName("Verdana");
  t->setFontSize(20);
  t->setColor(0xFFFFFF);
  t->setTouchable(false);
  t->setX(x);
  t->setY(80);
  return t;
}

}  // namespace

std::shared_ptr<GalileoExp> GalileoExp::create() {
  auto g = std::shared_ptr<GalileoExp>(new GalileoExp());
  g->build();
  return g;
}

GalileoExp::GalileoExp() { BuiltInAtlas::ensure(kAtlas, "ball"); }

GalileoExp::~GalileoExp() = default;

std::optional<Point> GalileoExp::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0};
}

void GalileoExp::addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) {
  if (apparatus.get() == this) ShellPlacement::keep(*this, 100, 200, physics::AppStr::H() - 300.0);
}

void GalileoExp::build() {
  hint_ = getImage(kAtlas, "yuan");
  hint_->setX(280);
  hint_->setY(-80);
  hint_->setTouchable(false);
  addChild(hint_);
  auto disc = [] {
    auto c = display::Canvas::create();
    c->graphics().beginFill(0xFFFFFF, 0.01);
    c->graphics().drawCircle(0, 0, kHandleRadius);
    c->graphics().endFill();
    return c;
  };
  // The handles lie beneath the track, band and ball added later. Those are set untouchable, so
  // they do not take the touches meant for the handles.
  topHandle_ = disc();
  bottomHandle_ = disc();
  addChild(topHandle_);
  addChild(bottomHandle_);
  track_ = display::Canvas::create();
  track_->setTouchable(false);
  addChild(track_);
  band_ = display::Canvas::create();
  band_->setTouchable(false);
  addChild(band_);
  ball_ = display::Sprite::create();
  auto pic = getImage(kAtlas, "ball");
  pic->setX(-pic->width() / 2);
  pic->setY(-pic->height() / 2 - 3);
  ball_->addChild(pic);
  ball_->setTouchable(false);
  addChild(ball_);
  textA_ = letter("A", 50);
  textB_ = letter("B", model_.foot() + 150);
  addChild(textA_);
  addChild(textB_);
  bottom_ = getImage(kAtlas, "bottom");
  bottom_->setY(125);
  bottom_->setTouchable(false);
  addChild(bottom_);
  drawTrack();
  showBall();

  // The handles belong to this object, so a shared pointer in their listeners would form a cycle
  // and keep it alive for good. shared_from_this() also needs an existing owner, which is why
  // create() calls build() after construction.
  std::weak_ptr<GalileoExp> weak = std::static_pointer_cast<GalileoExp>(shared_from_this());
  topHandle_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onHandle(e, true);
  });
  bottomHandle_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    if (auto self = weak.lock()) self->onHandle(e, false);
  });
}

void GalileoExp::added(display::Event&) {
  // Restarting the clock here, before the early return, keeps the time spent away from the display
  // from being counted as ticks.
  lastClock_ = MechEngine::getInstance().getTimer();
  if (hasEventListener(display::Event::ENTER_FRAME)) return;
  std::weak_ptr<GalileoExp> weak = std::static_pointer_cast<GalileoExp>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void GalileoExp::removed(display::Event& event) {
  removeEventListeners(display::Event::ENTER_FRAME);
  EABase::removed(event);
}

void GalileoExp::frame() {
  const double now = MechEngine::getInstance().getTimer();
  const double elapsed = now - lastClock_;
  // Stored before the early return, so time that passes while a handle is held is dropped instead
  // of being caught up later.
  lastClock_ = now;
  if (held_ || !(elapsed > 0)) return;
  pendingMs_ += elapsed;
  // The clock may jump (a reopened bench): never more than a second of ticks.
  if (pendingMs_ > 1000) pendingMs_ = 1000;
  bool moved = false;
  // Whole ticks are taken and the rest is carried over: 40 ms gives two ticks and leaves 10 ms, so
  // a following 20 ms frame gives two more.
  while (pendingMs_ >= kTickMs) {
    pendingMs_ -= kTickMs;
    model_.tick();
    moved = true;
  }
  if (moved) showBall();
}

void GalileoExp::onHandle(display::Event& e, bool top) {
  auto* te = dynamic_cast<display::TouchEvent*>(&e);
  auto& handle = top ? topHandle_ : bottomHandle_;
  if (!te) return;
  auto t = te->getTouch(*handle);
  if (!t) return;
  e.stopPropagation();
  const Point p = t->getLocation(*this);
  if (t->phase() == display::TouchPhase::Began) {
    const Point local = t->getLocation(*handle);
    if (std::hypot(local.x, local.y) > kHandleRadius) return;
    setCannotSystemDrag(true);
    held_ = true;
    // The handle is drawn around its own origin, so this is the finger's offset from its centre.
    // Grabbed 12 units right of centre, it is later placed at p.x - 12 and does not jump to the
    // finger.
    grab_ = local;
  } else if (t->phase() == display::TouchPhase::Moved && held_) {
    if (top)
      model_.moveTop(p.x - grab_.x, p.y - grab_.y);
    else
      model_.moveBottom(p.x - grab_.x);
    afterMove();
  } else if (t->phase() == display::TouchPhase::Ended) {
    setCannotSystemDrag(false);
    held_ = false;
    // The part of a tick left from before the grab is discarded too, so the reset ball starts with
    // a full 15 ms wait.
    pendingMs_ = 0;
    lastClock_ = MechEngine::getInstance().getTimer();
  }
}

void GalileoExp::afterMove() {
  // The hint goes at the first move of either handle; the reset pointer makes later moves skip
  // this and hintShown() return false.
  if (hint_) hint_->removeFromParent(true);
  hint_.reset();
  textB_->setX(model_.foot() + 150);
  drawTrack();
  showBall();
}

void GalileoExp::showBall() {
  ball_->setX(model_.ballX);
  ball_->setY(model_.ballY);
}

void GalileoExp::drawTrack() {
  const auto& m = model_;
  const double tl = std::tan(InclineModel::kLeft), tr = std::tan(m.R), foot = m.foot();
  topHandle_->setX(m.hx);
  topHandle_->setY(m.hy);
  bottomHandle_->setX(m.hx);
  bottomHandle_->setY(120);
  // The base plate spans the track from its left edge to the top handle.
  bottom_->setX(-20);
  bottom_->setWidth(m.hx + 20);

  // The outline runs down the left edge, along the base, up to the top handle and back down the
  // right incline, stopping 10 units before its foot. Each foot serves as the control point of a
  // curve, which rounds the corner. In the starting shape runL is about 173 and foot() about 207,
  // so a level piece of under 4 units remains between the curves.
  std::vector<Point> fill = {{-20, -20 * tl}, {-20, 120}, {m.hx, 120}, {m.hx, m.hy}, {foot + 10, 100 - 10 * tr}};
  curvePoints(fill, {foot + 10, 100 - 10 * tr}, {foot, 100}, {foot - 20, 100});
  fill.push_back({m.runL + 10, 100});
  curvePoints(fill, {m.runL + 10, 100}, {m.runL, 100}, {m.runL - 10, 100 - 10 * tl});
  fill.push_back({-20, -20 * tl});
  auto& g = track_->graphics();
  g.clear();
  if (auto tex = getTexture(kAtlas, "GalileoExpRect"))
    g.beginTextureFill(tex);
  else
    g.beginFill(0x8A6A45);
  g.drawPolygon(fill);
  g.endFill();

  auto& b = band_->graphics();
  b.clear();
  b.beginFill(kBandColor);
  // The band's upper edge is drawn from left to right, then its lower edge back along the track's
  // surface. On the level stretch these are y = 90 and y = 100, which makes the band 10 units
  // thick.
  b.moveTo(-10, -20 * tl - 10);
  b.curveTo(m.runL, 90, m.runL - 10, 90 - 10 * tl);
  b.lineTo(m.runL + 10, 90);
  b.curveTo(foot, 90, foot - 10, 90);
  b.lineTo(foot + 10, 90 - 10 * tr);
  b.lineTo(m.hx - 10, m.hy - 10);
  b.lineTo(m.hx, m.hy);
  b.lineTo(foot + 10, 100 - 10 * tr);
  b.curveTo(foot, 100, foot - 10, 100);
  b.lineTo(m.runL + 10, 100);
  b.curveTo(m.runL, 100, m.runL - 10, 100 - 10 * tl);
  b.lineTo(-20, -20 * tl);
  b.endFill();
  // The dashed start line.
  b.lineStyle(1, kLineColor, 1);
  // Dashes start every 16 units and are 8 long; the last one is cut so that the line ends at most
  // 20 units past the handles.
  for (double x = -40; x < m.hx + 20; x += 2 * kDash) {
    b.moveTo(x, 0);
    b.lineTo(std::min(x + kDash, m.hx + 20), 0);
  }
}

}  // namespace mech
