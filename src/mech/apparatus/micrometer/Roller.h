#pragma once
// Roller: the micrometer's turning control (thimble or ratchet): a knurl
// strip behind a cover that scrolls as the finger slides over it. Each move
// sends "rolling" {upordown: the finger went down = open}; a finger held
// still 500 ms beyond the cover's top or bottom edge turns it 40 steps a
// second; the touch's end sends "rollend". Touches stop here: neither the
// bench nor the tools see them.

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/core/TimerQueue.h"

namespace mech {

class Roller : public physics::BaseSprite {
 public:
  static constexpr double kStartDelayMs = 500, kRepeatMs = 25;
  static constexpr double kTouchMargin = 45;
  static std::shared_ptr<Roller> create(const std::string& atlas, const std::string& skin,
                                        const std::string& cover);
  ~Roller() override;
  std::string className() const override { return "Roller"; }

  // Scrolls the knurl strip one step (2 px) down (true) or up.
  void updata(bool upordown);
  double knurlY() const;
  double coverHeight() const { return _coverHeight; }
  // Ends the pending start and the repeat.
  void stopTimers();
  // The gesture, as the touch area's handler calls it (global y, y in this roller).
  void began(double globalY);
  void moved(double globalY, double localY);
  void ended();

 protected:
  Roller() = default;

 private:
  void build(const std::string& atlas, const std::string& skin, const std::string& cover);
  void roll(bool open);
  platform::core::TimerQueue* timers() const;

  std::shared_ptr<platform::display::Sprite> _strip;
  std::shared_ptr<platform::display::DisplayObject> _knurl1, _knurl2;
  double _coverWidth = 0, _coverHeight = 0, _stripStep = 0;
  bool _down = false;
  double _lastY = 0;
  platform::core::TimerQueue::Id _start = 0, _repeat = 0;
};

}  // namespace mech
