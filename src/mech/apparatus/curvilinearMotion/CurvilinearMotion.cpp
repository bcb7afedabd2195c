/*
 * Replays a recorded path by moving a ball picture and drawing a line behind it. The build step
 * makes the pictures and controls and wires them to start, reset, dropPiece and setSpeed; the
 * frame event is listened to while the object is on display. Starting fixes the number of ticks,
 * frames turn elapsed milliseconds into ticks, and showTick places the ball and rebuilds the trail
 * until finish ends the run. The piece's place and the speed decide what is shown, so the controls
 * for both are shut off during a run.
 */
#include "mech/apparatus/curvilinearMotion/CurvilinearMotion.h"

#include <algorithm>
#include <string>

#include "platform/display/EnterFrameEvent.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ControlsViewUtil.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/AppFolders.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::CURVILINEAR_MOTION;
constexpr std::uint32_t kTrailColor = 0xFF0000;
constexpr int kMinSpeed = 1, kMaxSpeed = 25;
// A jump of the clock (a reopened bench) replays at most a second at once.
constexpr double kMaxCatchUpMs = 1000;

// A missing file gives empty paths, and start then does nothing.
RecordedPaths readPaths() {
  auto bytes = platform::runtime::AppFolders::instance().app().read(CurvilinearMotion::kPathsFile);
  if (!bytes) return {};
  return RecordedPaths::parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

std::shared_ptr<CurvilinearMotion> CurvilinearMotion::create() { return create(readPaths()); }

std::shared_ptr<CurvilinearMotion> CurvilinearMotion::create(RecordedPaths paths) {
  auto c = std::shared_ptr<CurvilinearMotion>(new CurvilinearMotion(std::move(paths)));
  // build calls shared_from_this, so it has to wait until a shared_ptr owns the object.
  c->build();
  return c;
}

CurvilinearMotion::CurvilinearMotion(RecordedPaths paths) : paths_(std::move(paths)) {
  BuiltInAtlas::ensure(kAtlas, "gun2");
  // Recorded coordinates are shifted so that the first point with the piece falls on the ball's
  // start: a first point of (700, 500) gives an offset of (51, 26). Both paths use this one
  // offset.
  if (!paths_.withPiece.empty())
    offset_ = {kBallX - paths_.withPiece.front().x, kBallY - paths_.withPiece.front().y};
}

CurvilinearMotion::~CurvilinearMotion() = default;

std::optional<Point> CurvilinearMotion::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0};
}

void CurvilinearMotion::build() {
  auto& locale = physics::Locale::getInstance();
  bg_ = getImage(kAtlas, "gun2");
  addChild(bg_);
  piece_ = getImage(kAtlas, "gun1");
  piece_->setX(kPieceX);
  piece_->setY(kPieceY);
  addChild(piece_);
  trail_ = display::Canvas::create();
  trail_->setTouchable(false);
  addChild(trail_);
  ball_ = display::Sprite::create();
  auto pic = getImage(kAtlas, "ball");
  // The picture is centred in its sprite, so the ball's x and y name its middle.
  pic->setX(-pic->width() / 2);
  pic->setY(-pic->height() / 2);
  ball_->addChild(pic);
  ball_->setTouchable(false);
  ball_->setX(kBallX);
  ball_->setY(kBallY);
  addChild(ball_);
  resetBtn_ = ControlsViewUtil::spreadButton(locale.getProperty("curvilinear_reset"), 30, 5, 10);
  resetBtn_->setX(840);
  resetBtn_->setY(600);
  addChild(resetBtn_);
  startBtn_ = ControlsViewUtil::spreadButton(locale.getProperty("curvilinear_start"), 30, 5, 10);
  startBtn_->setX(1000);
  startBtn_->setY(600);
  addChild(startBtn_);
  speedText_ = display::TextField::create(200, 50, locale.getProperty("curvilinear_speed"));
  speedText_->setFontName("Verdana");
  speedText_->setFontSize(25);
  speedText_->setColor(0xFFFFFF);
  speedText_->setTouchable(false);
  speedText_->setX(850);
  speedText_->setY(500);
  addChild(speedText_);
  switch_ = NumberSwitch::create();
  switch_->init(kMinSpeed, kMaxSpeed, getImage(kAtlas, "label"));
  switch_->setX(1100);
  switch_->setY(530);
  addChild(switch_);

  // The listeners hold a weak pointer: a strong one, kept by children this object owns, would keep
  // it alive for ever.
  std::weak_ptr<CurvilinearMotion> weak = std::static_pointer_cast<CurvilinearMotion>(shared_from_this());
  startBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->start();
  });
  resetBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->reset();
  });
  piece_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te || self->running_) return;
    auto t = te->getTouch(*self->piece_);
    if (!t) return;
    if (t->phase() == display::TouchPhase::Began) {
      self->setCannotSystemDrag(true);
      // The grab point is kept in the piece's own units so that the piece does not jump under the
      // finger: grabbed at (20, 10) with the finger now at (300, 200), it goes to (280, 190).
      self->grab_ = t->getLocation(*self->piece_);
    } else if (t->phase() == display::TouchPhase::Moved) {
      const Point p = t->getLocation(*self);
      self->piece_->setX(p.x - self->grab_.x);
      self->piece_->setY(p.y - self->grab_.y);
    } else if (t->phase() == display::TouchPhase::Ended) {
      self->setCannotSystemDrag(false);
      self->dropPiece(self->piece_->x(), self->piece_->y());
    }
  });
  switch_->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    if (!self || !te) return;
    auto t = te->getTouch(*self->switch_);
    if (!t) return;
    if (t->phase() == display::TouchPhase::Began) self->setCannotSystemDrag(true);
    if (t->phase() == display::TouchPhase::Moved) self->setSpeed(self->switch_->speed());
    if (t->phase() == display::TouchPhase::Ended) self->setCannotSystemDrag(false);
  });
}

