#pragma once
// QXSoundChannel: the program's record of one playing channel. Making it
// enters it in the channel table ("doSoundChanelCommand", type "add");
// when the channel plays to its end it leaves the table ("remove"). The
// table mutes and unmutes it with the program's sound switch and releases
// it when its owner stopped it (see SoundChannelProxy).

#include <cmath>
#include <limits>
#include <memory>

#include "physics/media/ISoundChannel.h"

namespace physics {

class QXSoundChannel : public std::enable_shared_from_this<QXSoundChannel> {
 public:
  // Wraps `channel`: keeps its volume, listens for its completion and sends
  // "doSoundChanelCommand" with the wrapper (a shared_ptr<QXSoundChannel>)
  // and type "add".
  static std::shared_ptr<QXSoundChannel> create(std::shared_ptr<ISoundChannel> channel);

  // True while the program's sound is off (SoundConst::volume() is 0),
  // whatever this wrapper was told.
  bool mute() const;
  // true: keeps the channel's volume and silences it; false: gives it back
  // the kept volume. Telling a muted channel again to mute keeps the volume
  // it had before the first time.
  void setMute(bool mute);
  // The channel's play position, ms (0 once released).
  double position() const { return channel_ ? channel_->position() : 0; }
  // The volume given back on unmute.
  double keptVolume() const { return keptVolume_; }
  // Stops the channel and lets go of it (once).
  void dispose();
  bool disposed() const { return !channel_; }

  // The position the channel table's sweep noted, NaN until it notes one.
  double lastPosition = std::numeric_limits<double>::quiet_NaN();

 private:
  explicit QXSoundChannel(std::shared_ptr<ISoundChannel> channel);
  std::shared_ptr<ISoundChannel> channel_;
  double keptVolume_ = 1;
  bool muted_ = false;
};

}  // namespace physics
