#pragma once
// Fallblock: a falling block, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class Fallblock : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Fallblock";
  static std::shared_ptr<Fallblock> create() { return std::shared_ptr<Fallblock>(new Fallblock()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Fallblock"; }

 protected:
  Fallblock() : CataloguePicture("fallblock", "fallblock") {}
};

}  // namespace mech
