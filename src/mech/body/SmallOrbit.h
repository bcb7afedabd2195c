#pragma once
// SmallOrbit: a small orbit, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class SmallOrbit : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::SmallOrbit";
  static std::shared_ptr<SmallOrbit> create() { return std::shared_ptr<SmallOrbit>(new SmallOrbit()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SmallOrbit"; }

 protected:
  SmallOrbit() : CataloguePicture("smallorbit", "smallorbit") {}
};

}  // namespace mech
