#pragma once
// WaterBeaker3: a beaker of a light yellow oil (0.8 g/cm³), its density between 0.7 and 13.6.

#include <memory>

#include "mech/apparatus/beaker/WaterBeaker.h"

namespace mech {

class WaterBeaker3 : public WaterBeaker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WaterBeaker3";
  static std::shared_ptr<WaterBeaker3> create() { return std::shared_ptr<WaterBeaker3>(new WaterBeaker3()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WaterBeaker3"; }

 protected:
  WaterBeaker3() : WaterBeaker(0xFFFF00, 0.15, 0.8, 0.7, 13.6) {}
};

}  // namespace mech
