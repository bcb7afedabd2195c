#pragma once
// OverflowCup: a beaker filled exactly to its spout (85 mL): whatever a
// dipped body displaces flows out of the spout at once, into the catch pail
// hung on the spout hook, else it is lost. Any touch on the cup lets the
// pail go. Its liquid keeps the density it was built or saved with (the
// popup offers Delete only). Saved as a beaker (base record plus `dens`).

#include <memory>

#include "mech/apparatus/beaker/WaterBeaker.h"

namespace mech {

class OverflowCupHock;
class LittlePail;
class HockTouchRelease;

class OverflowCup : public WaterBeaker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::OverflowCup";
  // 85 mL over the cup's 280 px: the liquid as poured and the spout's height.
  static constexpr double kFullHeight = 85.0 * 1000 / 280;
  // The spout hook's place on the cup (px, cup frame).
  static constexpr double kSpoutX = 150, kSpoutY = 98;

  static std::shared_ptr<OverflowCup> create() { return std::shared_ptr<OverflowCup>(new OverflowCup()); }
  ~OverflowCup() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "OverflowCup"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void destory() override;

  const std::shared_ptr<OverflowCupHock>& spoutHook() const { return hook_; }
  // The pail the spout hook holds, or null.
  std::shared_ptr<LittlePail> pail() const { return pail_.lock(); }

 protected:
  OverflowCup();

 private:
  void waterFlowing(platform::display::Event& e);

  std::shared_ptr<platform::display::DisplayObject> cup_;
  std::shared_ptr<OverflowCupHock> hook_;
  std::shared_ptr<platform::phys::WeldJoint> hookWeld_;
  std::weak_ptr<LittlePail> pail_;
  std::unique_ptr<HockTouchRelease> release_;
};

}  // namespace mech
