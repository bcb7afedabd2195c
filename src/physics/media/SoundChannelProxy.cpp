#include "physics/media/SoundChannelProxy.h"

#include <algorithm>
#include <cmath>

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"

namespace physics {

namespace {
// A repeating timer of this period fires once per frame: the queue fires a
// repeating timer at most once per update, and the frame loop updates it
// once per frame.
constexpr double kEveryFrameMs = 1;
}  // namespace

SoundChannelProxy::SoundChannelProxy() : Proxy(NAME) {
  timers_ = platform::core::Context::current().find<platform::core::TimerQueue>();
  if (!timers_) {
    Printer::print("SoundChannelProxy",
                   "no timer queue: stopped channels are released only when they complete");
    return;
  }
  timers_->setInterval(
      kSweepMs, [this] { sweep(); }, alive_);
}

bool SoundChannelProxy::inTable(const std::shared_ptr<QXSoundChannel>& wrapper) const {
  return std::find(table_.begin(), table_.end(), wrapper) != table_.end();
}

void SoundChannelProxy::addSoundChannel(const std::shared_ptr<QXSoundChannel>& wrapper) {
  if (wrapper && !inTable(wrapper)) table_.push_back(wrapper);
}

void SoundChannelProxy::removeSoundChannel(const std::shared_ptr<QXSoundChannel>& wrapper) {
  if (!wrapper || !inTable(wrapper)) return;
  wrapper->dispose();
  std::erase(table_, wrapper);
  std::erase(queue_, wrapper);
}

void SoundChannelProxy::setMute(bool mute) {
  for (const auto& wrapper : table_) wrapper->setMute(mute);
  mute_ = mute;
}

void SoundChannelProxy::sweep() {
  for (const auto& wrapper : table_) {
    double position = wrapper->position();
    if (std::isnan(wrapper->lastPosition)) {
      wrapper->lastPosition = position;
    } else if (wrapper->lastPosition == position) {
      if (std::find(queue_.begin(), queue_.end(), wrapper) == queue_.end()) queue_.push_back(wrapper);
      startFrames();
    } else {
      // Still playing: note where, so that a stop after this tick is found
      // at the next one.
      wrapper->lastPosition = position;
    }
  }
}

void SoundChannelProxy::onFrame() {
  auto pass = queue_;
  for (const auto& wrapper : pass)
    if (wrapper->position() == wrapper->lastPosition) removeSoundChannel(wrapper);
  if (queue_.empty()) stopFrames();
}

void SoundChannelProxy::startFrames() {
  if (frameTimer_ || !timers_) return;
  frameTimer_ = timers_->setInterval(
      kEveryFrameMs, [this] { onFrame(); }, alive_);
}

void SoundChannelProxy::stopFrames() {
  if (!frameTimer_) return;
  timers_->cancel(frameTimer_);
  frameTimer_ = 0;
}

}  // namespace physics
