#pragma once
// SpringTensionPopup: the property popup of the spring scale: its fixed
// orientation, the constant-speed pull rate (px per frame), the range
// (5, 10, 20 N), the track line and the shown unit (newtons, or grams while
// gravity is standard). Reset puts every one of them back to its default.

#include <memory>

#include "mech/base/MechanicPopupBase.h"

namespace mech {

class SpringTension;

class SpringTensionPopup : public MechanicPopupBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.popup::SpringTensionPopup";
  static std::shared_ptr<SpringTensionPopup> create() { return make<SpringTensionPopup>(); }
  std::string className() const override { return "SpringTensionPopup"; }

  // Keeps the shell, then shows the scale's values.
  void setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) override;

 protected:
  friend class MechanicPopupBase;
  SpringTensionPopup() = default;
  void init() override;
  void sliderChange(platform::display::Event& event) override;
  void resetClick(platform::display::Event* event) override;

 private:
  std::shared_ptr<SpringTension> scale() const;
  // Writes the scale's values into the row records and reloads the rows.
  void load();
};

}  // namespace mech
