#pragma once
// Crownblockboard1: a board carrying pulley blocks, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class Crownblockboard1 : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Crownblockboard1";
  static std::shared_ptr<Crownblockboard1> create() {
    return std::shared_ptr<Crownblockboard1>(new Crownblockboard1());
  }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Crownblockboard1"; }

 protected:
  Crownblockboard1() : CataloguePicture("crownblockboard1", "crownblockboard") {}
};

}  // namespace mech
