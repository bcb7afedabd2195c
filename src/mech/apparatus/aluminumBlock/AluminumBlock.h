#pragma once
// AluminumBlock: an aluminium block with a steel hook on top, to hang from
// spring scales, pulleys and levers or to dip into liquids. The block body
// cannot turn; the hook is welded at its lower end to the block's top, and
// lifting the block straight up during a drag unhooks it. The block's
// material is aluminium (density 2.7 g/cm³), so a block's mass follows from
// its area (area × 2.7 × 0.001 g); the hook adds its own steel mass.
// Subclasses give the size, the pictures and the layout.
//
// Block coordinates: origin at the block's centre, y down, px.

#include <memory>
#include <string>
#include <vector>

#include "mech/body/Box.h"
#include "mech/hook/HookLiftWatch.h"
#include "platform/phys/Vec2.h"

namespace mech {

class AluminumHook;

class AluminumBlock : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.aluminum::AluminumBlock";
  static constexpr const char* kCompoundPopup = "cn.com.mirelo.mech.view.popup::CompoundMechanicPopup";
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AluminumBlock"; }

  // The block's picture and its hook.
  std::shared_ptr<platform::display::DisplayObject> block;
  std::shared_ptr<AluminumHook> gou;

  // The block's body, then the hook's: the property popup edits both.
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  std::string getPropertySetClassName() const override { return kCompoundPopup; }

  void init() override;
  void destory() override;

 protected:
  // What a block class sets: its body, its atlas, the pictures' sizes (px;
  // a missing picture stands in as a clear box of that size) and where the
  // hook and the picture stand, with their pivots in their own units.
  struct Look {
    double width = 50, height = 50;
    const char* atlas = "";
    platform::phys::Vec2 pictureSize{50, 50};
    bool scaled = false;  // the picture is scaled to the body's size
    platform::phys::Vec2 pictureAt, picturePivot;
    platform::phys::Vec2 hookSize, hookAt, hookPivot;
  };
  explicit AluminumBlock(const Look& look);

 private:
  HookLiftWatch liftWatch_;
};

}  // namespace mech
