/*
 * Shows three objects falling in a tube that can be turned over and pumped out. invert turns the
 * tube and starts the fall, and a frame listener then steps fall_ and copies its heights to the
 * pictures until nothing moves. pump switches fall_.evacuated at once, while pumpDone settles the
 * clip, buttons and label when a timer ends. Taking the tube off the stage completes a waiting
 * pump but only suspends a fall, which added takes up again.
 */
#include "mech/apparatus/freeFall/FreeFallMotion.h"

#include <cmath>
#include <numbers>

#include "mech/MechEngine.h"
#include "mech/util/BuiltInAtlas.h"
#include "mech/util/ControlsViewUtil.h"
#include "physics/data/AppStr.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "mech/util/ImageUtil.h"

namespace mech {

namespace display = platform::display;
using display::Point;

namespace {

constexpr const char* kAtlas = physics::ThermalTextureStr::FREE_FALL_MOTION;
constexpr const char* kObjectNames[3] = {"bird", "block", "han"};
constexpr double kObjectX[3] = {71.75, 124.4, 95.8};
constexpr double kPivotX[3] = {17.25, 16.85, 13.1};
constexpr double kPivotY[3] = {20.6, 22.1, 22.1};
constexpr Point kInvertAt{-42.7, 907.1}, kPumpAt{133.25, 907.1};

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }

}  // namespace

std::shared_ptr<FreeFallMotion> FreeFallMotion::create() {
  auto f = std::shared_ptr<FreeFallMotion>(new FreeFallMotion());
  // build calls shared_from_this, which needs an owning shared_ptr, so this cannot move into the
  // constructor.
  f->build();
  return f;
}

FreeFallMotion::FreeFallMotion() { BuiltInAtlas::ensure(kAtlas, "bg"); }

FreeFallMotion::~FreeFallMotion() {
  if (pumpTimer_)
    if (auto* t = timers()) t->cancel(pumpTimer_);
  if (qi_) display::Juggler::instance().remove(qi_.get());
}

std::optional<Point> FreeFallMotion::footholdGlobalPoint() const {
  return Point{1024, physics::AppStr::H() / 2.0};
}

// Null when the current context holds no timer queue; callers test for that.
platform::core::TimerQueue* FreeFallMotion::timers() const {
  return platform::core::Context::current().find<platform::core::TimerQueue>();
}

void FreeFallMotion::build() {
  for (int i = 0; i < 3; ++i) {
    objects_[i] = getImage(kAtlas, kObjectNames[i]);
    objects_[i]->setPivotX(kPivotX[i]);
    objects_[i]->setPivotY(kPivotY[i]);
    objects_[i]->setX(kObjectX[i]);
    objects_[i]->setTouchable(false);
    addChild(objects_[i]);
  }
  showObjects();
  // The glass is drawn over the objects.
  bg_ = getImage(kAtlas, "bg");
  addChild(bg_);
  jia_ = ImageUtil::clipOr(getTextures(kAtlas, "jia"));
  // Held still because its frame is chosen by hand: 0 with air in the tube, 1 when it is pumped
  // out.
  jia_->stop();
  jia_->setPivotX(6.75);
  jia_->setPivotY(20.6);
  jia_->setX(79.25);
  jia_->setY(777);
  addChild(jia_);
  qi_ = ImageUtil::clipOr(getTextures(kAtlas, "qi"));
  qi_->stop();
  qi_->setVisible(false);
  qi_->setX(369.6);
  qi_->setY(849.9);
  addChild(qi_);

  daoBtn_ = ControlsViewUtil::simpleButton(text("freefall_invert"), 30);
  chouBtn_ = ControlsViewUtil::simpleButton(text("freefall_pump"), 30);
  // The tube owns the buttons, so a strong pointer in their listeners would form a cycle and keep
  // the tube alive.
  std::weak_ptr<FreeFallMotion> weak = std::static_pointer_cast<FreeFallMotion>(shared_from_this());
  daoBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->invert();
  });
  chouBtn_->addEventListener(display::Event::TRIGGERED, [weak](display::Event&) {
    if (auto self = weak.lock()) self->pump();
  });
}

void FreeFallMotion::added(display::Event&) {
  // The buttons stand beside the tube in its shell, so they do not turn
  // with it; placed from where the upright tube stands in the shell.
  auto shell = parent();
  if (!shell) return;
  // invert moves y down by the picture's height when the tube is turned over. Taking that off
  // gives the upright position again: with height 900, an inverted tube at y 1000 gives 100.
  const double ox = x(), oy = upright_ ? y() : y() - bg_->height();
  daoBtn_->setX(ox + kInvertAt.x);
  daoBtn_->setY(oy + kInvertAt.y);
  chouBtn_->setX(ox + kPumpAt.x);
  chouBtn_->setY(oy + kPumpAt.y);
  shell->addChild(daoBtn_);
  shell->addChild(chouBtn_);
  if (qi_->isPlaying()) display::Juggler::instance().add(qi_);
  // The flag outlasts a removal, so an unfinished fall gets its listener back here.
  if (falling_) setFalling(true);
}

