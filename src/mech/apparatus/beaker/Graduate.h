#pragma once
// Graduate: the measuring cylinder: a narrow container 125 px wide and 484
// high holding 30 mL of water, its scale 0 to 55 mL with a tick for every mL;
// its own picture stands in for the beaker's.

#include <memory>

#include "mech/apparatus/beaker/WaterBeaker.h"

namespace mech {

class Graduate : public WaterBeaker {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Graduate";
  static std::shared_ptr<Graduate> create() { return std::shared_ptr<Graduate>(new Graduate()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Graduate"; }

 protected:
  Graduate();
};

}  // namespace mech
