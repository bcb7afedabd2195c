#pragma once
// Com_TimerNew: the stopwatch. It reads the experiment clock, so it stands
// still while the simulation is paused. The top button starts, pauses and
// resumes it, the side button resets it; a second hand turns once in 30 s,
// a minute hand once in 15 min, and the text shows seconds with three
// decimals. It ticks while it runs and the simulation plays. No body: the
// bench places and drags its shell.
//
// Stopwatch coordinates (px): origin at the dial's centre line, y down.

#include <memory>

#include "experimentalApparatus/EABase.h"
#include "mech/apparatus/stopwatch/StopwatchClock.h"

namespace platform::display {
class DisplayObject;
class Sprite;
class TextField;
}  // namespace platform::display
namespace platform::runtime {
class SoundChannel;
}

namespace physics {
class QXSound;
}

namespace mech {

class Com_TimerNew : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Com_TimerNew";
  static constexpr const char* kAtlas = "Com_TimerNew";
  static std::shared_ptr<Com_TimerNew> create();
  ~Com_TimerNew() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Com_TimerNew"; }

  // The top button: start, then pause or resume. The side button: reset.
  void playGo();
  void playStop();
  // One display frame while it is on: the reading and the ticking follow the clock.
  void frame();

  bool is_animation_playing() const { return clock_.running(); }
  const StopwatchClock& clock() const { return clock_; }
  std::string text() const;
  double secondRotation() const;
  double minuteRotation() const;
  bool ticking() const;
  bool frameHandlerOn() const { return frameListener_ != 0; }

  std::optional<Point> footholdGlobalPoint() const override;
  std::optional<Point> dragDropPoint() const override { return Point{0, 0}; }
  std::optional<Rectangle> dragrect() const override { return Rectangle{0, 0, 50, 50}; }
  std::optional<Rectangle> dragBound() const override;

  // The base record plus, once started, elapsedMs (the time shown) and
  // running; a running one goes on from the clock's reading at restore.
  Value getData() override;
  void setData(const Value& record) override;

 protected:
  Com_TimerNew();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void show(double ms);
  void switchFrameHandler(bool on);
  void startTicking();
  void stopTicking();

  StopwatchClock clock_;
  std::shared_ptr<platform::display::Sprite> secondGroup_, minuteGroup_;
  std::shared_ptr<platform::display::TextField> text_;
  std::shared_ptr<platform::display::DisplayObject> topPic_, rightPic_, topArea_, rightArea_;
  std::shared_ptr<physics::QXSound> sound_;
  std::shared_ptr<platform::runtime::SoundChannel> channel_;
  platform::display::EventDispatcher::ListenerId frameListener_ = 0, topListener_ = 0, rightListener_ = 0;
  bool built_ = false;
};

}  // namespace mech
