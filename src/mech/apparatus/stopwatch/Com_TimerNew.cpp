/*
 * Shows a StopwatchClock as two hands, a text and a ticking sound. The buttons change the clock's
 * state, and frame() then carries its reading to the display on each ENTER_FRAME while the handler
 * is on. The handler goes on at the first press and stays on through a pause; a reset or a removal
 * from the display takes it off, and added() puts it back for a clock that has started.
 */
#include "mech/apparatus/stopwatch/Com_TimerNew.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/SoundStr.h"
#include "mech/manager/SoundManager.h"
#include "mech/util/ImageUtil.h"
#include "physics/data/AppStr.h"
#include "physics/model/Locale.h"
#include "platform/display/Canvas.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/SoundChannel.h"

namespace mech {

namespace display = platform::display;

namespace {

constexpr int kLoopForever = 1 << 30;
// Resting places of the two button pictures, used for the touch areas as well; the end of a press
// puts the picture back here.
constexpr double kTopX = -31, kTopY = -176.35, kRightX = -144, kRightY = -121;

// The experiment clock's own count, 20 ms a step, rounded where the clock
// floors: its product lands just low at some steps (5 steps read 99 ms), which
// would show a stopwatch 1 ms short.
double clockNow() {
  const auto& e = MechEngine::getInstance();
  return std::round(e.stepCount() * e.timeStep * 1000 * 1.2);
}
std::string unit() { return physics::Locale::getInstance().getProperty("stopwatch_seconds"); }

std::shared_ptr<display::DisplayObject> picture(const char* name, double w, double h, double x, double y) {
  auto p = ImageUtil::pictureOr(Com_TimerNew::kAtlas, name, w, h);
  p->setX(x);
  p->setY(y);
  p->setTouchable(false);
  return p;
}

}  // namespace

std::shared_ptr<Com_TimerNew> Com_TimerNew::create() {
  // build() runs after the constructor because it calls shared_from_this(), which needs a
  // shared_ptr that already owns the object.
  auto t = std::shared_ptr<Com_TimerNew>(new Com_TimerNew());
  t->build();
  return t;
}

Com_TimerNew::Com_TimerNew() = default;
Com_TimerNew::~Com_TimerNew() = default;

void Com_TimerNew::build() {
  addChild(picture("pan", 316, 465, -158, -233.95));
  // Each hand turns in a group of its own about its pivot.
  auto hand = [this](const char* name, double w, double h, double px, double py, double gx, double gy) {
    auto group = display::Sprite::create();
    group->setX(gx);
    group->setY(gy);
    // The picture is shifted by minus its pivot so that the pivot falls on the group's origin. The
    // second hand sits at (-13, -130) in its group, so it turns about the point 13 across and 130
    // down from its own corner.
    group->addChild(picture(name, w, h, -px, -py));
    addChild(group);
    return group;
  };
  minuteGroup_ = hand("fen", 24, 45, 12, 35, 1.5, 2.55);
  secondGroup_ = hand("miao", 26, 160, 13, 130, -0.15, 58.25);
  text_ = display::TextField::create(143, 40, "");
  text_->setFontName("Verdana");
  text_->setFontSize(25);
  text_->setColor(0xFFFFFF);
  text_->setHAlign("right");
  text_->setX(-315);
  text_->setY(-170);
  text_->setTouchable(false);
  addChild(text_);
  auto leader = display::Canvas::create();
  leader->setTouchable(false);
  auto& g = leader->graphics();
  g.lineStyle(2, 0xFFFFFF);
  g.moveTo(-335, -130);
  g.lineTo(-167, -130);
  g.lineTo(-167, -100);
  addChild(leader);
  topPic_ = picture("top", 62, 36, kTopX, kTopY);
  rightPic_ = picture("right", 58, 58, kRightX, kRightY);
  addChild(topPic_);
  addChild(rightPic_);
  auto area = [this](const char* name, double x, double y) {
    // A fully transparent square takes the touches instead of the picture, which is smaller and
    // cannot be touched. It also stays in place while the picture sinks.
    auto q = display::Quad::create(100, 100, 0xFFFFFF);
    q->setAlpha(0);
    q->setName(name);
    q->setX(x);
    q->setY(y);
    addChild(q);
    return std::shared_ptr<display::DisplayObject>(q);
  };
  topArea_ = area("button_topBtn", kTopX, kTopY);
  rightArea_ = area("button_rightBtn", kRightX, kRightY);
  sound_ = SoundManager::getInstance().getSound(SoundStr::COM_TIMER_NEW);

  // A press acts when it begins and sinks its picture until it ends. It is
  // no touch of the stopwatch: it starts no drag; the end reaches the bench.
  std::weak_ptr<Com_TimerNew> weak = std::static_pointer_cast<Com_TimerNew>(shared_from_this());
  auto listen = [weak](const std::shared_ptr<display::DisplayObject>& target, bool top) {
    std::weak_ptr<display::DisplayObject> weakTarget = target;
    return target->addEventListener(display::TouchEvent::TOUCH, [weak, weakTarget, top](display::Event& e) {
      auto self = weak.lock();
      auto t = weakTarget.lock();
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (!self || !t || !te) return;
      auto& pic = top ? self->topPic_ : self->rightPic_;
      const double x = top ? kTopX : kRightX, y = top ? kTopY : kRightY;
      if (te->getTouch(*t, display::TouchPhase::Began)) {
        // The top picture sinks 10 straight down; the side one moves 5 to the right and 5 down.
        pic->setX(top ? x : x + 5);
        pic->setY(y + (top ? 10 : 5));
        top ? self->playGo() : self->playStop();
      } else if (te->getTouch(*t, display::TouchPhase::Ended)) {
        pic->setX(x);
        pic->setY(y);
        return;
      }
      // Reached by a begin and by touches in other phases, such as a move; the Ended branch has
      // already returned.
      e.stopPropagation();
    });
  };
  topListener_ = listen(topArea_, true);
  rightListener_ = listen(rightArea_, false);
  built_ = true;
}

std::optional<Com_TimerNew::Point> Com_TimerNew::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0};
}

