#pragma once
// TapLoop: a picture sequence that a tap starts looping and the next tap
// stops on its first picture, shared by the centrifugal car and the drying
// barrel. While on the stage the clip is on the animation clock, whether the
// simulation plays or is paused: these demonstrations simulate nothing, so a
// pause of the world does not stop them.

#include <functional>
#include <memory>

#include "mech/util/EventUtil.h"
#include "platform/display/MovieClip.h"

namespace mech {

class TapLoop {
 public:
  explicit TapLoop(std::shared_ptr<platform::display::MovieClip> clip) : mc_(std::move(clip)) {}
  ~TapLoop();

  // On the stage: taps on `target` toggle and the clip goes on the clock
  // (stopped unless running).
  void attach(const std::shared_ptr<platform::display::DisplayObject>& target);
  // Off the stage: the tap registration and the clock go.
  void detach();
  // Starts or stops the loop; true when it now runs.
  bool toggle();

  bool isPlay() const { return isPlay_; }
  const std::shared_ptr<platform::display::MovieClip>& clip() const { return mc_; }

 private:
  std::shared_ptr<platform::display::MovieClip> mc_;
  std::weak_ptr<platform::display::DisplayObject> target_;
  EventUtil::OnClick onTap_;
  bool isPlay_ = false;
};

}  // namespace mech
