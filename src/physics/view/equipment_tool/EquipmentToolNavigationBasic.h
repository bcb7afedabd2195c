#pragma once
// EquipmentToolNavigationBasic: the toolbox grid of the catalogue's "free" items.

#include <memory>

#include "physics/view/equipment_tool/EquipmentToolNavigationAbstract.h"

namespace physics {

class EquipmentToolNavigationBasic : public EquipmentToolNavigationAbstract {
 public:
  static constexpr const char* kClassName =
      "cn.com.mirelo.physics.view.equipment_tool::EquipmentToolNavigationBasic";
  // A grid ww wide and hh high, empty until given its catalogue.
  static std::shared_ptr<EquipmentToolNavigationBasic> create(double ww, double hh) {
    auto grid = std::shared_ptr<EquipmentToolNavigationBasic>(new EquipmentToolNavigationBasic(ww, hh));
    grid->listen();
    return grid;
  }
  std::string groupName() const override { return "free"; }
  std::string className() const override { return "EquipmentToolNavigationBasic"; }

 private:
  EquipmentToolNavigationBasic(double ww, double hh) : EquipmentToolNavigationAbstract(ww, hh) {}
};

}  // namespace physics
