#include "mech/util/TapLoop.h"

#include "mech/MechEngine.h"
#include "platform/display/Event.h"
#include "platform/display/Juggler.h"

namespace mech {

namespace display = platform::display;

TapLoop::~TapLoop() { display::Juggler::instance().remove(mc_.get()); }

void TapLoop::attach(display::DisplayObject& owner, const std::shared_ptr<display::DisplayObject>& target) {
  if (onTap_) return;
  target_ = target;
  owner_ = &owner;
  // The owner keeps this loop, so the handlers never outlive it.
  onTap_ = EventUtil::callback([this](display::TouchEvent&) { toggle(); });
  EventUtil::addClickTouchEvent(target, onTap_);
  owner.addEventListener(display::Event::ENTER_FRAME, [this](display::Event&) { frame(); });
  display::Juggler::instance().add(mc_);
  if (!isPlay_) mc_->stop();
}

void TapLoop::detach() {
  if (onTap_)
    if (auto target = target_.lock()) EventUtil::removeClickTouchEvent(target, onTap_);
  onTap_.reset();
  if (owner_) owner_->removeEventListeners(display::Event::ENTER_FRAME);
  owner_ = nullptr;
  display::Juggler::instance().remove(mc_.get());
}

bool TapLoop::toggle() {
  if (isPlay_)
    mc_->stop();  // back on its first picture
  else
    mc_->play();
  isPlay_ = !isPlay_;
  return isPlay_;
}

void TapLoop::frame() {
  if (!onTap_) return;
  auto& juggler = display::Juggler::instance();
  if (!MechEngine::getInstance().play())
    juggler.remove(mc_.get());
  else if (!juggler.contains(mc_.get()))
    juggler.add(mc_);
}

}  // namespace mech
