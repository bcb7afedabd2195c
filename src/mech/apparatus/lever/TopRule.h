#pragma once
// TopRule: the lever's beam, a steel bar of its picture's size (680 × 71 px)
// pinned at its middle to the stand; the lever's hooks hang under it and its
// balancing nuts are welded to its ends.
//
// Beam coordinates: origin at the bar's centre, y down, px.

#include <memory>

#include "mech/body/Box.h"

namespace mech {

class TopRule : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.leverRule::TopRule";
  static constexpr double kWidth = 680, kHeight = 71;
  static std::shared_ptr<TopRule> create(std::shared_ptr<platform::display::DisplayObject> skin);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TopRule"; }

 protected:
  explicit TopRule(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
