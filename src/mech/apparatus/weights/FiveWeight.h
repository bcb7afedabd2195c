#pragma once
// FiveWeight: the 5 g slotted weight, 21 × 29 px, its tweezers picture's
// corner at (-9, -113) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class FiveWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::FiveWeight";
  static constexpr Kind kKind{"FiveWeight", 5, 21, 29, {-9, -113}};
  static std::shared_ptr<FiveWeight> create() { return std::shared_ptr<FiveWeight>(new FiveWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FiveWeight"; }

 protected:
  FiveWeight() : WeightBase(kKind) {}
};

}  // namespace mech
