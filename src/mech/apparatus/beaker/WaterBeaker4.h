#pragma once
// WaterBeaker4: a beaker of water whose density the popup keeps between 0.8 and 13.6.

#include <memory>

#include "mech/apparatus/beaker/WaterBeaker.h"

namespace mech {

class WaterBeaker4 : public WaterBeaker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WaterBeaker4";
  static std::shared_ptr<WaterBeaker4> create() { return std::shared_ptr<WaterBeaker4>(new WaterBeaker4()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WaterBeaker4"; }

 protected:
  WaterBeaker4() : WaterBeaker(0x000000, 0.15, 1, 0.8, 13.6) {}
};

}  // namespace mech
