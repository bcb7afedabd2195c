#pragma once
// Furredceiling: the ceiling mount with its hook on a string, so that what
// hangs from it swings: the hook (CeilHook) hangs on a rigid rod from the
// bar's centre, drawn as a string 6 px wide; each frame the hook is turned
// along the string. The rotate tool leaves the bar alone.

#include <cstdint>
#include <memory>

#include "mech/apparatus/ceiling/CeilHook.h"
#include "mech/apparatus/ceiling/CeilingBar.h"
#include "platform/display/Canvas.h"

namespace mech {

class Furredceiling : public CeilingBar {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Furredceiling";
  static constexpr std::uint32_t kStringColour = 0xCC6633;
  static constexpr double kStringWidth = 6;
  // The rod holds the hook this far above its centre (px, hook frame).
  static constexpr double kRodAbove = 14;

  static std::shared_ptr<Furredceiling> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Furredceiling"; }

  // The string redrawn, the hook turned along it; also while paused.
  void update() override;

  // The rod's length (px).
  double stringLength() const { return length_; }
  const std::shared_ptr<platform::display::Canvas>& stringLine() const { return string_; }

 protected:
  Furredceiling();
  std::shared_ptr<PictureHook> makeHook(std::shared_ptr<platform::display::DisplayObject> picture) override;
  platform::phys::Vec2 hookAt() const override { return {1.5, 131.95}; }
  std::shared_ptr<platform::phys::Constraint> joinHook() override;

 private:
  std::shared_ptr<platform::display::Canvas> string_;
  double length_ = 0;
};

}  // namespace mech
