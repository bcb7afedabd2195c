#pragma once
// WaterBeaker2: a beaker of salt water (1.1 g/cm³), its density between 1 and 1.33.

#include <memory>

#include "mech/apparatus/beaker/WaterBeaker.h"

namespace mech {

class WaterBeaker2 : public WaterBeaker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WaterBeaker2";
  static std::shared_ptr<WaterBeaker2> create() { return std::shared_ptr<WaterBeaker2>(new WaterBeaker2()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WaterBeaker2"; }

 protected:
  WaterBeaker2() : WaterBeaker(0x000000, 0.15, 1.1, 1, 1.33) {}
};

}  // namespace mech
