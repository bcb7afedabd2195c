#pragma once
// TickerTimer: the real-time vertical ticker timer. A paper strip hangs from
// a hook under the timer; a weight hung on the hook pulls hook and strip
// down a vertical guide (at most kTravel) once the timer is on. The timer
// beats on the wall clock, every kBeatMs of real time, and marks a dot at its
// stamping point whenever the strip has moved since the last dot, so a strip
// at rest (a paused world, no load) gets no new dots. The dots stay on the
// strip inside the timer; nothing is torn off or measured. Switching off, or
// a reset from its property popup (its Reset button, a changed density or
// mass; not its opening), clears the dots, shows the switch off and pulls
// the hook, with whatever hangs on it, back to the top.
//
// Timer coordinates: origin at the body's origin, y down, units. The ticking
// is one looping sound from switching on to switching off, the world paused
// or not. The record is the base's: a restored timer is off and blank.

#include <cstdint>
#include <memory>
#include <vector>

#include "interfaces/ISensor.h"
#include "mech/base/MechanicsBase.h"
#include "physics/media/QXSound.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace platform::runtime {
class SoundChannel;
}
namespace platform::phys {
class PivotJoint;
class LineJoint;
}  // namespace platform::phys

namespace mech {

class HockGouBottom;

class TickerTimer : public MechanicsBase, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::TickerTimer";
  static constexpr const char* kAtlas = "tickertimer";
  // The beat, ms of wall-clock time.
  static constexpr double kBeatMs = 20;
  // The hook's top of travel and how far down the guide lets it run.
  static constexpr platform::phys::Vec2 kHookTop{66, 36};
  static constexpr double kTravel = 564;
  // The stamping point's height; the strip hangs this far above the hook.
  static constexpr double kStampY = -4, kStripAboveHook = 306;
  // The strip coordinate of "no dot yet".
  static constexpr double kNoDot = -10000;

  static std::shared_ptr<TickerTimer> create();
  ~TickerTimer() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TickerTimer"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void update() override;
  void destory() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  // The switch, as a tap on it.
  void toggleSwitch();
  bool on() const { return on_; }
  // One beat of the clock: a dot when the strip moved since the last one.
  void tick();
  // Off: no beat, no dots, the hook held at the top of its travel.
  void turnOff();

  // The tape hook; its body is in the world, its picture in the timer's shell.
  std::shared_ptr<HockGouBottom> bottom;
  // Strip coordinates (y down from the strip's centre) of the dots, in order.
  const std::vector<double>& dots() const { return dotYs_; }
  // The hook's travel down its guide, units (0 at the top).
  double hookTravel() const;
  bool ticking() const;
  bool beating() const;
  const std::shared_ptr<platform::display::MovieClip>& switchBtn() const { return _switchBtn; }
  const std::shared_ptr<platform::display::Sprite>& strip() const { return _zhitiao; }

 protected:
  TickerTimer();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }
  bool isSensorItem() const override { return true; }

 private:
  void buildHook();
  // Moves the hook and every body hung from it back to the top, at rest.
  void liftHook();
  void startSound();
  void stopSound();
  platform::core::TimerQueue* timers() const;

  std::shared_ptr<platform::display::Image> bot_, zhen_, gan_;
  std::shared_ptr<platform::display::Sprite> _zhitiao, _pointsCon;
  std::shared_ptr<platform::display::MovieClip> _switchBtn;
  std::shared_ptr<platform::phys::PivotJoint> _zpj;
  std::shared_ptr<platform::phys::LineJoint> guide_;
  platform::core::TimerQueue::Id _timer = 0;
  double _localY = kNoDot;
  std::vector<double> dotYs_;
  bool on_ = false;
  std::shared_ptr<physics::QXSound> sound_;
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
  std::uint64_t switchListener_ = 0, resetListener_ = 0;
};

}  // namespace mech
