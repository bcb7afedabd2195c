#pragma once
// RulerPopup: the ruler's property popup: its kind (straight ruler or one of
// the two set squares) and whether bodies pass through it. Reset gives the
// straight ruler, pass-through on.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class Ruler;

class RulerPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::RulerPopup";
  static std::shared_ptr<RulerPopup> create() { return make<RulerPopup>(); }
  std::string className() const override { return "RulerPopup"; }
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  RulerPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<Ruler> ruler() const;
  void load();
};

}  // namespace mech
