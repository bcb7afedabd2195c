#pragma once
// EquipmentToolNavigationSenior: the toolbox grid of the catalogue's "paid" items.

#include <memory>

#include "physics/view/equipment_tool/EquipmentToolNavigationAbstract.h"

namespace physics {

class EquipmentToolNavigationSenior : public EquipmentToolNavigationAbstract {
 public:
  static constexpr const char* kClassName =
      "cn.com.mirelo.physics.view.equipment_tool::EquipmentToolNavigationSenior";
  // A grid ww wide and hh high, empty until given its catalogue.
  static std::shared_ptr<EquipmentToolNavigationSenior> create(double ww, double hh) {
    auto grid = std::shared_ptr<EquipmentToolNavigationSenior>(new EquipmentToolNavigationSenior(ww, hh));
    grid->listen();
    return grid;
  }
  std::string groupName() const override { return "paid"; }
  std::string className() const override { return "EquipmentToolNavigationSenior"; }

 private:
  EquipmentToolNavigationSenior(double ww, double hh) : EquipmentToolNavigationAbstract(ww, hh) {}
};

}  // namespace physics
