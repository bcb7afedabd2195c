#pragma once
// OneHundredWeight: the 100 g slotted weight, 92 × 138 px, its tweezers picture's
// corner at (-11, -134) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class OneHundredWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::OneHundredWeight";
  static constexpr Kind kKind{"OneHundredWeight", 100, 92, 138, {-11, -134}};
  static std::shared_ptr<OneHundredWeight> create() { return std::shared_ptr<OneHundredWeight>(new OneHundredWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "OneHundredWeight"; }

 protected:
  OneHundredWeight() : WeightBase(kKind) {}
};

}  // namespace mech
