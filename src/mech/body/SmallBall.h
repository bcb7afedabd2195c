#pragma once
// SmallBall: the small ball (the torsion balance hangs two) of the catalogue, a steel ball 40 px across.

#include <memory>

#include "mech/body/CatalogueBall.h"

namespace mech {

class SmallBall : public CatalogueBall {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::SmallBall";
  static std::shared_ptr<SmallBall> create() { return std::shared_ptr<SmallBall>(new SmallBall()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SmallBall"; }

 protected:
  SmallBall() : CatalogueBall("SmallBall", "smallball", 40) {}
};

}  // namespace mech