std::optional<Com_TimerNew::Rectangle> Com_TimerNew::dragBound() const {
  return Rectangle{0, 0, double(physics::AppStr::W), double(physics::AppStr::H())};
}

void Com_TimerNew::playGo() {
  // Read before press(), which marks the clock as started; afterwards the first press could not be
  // told from a resume.
  const bool first = !clock_.started();
  clock_.press(clockNow());
  if (first) switchFrameHandler(true);
  if (clock_.running())
    startTicking();
  else
    stopTicking();
}

void Com_TimerNew::playStop() {
  clock_.reset();
  switchFrameHandler(false);
  // With the handler off and the clock no longer running, frame() will not redraw, so the zero has
  // to be shown here.
  show(0);
  stopTicking();
}

void Com_TimerNew::frame() {
  // A paused stopwatch keeps the hands and the text of its last redraw.
  if (!clock_.running()) return;
  show(clock_.elapsed(clockNow()));
  // The clock can be running while the simulation is paused: the reading then stands still and the
  // sound is silent until play resumes. Both calls may be repeated on every frame without effect.
  if (MechEngine::getInstance().play())
    startTicking();
  else
    stopTicking();
}

void Com_TimerNew::show(double ms) {
  secondGroup_->setRotation(StopwatchClock::secondHand(ms));
  minuteGroup_->setRotation(StopwatchClock::minuteHand(ms));
  text_->setText(StopwatchClock::label(ms, unit()));
}

std::string Com_TimerNew::text() const { return text_->text(); }
double Com_TimerNew::secondRotation() const { return secondGroup_->rotation(); }
double Com_TimerNew::minuteRotation() const { return minuteGroup_->rotation(); }
bool Com_TimerNew::ticking() const { return channel_ && channel_->playing(); }

void Com_TimerNew::startTicking() {
  // A sound that is already playing is left alone, so the call from each frame does not start it
  // over.
  if (ticking() || !sound_) return;
  channel_ = sound_->play(0, kLoopForever);
}

void Com_TimerNew::stopTicking() {
  if (channel_) channel_->stop();
  channel_.reset();
}

// Calling this twice with the same value changes nothing: a nonzero listener id means on, which
// keeps a second listener from being added, and switching off sets it back to 0.
void Com_TimerNew::switchFrameHandler(bool on) {
  if (!on) {
    if (frameListener_) removeEventListener(display::Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
    return;
  }
  if (frameListener_) return;
  std::weak_ptr<Com_TimerNew> weak = std::static_pointer_cast<Com_TimerNew>(shared_from_this());
  frameListener_ = addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void Com_TimerNew::added(display::Event& event) {
  // Events of other targets, such as a child being added, must not switch the handler on.
  if (event.target() != this) return;
  if (clock_.started()) switchFrameHandler(true);
}

void Com_TimerNew::removed(display::Event& event) {
  if (event.target() == this) {
    // Only the sound and the handler stop. clock_ is left as it is, so a stopwatch that is added
    // again goes on with its time.
    stopTicking();
    switchFrameHandler(false);
  }
  EABase::removed(event);
}

Com_TimerNew::Value Com_TimerNew::getData() {
  Value r = EABase::getData();
  if (clock_.started()) {
    // The open span is folded into this one number, so the start reading need not be saved;
    // restore() takes a new one.
    r["elapsedMs"] = clock_.elapsed(clockNow());
    r["running"] = clock_.running();
  }
  return r;
}

void Com_TimerNew::setData(const Value& record) {
  if (!record.isObject() || !record["elapsedMs"].isNumber()) return;
  const double ms = record["elapsedMs"].toNumber();
  // A running record of 1500 ms restored at reading 4000 shows 1500 at once and 1520 at reading
  // 4020. A time that is not finite is restored as not started.
  clock_.restore(ms, std::isfinite(ms), record["running"].isBool() && record["running"].toBool(), clockNow());
  if (!clock_.started()) return;
  // A paused stopwatch is not redrawn by frame(), so its restored time must be shown here.
  show(clock_.elapsed(clockNow()));
  switchFrameHandler(true);
}

}  // namespace mech
