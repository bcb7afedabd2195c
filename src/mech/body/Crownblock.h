#pragma once
// Crownblock: a pulley block, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class Crownblock : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Crownblock";
  static std::shared_ptr<Crownblock> create() { return std::shared_ptr<Crownblock>(new Crownblock()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Crownblock"; }

 protected:
  Crownblock() : CataloguePicture("crownblock", "crownblock") {}
};

}  // namespace mech
