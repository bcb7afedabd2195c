#pragma once
// MotionWater: the water column of the composition tube: a fluid box
// (density 1 g/cm³, viscosity 2) welded inside the tube; its picture is
// invisible, the tube's picture shows the water. Grabbing it drags the tube.
// The liquid popup offers densities from 0.7 to 13.6 g/cm³.

#include <memory>

#include "mech/base/FluidBase.h"
#include "platform/display/Image.h"

namespace mech {

class MotionWater : public FluidBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.motionComposition::MotionWater";
  static constexpr double kMinDensity = 0.7, kMaxDensity = 13.6;

  // The picture gives the size: 0.8 of its width, its height + 60.
  static std::shared_ptr<MotionWater> create(const std::shared_ptr<platform::display::Image>& picture);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MotionWater"; }

  // The tube's liquid popup, also when the water itself is tapped.
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::FluidMechanicPopup";

  void setDragBody(const std::shared_ptr<platform::phys::Body>& b) { dragBody_ = b; }
  std::shared_ptr<platform::phys::Body> dragTarget() const override;

 protected:
  explicit MotionWater(const std::shared_ptr<platform::display::Image>& picture);

 private:
  std::weak_ptr<platform::phys::Body> dragBody_;
};

}  // namespace mech
