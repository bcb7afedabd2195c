#include "mech/util/TapLoop.h"

#include "platform/display/Event.h"
#include "platform/display/Juggler.h"

namespace mech {

namespace display = platform::display;

TapLoop::~TapLoop() { display::Juggler::instance().remove(mc_.get()); }

void TapLoop::attach(const std::shared_ptr<display::DisplayObject>& target) {
  if (onTap_) return;
  target_ = target;
  // The apparatus that owns this loop owns the target too, so the handler never outlives it.
  onTap_ = EventUtil::callback([this](display::TouchEvent&) { toggle(); });
  EventUtil::addClickTouchEvent(target, onTap_);
  display::Juggler::instance().add(mc_);
  if (!isPlay_) mc_->stop();
}

void TapLoop::detach() {
  if (onTap_)
    if (auto target = target_.lock()) EventUtil::removeClickTouchEvent(target, onTap_);
  onTap_.reset();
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

}  // namespace mech
