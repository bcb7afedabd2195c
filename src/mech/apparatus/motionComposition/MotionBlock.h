#pragma once
// MotionBlock: the wax block that rises in the composition tube's water:
// a box the size of its picture, density 0.7 g/cm³, frictionless and
// unturning, kept on the tube's axis by a line joint.

#include <memory>

#include "mech/body/Box.h"
#include "platform/display/Image.h"
#include "platform/phys/InteractionGroup.h"

namespace mech {

class MotionBlock : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.motionComposition::MotionBlock";
  static constexpr double kDensity = 0.7;

  static std::shared_ptr<MotionBlock> create(const std::shared_ptr<platform::display::Image>& picture);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MotionBlock"; }

  void init() override;
  // Puts the block's body into the interaction group.
  void setGroup(const std::shared_ptr<platform::phys::InteractionGroup>& group);

 protected:
  explicit MotionBlock(const std::shared_ptr<platform::display::Image>& picture);
};

}  // namespace mech
