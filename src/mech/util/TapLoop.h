#pragma once
// TapLoop: a picture sequence that a tap starts looping and the next tap
// stops on its first picture, shared by the centrifugal car and the drying
// barrel. While on the stage the clip is on the animation clock; while the
// simulation is paused it is taken off, so it freezes on its picture and
// goes on from there.

#include <functional>
#include <memory>

#include "mech/util/EventUtil.h"
#include "platform/display/MovieClip.h"

namespace mech {

class TapLoop {
 public:
  explicit TapLoop(std::shared_ptr<platform::display::MovieClip> clip) : mc_(std::move(clip)) {}
  ~TapLoop();

  // On the stage: taps on `target` toggle, the clip goes on the clock
  // (stopped unless running) and `owner`, which owns this loop, gets the
  // frame handler.
  void attach(platform::display::DisplayObject& owner, const std::shared_ptr<platform::display::DisplayObject>& target);
  // Off the stage: the tap registration, the frame handler and the clock go.
  void detach();
  // Starts or stops the loop; true when it now runs.
  bool toggle();
  // One display frame: off the clock while paused, back on when running.
  void frame();

  bool isPlay() const { return isPlay_; }
  const std::shared_ptr<platform::display::MovieClip>& clip() const { return mc_; }

 private:
  std::shared_ptr<platform::display::MovieClip> mc_;
  std::weak_ptr<platform::display::DisplayObject> target_;
  platform::display::DisplayObject* owner_ = nullptr;
  EventUtil::OnClick onTap_;
  bool isPlay_ = false;
};

}  // namespace mech
