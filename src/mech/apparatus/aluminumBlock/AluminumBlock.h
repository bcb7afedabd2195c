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

namespace platform::phys {
class Constraint;
}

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

  // The base record plus `gouData`, the hook's own record: a block that hung
  // on something comes back hanging at once, also while the world is paused.
  Value getData() override;
  // The hook's identifier is bound before anything is restored.
  void setDataBeforeAddToStage(const Value& record) override;
  // The hook's record first (it may join its partner at once), then the block.
  void setData(const Value& record) override;

  // Aluminium's density (g/cm³) and the widest block (px): narrower than the
  // measuring cylinder's bore, with room to sink.
  static constexpr double kDensity = 2.7;
  static constexpr double kMaxWidth = 110;
  // The body (px) of a block of `grams`, hook included: m / 2.7 mL at
  // 1000 px² a mL, shaped like `like` (width over height) but no wider
  // than kMaxWidth.
  static platform::phys::Vec2 sizeFor(double grams, platform::phys::Vec2 like);
  // The block's volume (mL) as the liquids measure it: its body's area / 1000.
  double volume() const;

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
    // The mass (g, hook included) that the block's body makes up; 0: the
    // body keeps the mass its area and density give.
    double grams = 0;
  };
  explicit AluminumBlock(const Look& look);
  // Resizes the block's body and picture to w × h (px) about its centre and
  // moves the hook, weld and all, to stand on its top as before.
  void resize(platform::phys::Vec2 size);
  // The hook's height above the block's top edge (px) and its x.
  double hookRise() const { return _hookRise; }

 private:
  HookLiftWatch liftWatch_;
  std::shared_ptr<platform::phys::Constraint> _hookWeld;
  double _grams = 0;
  double _hookRise = 0, _hookX = 0;
  platform::phys::Vec2 _pictureSize;
  bool _pictureScaled = false;
};

}  // namespace mech
