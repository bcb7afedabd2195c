#pragma once
// PullCompPopup: the pulley block's popup: upper wheels, lower wheels (0–3
// each), where the rope's fixed end is tied, the lower block's own weight
// (0–100 g) and the distance track. A wheel count that would leave the
// two counts more than one apart, or both 0, moves the other count first,
// and the corrected count shows at once; Reset gives 1, 1, upper block, 0 g,
// track off.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class PullComp;

class PullCompPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::PullCompPopup";
  static std::shared_ptr<PullCompPopup> create() { return make<PullCompPopup>(); }
  std::string className() const override { return "PullCompPopup"; }

  // Keeps the shell, then shows the block's values.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  PullCompPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<PullComp> block() const;
  void load();
  void groupListHandle(platform::display::Event& event);
};

}  // namespace mech
