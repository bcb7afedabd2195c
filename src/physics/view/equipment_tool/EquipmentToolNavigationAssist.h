#pragma once
// EquipmentToolNavigationAssist: the toolbox grid of the catalogue's "assist" items.

#include <memory>

#include "physics/view/equipment_tool/EquipmentToolNavigationAbstract.h"

namespace physics {

class EquipmentToolNavigationAssist : public EquipmentToolNavigationAbstract {
 public:
  static constexpr const char* kClassName =
      "cn.com.mirelo.physics.view.equipment_tool::EquipmentToolNavigationAssist";
  // A grid ww wide and hh high, empty until given its catalogue.
  static std::shared_ptr<EquipmentToolNavigationAssist> create(double ww, double hh) {
    auto grid = std::shared_ptr<EquipmentToolNavigationAssist>(new EquipmentToolNavigationAssist(ww, hh));
    grid->listen();
    return grid;
  }
  std::string groupName() const override { return "assist"; }
  std::string className() const override { return "EquipmentToolNavigationAssist"; }

 private:
  EquipmentToolNavigationAssist(double ww, double hh) : EquipmentToolNavigationAbstract(ww, hh) {}
};

}  // namespace physics
