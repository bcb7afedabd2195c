#pragma once
// AngleLabel: how far a pendulum string stands from the vertical: a white
// arc near the pivot between the plumb line and the string, and the angle in
// whole degrees ("12°") just beyond the arc. Empty until the first update.

#include <memory>
#include <string>

#include "physics/base/BaseSprite.h"
#include "platform/display/Canvas.h"
#include "platform/display/Point.h"
#include "platform/display/TextField.h"

namespace mech {

class AngleLabel : public physics::BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::AngleLabel";
  static std::shared_ptr<AngleLabel> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AngleLabel"; }

  // p1 the rest point (straight below the pivot), p2 the pivot, p3 the
  // string's tie point, all global; r the arc's radius (units).
  void update(const platform::display::Point& p1, const platform::display::Point& p2,
              const platform::display::Point& p3, double r = 20);
  // Erases the arc and empties the text.
  void clear();

  // The signed deflection (radians, in (-π, π], positive with the tie right of the pivot).
  static double deflection(const platform::display::Point& pivot, const platform::display::Point& tie);
  const std::shared_ptr<platform::display::Canvas>& arc() const { return arc_; }
  const std::shared_ptr<platform::display::TextField>& label() const { return label_; }

 protected:
  AngleLabel();

 private:
  std::shared_ptr<platform::display::Canvas> arc_;
  std::shared_ptr<platform::display::TextField> label_;
};

}  // namespace mech
