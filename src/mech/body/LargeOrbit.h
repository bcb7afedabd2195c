#pragma once
// LargeOrbit: a large orbit, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class LargeOrbit : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::LargeOrbit";
  static std::shared_ptr<LargeOrbit> create() { return std::shared_ptr<LargeOrbit>(new LargeOrbit()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LargeOrbit"; }

 protected:
  LargeOrbit() : CataloguePicture("largeorbit", "largeorbit") {}
};

}  // namespace mech
