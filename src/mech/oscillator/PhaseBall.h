#pragma once
// PhaseBall: the steel ball of the pendulums and the spring vibrator (radius
// 26 units, steel-like density 7.8, fully elastic, frictionless). The user
// pulls it with the drag tool; it tells its owner when a pull begins and
// whether the release was a real pull (10 units or more from where the pull
// began: "ballStart") or a tap ("ballClick"). Balls collide with each other
// and with ordinary bodies but pass through the walls and the floor; each
// impact with another ball sounds "newtonballsound". The owner rebuilds the
// ball, so it gives no scene record.

#include <memory>

#include "mech/body/Circle.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Touch.h"

namespace platform::phys {
class InteractionGroup;
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class PhaseBall : public Circle {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PhaseBall";
  static constexpr double kRadius = 26;
  // A release nearer than this (units) to the pull's start is a tap.
  static constexpr double kStartDistance = 10;
  // The back sensor of the spring vibrator: corners in ball units.
  static constexpr double kSensorLeft = -30, kSensorTop = -60, kSensorRight = 30, kSensorBottom = 0;

  // skin: the picture, centred on the ball (may be null); isAddBackSensor:
  // init() adds the 60 × 60 sensor standing above the centre.
  static std::shared_ptr<PhaseBall> create(const std::shared_ptr<platform::display::Image>& skin,
                                           bool isAddBackSensor = false);
  ~PhaseBall() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PhaseBall"; }

  // The circle's build, then: bullet, the balls' group, the callback type,
  // the back sensor when asked, the drag listeners and the impact listener.
  void init() override;
  // Draggable again; owners call it when they stop a run.
  void reset() { setAllowDrag(true); }
  // Global position of the ball point (0, -26) in the ball's own turn: where the string is tied.
  platform::display::Point weldP() const;
  // Removes the impact listener, then the base's release; a second call does nothing.
  void destory() override;

  bool isAddBackSensor() const { return isAddBackSensor_; }
  // The interaction group every ball shares (nested in the wall group).
  static const std::shared_ptr<platform::phys::InteractionGroup>& phaseGroup();

  // The last impact sound's volume (0..1) and how many were played.
  double lastImpactVolume() const { return lastImpactVolume_; }
  int impactSounds() const { return impactSounds_; }

 protected:
  PhaseBall(const std::shared_ptr<platform::display::Image>& skin, bool isAddBackSensor);

 private:
  void onDragBegin(platform::display::Event& event);
  void onDragEnd();
  void onImpact();

  bool isAddBackSensor_ = false;
  bool destroyed_ = false;
  std::shared_ptr<platform::display::Touch> touch_;
  platform::display::Point startPoint_;
  std::shared_ptr<platform::phys::InteractionListener> impactListener_;
  double lastImpactVolume_ = 0;
  int impactSounds_ = 0;
};

}  // namespace mech
