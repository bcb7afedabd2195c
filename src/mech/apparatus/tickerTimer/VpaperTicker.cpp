/*
 * Hides a blank tape and takes its body out of the world while it is docked on a timer, then hands
 * the record of that timer's next tear to the base class. Tape and timer hold weak links to each
 * other, and forgetTimer cuts both and drops the listener before a tear is handled and before the
 * tape is destroyed.
 */
#include "mech/apparatus/tickerTimer/VpaperTicker.h"

#include <cmath>

#include "mech/event/TickerTimerEvent.h"
#include "mech/util/CallbackTypeStr.h"
#include "mech/apparatus/tickerTimer/VTickerTimer.h"
#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "mech/apparatus/tickerTimer/TickerCarbon.h"
#include "mech/apparatus/tickerTimer/VNeiPaper.h"
#include "platform/phys/World.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<VpaperTicker> VpaperTicker::create() { return std::shared_ptr<VpaperTicker>(new VpaperTicker()); }

VpaperTicker::~VpaperTicker() = default;

void VpaperTicker::init() {
  // Noted before the base runs, so that a repeated init on a body that already exists leaves its
  // rotation and callback types alone.
  const bool fresh = !_body;
  HpaperTicker::init();
  if (!fresh || !_body) return;
  _body->cbTypes().remove(CallbackTypeStr::H_PAPER_TICKER());
  if (!isUsed) _body->setRotation(M_PI / 2);
}

void VpaperTicker::neibuPaperJointBreak(const platform::core::Value& record) {
  // Read before the base takes the record, since that may change isUsed; a tape already used keeps
  // its rotation.
  const bool wasUsed = isUsed;
  forgetTimer();
  HpaperTicker::neibuPaperJointBreak(record);
  if (!_body || wasUsed) return;
  // Blank: upright; used: a quarter turn back, which the opening turns to 0.
  _body->setRotation(isUsed ? -M_PI / 2 : M_PI / 2);
}

bool VpaperTicker::dockOntoTimer() {
  if (isUsed || !_body || !_body->world()) return false;
  // Half the tape plus the disc's radius each way, so an overlap at the edge is enough and the
  // centres need not meet.
  const double reachAlong = TapeReading::kSmallWidth / 2 + TickerCarbon::kRadius;
  const double reachAcross = TapeReading::kSmallHeight / 2 + TickerCarbon::kRadius;
  for (auto& timer : getChildrenByClass<VTickerTimer>()) {
    auto disc = timer->fxz();
    if (!disc || !disc->body() || timer->powerOpen() || !timer->vPaper.expired()) continue;
    const auto local = _body->worldPointToLocal(disc->body()->position());
    if (std::abs(local.x) > reachAlong || std::abs(local.y) > reachAcross) continue;
    auto self = std::static_pointer_cast<VpaperTicker>(shared_from_this());
    const double at = _body->position().y;
    setVisible(false);
    setAllowDrag(false);
    _body->world()->removeBody(_body);
    timer->showPaper(at);
    timer->vPaper = self;
    timer_ = timer;
    // Weak, so the timer's listener does not keep the tape alive.
    std::weak_ptr<VpaperTicker> weak = self;
    tearListener_ = timer->addEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, [weak](display::Event& e) {
      if (auto s = weak.lock(); s && e.data().hasValue()) s->neibuPaperJointBreak(e.data().value());
    });
    return true;
  }
  return false;
}

void VpaperTicker::forgetTimer() {
  if (auto t = timer_.lock()) {
    if (tearListener_) t->removeEventListener(TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, tearListener_);
    if (t->vPaper.lock().get() == this) t->vPaper.reset();
  }
  tearListener_ = 0;
  timer_.reset();
}

void VpaperTicker::destory() {
  forgetTimer();
  HpaperTicker::destory();
}

}  // namespace mech
