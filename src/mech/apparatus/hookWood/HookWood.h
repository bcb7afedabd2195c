#pragma once
// HookWood: the hooked wooden block of the sliding-friction experiments. It
// lies on a long board and a spring scale pulls it by the hook on its side
// or on its top; the scale lines itself up with a block whose hook it holds.
// The block is wood with a dynamic friction of 0.1 (static 0.11) and weighs
// 20 g; the popup chooses where the hook sits and the mass of block and hook
// together (10 to 200 g, shared by area). The hook is welded to the block
// and keeps its identifier (`gouID`), so a partner that held it comes back
// holding it. The record keeps `isTop` and, so that a chosen mass survives
// save and undo, `masses` [block g, hook g] (absent in older files: 20 g and
// the hook's own).
//
// Block coordinates: origin at the block's centre, y down, px.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "mech/base/HockBase.h"
#include "mech/base/IHookWood.h"
#include "mech/body/Box.h"
#include "mech/hook/HookLiftWatch.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class WoodGou;

class HookWood : public Box, public IHookWood {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.wood::HookWood";
  static constexpr const char* kAtlas = "HookWood";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::HookWoodPopup";
  // The block picture's size (px) and the block's own mass (g).
  static constexpr double kWidth = 150, kHeight = 70, kMass = 20;
  static constexpr double kDynamicFriction = 0.1, kStaticFriction = 0.11;
  // The range of the popup's mass, block and hook together (g).
  static constexpr double kMinMass = 10, kMaxMass = 200;
  static std::shared_ptr<HookWood> create();
  ~HookWood() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HookWood"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  std::shared_ptr<WoodGou> gou;
  // The block picture and the hook picture (drawn behind it).
  std::shared_ptr<platform::display::DisplayObject> wood, gouImg;

  // The hook on top (true) or on the right side (false, new blocks).
  bool isTop() const { return isTop_; }
  void setIsTop(bool on);
  // IHookWood.
  bool ishorizon() const override;
  std::shared_ptr<platform::phys::Body> hookBody() const override;
  // The block's body, then the hook's.
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  void init() override;
  void destory() override;
  Value getData() override;
  // The hook's identifier is bound before anything is restored.
  void setDataBeforeAddToStage(const Value& record) override;
  void setData(const Value& record) override;

 protected:
  HookWood();

 private:
  void placeHook();

  bool isTop_ = false;
  bool placed_ = false;
  std::shared_ptr<platform::phys::WeldJoint> weld_;
  std::optional<std::array<double, 2>> savedMasses_;
  std::shared_ptr<platform::display::DisplayObject> sideMark_, topMark_;
  HookLiftWatch liftWatch_;
};

}  // namespace mech