void FreeFallMotion::removed(display::Event& event) {
  display::Juggler::instance().remove(qi_.get());
  display::Juggler::instance().remove(jia_.get());
  removeEventListeners(display::Event::ENTER_FRAME);
  // No completion outlives the tube on the bench; a pending one is done now.
  if (pumpTimer_) {
    if (auto* t = timers()) t->cancel(pumpTimer_);
    // Also clears pumping_, without which pump would ignore every later press.
    pumpDone();
  }
  daoBtn_->removeFromParent();
  chouBtn_->removeFromParent();
  EABase::removed(event);
}

void FreeFallMotion::showObjects() {
  for (int i = 0; i < 3; ++i) objects_[i]->setY(fall_.y[i]);
}

void FreeFallMotion::invert() {
  setRotation(rotation() + std::numbers::pi);
  // The test needs rotation() to wrap a full turn back to about 0; the tolerance takes up
  // rounding. Setting exactly 0 below keeps the error from building up over many turns.
  upright_ = std::abs(rotation()) < 1e-9;
  // With the half turn a horizontal mirror is a vertical flip about the
  // tube's middle, so the tube keeps its place and only its ends change.
  if (upright_) {
    setRotation(0);
    setY(y() - bg_->height());
    setScaleX(1);
  } else {
    setY(y() + bg_->height());
    setScaleX(-1);
  }
  // Takes the new orientation, so it must follow the update of upright_.
  fall_.start(upright_);
  showObjects();
  setFalling(true);
}

void FreeFallMotion::setFalling(bool on) {
  falling_ = on;
  // Removing first keeps a repeated call from leaving two listeners, which would step the fall
  // twice per frame. Off the stage only the flag is stored.
  removeEventListeners(display::Event::ENTER_FRAME);
  if (!on || !stage()) return;
  std::weak_ptr<FreeFallMotion> weak = std::static_pointer_cast<FreeFallMotion>(shared_from_this());
  addEventListener(display::Event::ENTER_FRAME, [weak](display::Event&) {
    if (auto self = weak.lock()) self->frame();
  });
}

void FreeFallMotion::frame() {
  if (!falling_ || !MechEngine::getInstance().play()) return;
  const bool moving = fall_.step();
  showObjects();
  // Clears falling_ as well, so a finished fall does not start again when the tube is put back.
  if (!moving) setFalling(false);
}

void FreeFallMotion::pump() {
  // pumping_ is set only while air is being drawn out; presses are ignored until pumpDone clears
  // it.
  if (pumping_) return;
  fall_.evacuated = !fall_.evacuated;
  // Hidden while the pump runs, so the tube cannot be turned meanwhile; letting air in shows it
  // again at once.
  daoBtn_->setVisible(false);
  if (fall_.evacuated) {
    qi_->setVisible(true);
    qi_->play();
    display::Juggler::instance().add(qi_);
    pumping_ = true;
  } else {
    daoBtn_->setVisible(true);
    jia_->setCurrentFrame(0);
    chouBtn_->setLabel(text("freefall_pump"));
  }
  // Only the latest press completes, so an earlier one cannot cut a later
  // pumping short.
  auto* t = timers();
  if (pumpTimer_ && t) t->cancel(pumpTimer_);
  pumpTimer_ = 0;
  std::weak_ptr<FreeFallMotion> weak = std::static_pointer_cast<FreeFallMotion>(shared_from_this());
  auto done = [weak] {
    if (auto self = weak.lock()) self->pumpDone();
  };
  // Without a queue the pump completes immediately, so the button does not stay hidden.
  if (t)
    pumpTimer_ = t->setTimeout(kPumpMs, done, weak);
  else
    done();
}

void FreeFallMotion::stopPumpClip() {
  qi_->stop();
  qi_->setVisible(false);
  display::Juggler::instance().remove(qi_.get());
}

void FreeFallMotion::pumpDone() {
  pumpTimer_ = 0;
  stopPumpClip();
  daoBtn_->setVisible(true);
  pumping_ = false;
  // Reads the current state and not the press that led here, so the same completion serves both
  // pumping out and letting air in.
  jia_->setCurrentFrame(fall_.evacuated ? 1 : 0);
  chouBtn_->setLabel(text(fall_.evacuated ? "freefall_air" : "freefall_pump"));
}

}  // namespace mech
