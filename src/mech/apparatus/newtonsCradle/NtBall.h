#pragma once
// NtBall: one steel ball of Newton's cradle (radius 30 units, density 7.8,
// fully elastic, frictionless). It is a bullet so that a fast ball cannot
// pass a neighbour within one step. Its owner hangs it on a string and
// draws its two strings (back and front); a contact with another cradle
// ball sounds "newtonballsound" once, louder for a harder knock. The owner
// rebuilds the balls, so a ball gives no scene record.

#include <memory>
#include <string>

#include "mech/body/Circle.h"
#include "mech/apparatus/newtonsCradle/NtLine.h"
#include "platform/display/Image.h"
#include "platform/display/Point.h"

namespace platform::phys {
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class NtBall : public Circle {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::NtBall";
  static constexpr double kRadius = 30;
  // Ball spacing: a diameter and a gap of 1 unit.
  static constexpr double thisW = 2 * kRadius + 1;
  // Impulse (g·units/s) times speed (units/s) to a volume.
  static constexpr double kVolumeScale = 0.000001 / 50;

  static std::shared_ptr<NtBall> create(const std::shared_ptr<platform::display::Image>& skin);
  ~NtBall() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "NtBall"; }

  // The circle's build, then: bullet, the cradle type and the two impact listeners.
  void init() override;
  // Puts the picture back on the ball's centre.
  void reset();
  // Adds a callback type to the body (the owner tells neighbours apart by it).
  void addTType(const platform::phys::CbTypePtr& type) { addCbType(type); }
  // Removes the two contact listeners, then the base's release; a second call does nothing.
  void destory() override;

  // The volume of a knock: |impulse| × |relative speed| scaled, clamped to [0, 1].
  static double impactVolume(double impulse, double speed);

  // Strings and suspension (set by the owner): the back and the front
  // string, the suspension point (global units) and the strings' upper ends
  // (in the frame's units).
  std::shared_ptr<NtLine> line, qline;
  platform::display::Point angTop, topLine, qtopLine;
  bool hitSound = false;

  // The contact listeners (null before init and after destory).
  const std::shared_ptr<platform::phys::InteractionListener>& beginListener() const { return beginListener_; }
  const std::shared_ptr<platform::phys::InteractionListener>& endListener() const { return endListener_; }
  // The last knock's volume and how many knocks sounded.
  double lastImpactVolume() const { return lastImpactVolume_; }
  int impactSounds() const { return impactSounds_; }

 protected:
  explicit NtBall(const std::shared_ptr<platform::display::Image>& skin);

 private:
  void onBegin(platform::phys::Body& a, platform::phys::Body& b);
  void onEnd(platform::phys::Body& a, platform::phys::Body& b);
  static NtBall* ballOf(platform::phys::Body& body);

  std::shared_ptr<platform::display::Image> skin_;
  std::shared_ptr<platform::phys::InteractionListener> beginListener_, endListener_;
  bool destroyed_ = false;
  double lastImpactVolume_ = 0;
  int impactSounds_ = 0;
};

}  // namespace mech
