#pragma once
// Wood: a piece of wood, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class Wood : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Wood";
  static std::shared_ptr<Wood> create() { return std::shared_ptr<Wood>(new Wood()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Wood"; }

 protected:
  Wood() : CataloguePicture("wood", "wood") {}
};

}  // namespace mech
