#pragma once
// Secondaryball: the middle ball of the catalogue, a steel ball 60 px across.

#include <memory>

#include "mech/body/CatalogueBall.h"

namespace mech {

class Secondaryball : public CatalogueBall {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Secondaryball";
  static std::shared_ptr<Secondaryball> create() {
    return std::shared_ptr<Secondaryball>(new Secondaryball());
  }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Secondaryball"; }

 protected:
  Secondaryball() : CatalogueBall("Secondaryball", "secondaryball", 60) {}
};

}  // namespace mech