void CurvilinearMotion::added(display::Event& event) {
  PhysicsBase::added(event);
  // A second listener would count each frame's time twice and run the replay at double speed.
  if (frameListener_) return;
  std::weak_ptr<CurvilinearMotion> weak = std::static_pointer_cast<CurvilinearMotion>(shared_from_this());
  frameListener_ = addEventListener(display::Event::ENTER_FRAME, [weak](display::Event& e) {
    auto self = weak.lock();
    auto* frame = dynamic_cast<display::EnterFrameEvent*>(&e);
    if (self && frame) self->frame(frame->passedTime() * 1000);
  });
}

void CurvilinearMotion::removed(display::Event& event) {
  if (frameListener_) removeEventListener(display::Event::ENTER_FRAME, frameListener_);
  // Clearing the id lets a later added event register again. The run itself is dropped, not
  // paused.
  frameListener_ = 0;
  running_ = false;
  if (switch_) switch_->destory();
  PhysicsBase::removed(event);
}

void CurvilinearMotion::dropPiece(double x, double y) {
  if (running_) return;
  piece_->setX(x);
  piece_->setY(y);
  // The bounds are exclusive and surround the place (-457, -71): a drop at (-440, -50) snaps to
  // it, one at (-430, -50) stays where it fell.
  inPlace_ = x > -500 && x < -430 && y > -110 && y < -20;
  if (inPlace_) {
    piece_->setX(kPlaceX);
    piece_->setY(kPlaceY);
  }
}

void CurvilinearMotion::setSpeed(int speed) { speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed); }

void CurvilinearMotion::start() {
  if (running_ || paths_.empty()) return;
  running_ = true;
  tick_ = 0;
  // Counted once from the speed at the start, while showTick goes on reading speed_; the switch is
  // locked below so that the two stay in step.
  ticks_ = paths_.ticks(speed_);
  pendingMs_ = 0;
  trailPoints_.clear();
  trail_->graphics().clear();
  switch_->setTouchable(false);
  // A path with fewer points than the speed gives no ticks, so the run ends here and the switch is
  // freed at once.
  if (ticks_ == 0) finish();
}

// Puts back the ball, the trail and the run; the piece and the chosen speed stay as they are.
void CurvilinearMotion::reset() {
  running_ = false;
  tick_ = 0;
  ball_->setX(kBallX);
  ball_->setY(kBallY);
  trailPoints_.clear();
  trail_->graphics().clear();
  switch_->setTouchable(true);
}

void CurvilinearMotion::finish() {
  running_ = false;
  switch_->setTouchable(true);
}

void CurvilinearMotion::frame(double elapsed) {
  // The negated comparison turns away NaN as well as zero and negative times.
  if (!running_ || !(elapsed > 0)) return;
  pendingMs_ = std::min(pendingMs_ + elapsed, kMaxCatchUpMs);
  bool moved = false;
  // Whole milliseconds become ticks and the rest is carried over: a frame of 16.7 ms makes 16
  // ticks and leaves 0.7 for the next.
  while (pendingMs_ >= 1 && tick_ < ticks_) {
    pendingMs_ -= 1;
    ++tick_;
    moved = true;
  }
  // Each tick draws the trail anew, so one drawing a frame shows the last.
  if (moved) showTick();
  if (tick_ >= ticks_) finish();
}

void CurvilinearMotion::showTick() {
  const auto& path = replayed();
  const int i = RecordedPaths::index(path, tick_, speed_);
  ball_->setX(path[i].x + offset_.x);
  ball_->setY(path[i].y + offset_.y);
  trailPoints_.clear();
  // The trail starts from the first point of the path without the piece, whichever path is
  // replayed. It also keeps the list from being empty, which drawTrail relies on.
  trailPoints_.push_back({paths_.without.front().x + offset_.x, paths_.without.front().y + offset_.y});
  // The line passes through the points the speed skips, but stops short of the ball's own: tick 2
  // at speed 25 shows point 25 and joins points 0 to 24.
  for (int j = 0; j < i; ++j) trailPoints_.push_back({path[j].x + offset_.x, path[j].y + offset_.y});
  drawTrail();
}

void CurvilinearMotion::drawTrail() {
  auto& g = trail_->graphics();
  g.clear();
  g.lineStyle(2, kTrailColor, 1);
  g.moveTo(trailPoints_.front().x, trailPoints_.front().y);
  for (std::size_t j = 1; j < trailPoints_.size(); ++j) g.lineTo(trailPoints_[j].x, trailPoints_[j].y);
}

}  // namespace mech
