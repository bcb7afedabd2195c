#pragma once
// TenLublockPopup: the mass-choice popup of the hooked pieces of a chosen
// mass (the aluminium block and the hooked weight): one list of 10, 20, 50
// and 100 g. A pick sets the piece's mass at once; Reset picks 50 g.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class MassChoice;

class TenLublockPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::TenLublockPopup";
  static std::shared_ptr<TenLublockPopup> create() { return make<TenLublockPopup>(); }
  std::string className() const override { return "TenLublockPopup"; }

  // Keeps the shell, then shows the piece's choice.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  TenLublockPopup() = default;
  void init() override;
  void resetClick(platform::display::Event* event) override;

 private:
  MassChoice* piece() const;
  void groupListHandle(platform::display::Event& event);
};

}  // namespace mech
