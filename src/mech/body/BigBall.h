#pragma once
// BigBall: the big ball of the catalogue, a steel ball 80 px across.

#include <memory>

#include "mech/body/CatalogueBall.h"

namespace mech {

class BigBall : public CatalogueBall {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::BigBall";
  static std::shared_ptr<BigBall> create() { return std::shared_ptr<BigBall>(new BigBall()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BigBall"; }

 protected:
  BigBall() : CatalogueBall("BigBall", "bigball", 80) {}
};

}  // namespace mech
