#pragma once
// SoundChannelProxy ("soundChannelProxy"): the table of live channels and
// the program's mute state. Every 10000 ms a sweep looks for channels whose
// position stood still since the previous sweep (their owner stopped them:
// a stopped channel never completes) and releases them on the next frame
// when they still stand.

#include <memory>
#include <vector>

#include "physics/media/QXSoundChannel.h"
#include "platform/core/TimerQueue.h"
#include "platform/mvc/Proxy.h"

namespace physics {

class SoundChannelProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "soundChannelProxy";
  // The sweep's period, ms.
  static constexpr double kSweepMs = 10000;

  // Starts the sweep on the timer queue of the context (logged and left out
  // when there is none).
  SoundChannelProxy();

  // Enters a wrapper in the table (once).
  void addSoundChannel(const std::shared_ptr<QXSoundChannel>& wrapper);
  // Disposes the wrapper and takes it out of the table and the removal
  // queue; a wrapper not in the table is ignored.
  void removeSoundChannel(const std::shared_ptr<QXSoundChannel>& wrapper);
  // Mutes or unmutes every wrapper of the table, then keeps the value.
  void setMute(bool mute);
  bool mute() const { return mute_; }

  const std::vector<std::shared_ptr<QXSoundChannel>>& channels() const { return table_; }
  const std::vector<std::shared_ptr<QXSoundChannel>>& removalQueue() const { return queue_; }
  // True while the per-frame pass runs (only while the queue holds wrappers).
  bool listeningForFrames() const { return frameTimer_ != 0; }

  // One tick of the sweep and one frame's pass (the timers call them).
  void sweep();
  void onFrame();

 private:
  bool inTable(const std::shared_ptr<QXSoundChannel>& wrapper) const;
  void startFrames();
  void stopFrames();

  std::vector<std::shared_ptr<QXSoundChannel>> table_;
  std::vector<std::shared_ptr<QXSoundChannel>> queue_;
  bool mute_ = false;
  // The timers hold this weakly, so none fires once the proxy is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  platform::core::TimerQueue* timers_ = nullptr;
  platform::core::TimerQueue::Id frameTimer_ = 0;
};

}  // namespace physics
