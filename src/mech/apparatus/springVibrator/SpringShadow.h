#pragma once
// SpringShadow: the spring vibrator's strobe trail: pictures of the ball
// ("dball") at its height on each drawing, the newest a quarter picture
// right of the mount's centre line and each older one a quarter further
// right; at most 40, the oldest fading once there are 20 or more.
// Apparatus units (the trail stands at the apparatus origin).

#include <deque>
#include <memory>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace mech {

class PhaseBall;

class SpringShadow : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.springVibrator::SpringShadow";
  static constexpr int kMaxPictures = 40;

  // picture: the trail picture's texture (may be null: clear boxes of the ball's size).
  static std::shared_ptr<SpringShadow> create(const std::shared_ptr<platform::display::Texture>& picture);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringShadow"; }

  // Adds one picture at the ball's top.
  void draw(const PhaseBall& ball);
  // Empties the trail.
  void clear();

  const std::deque<std::shared_ptr<platform::display::Image>>& pictures() const { return pictures_; }

 protected:
  explicit SpringShadow(const std::shared_ptr<platform::display::Texture>& picture);

 private:
  std::shared_ptr<platform::display::Texture> texture_;
  std::deque<std::shared_ptr<platform::display::Image>> pictures_;
};

}  // namespace mech
