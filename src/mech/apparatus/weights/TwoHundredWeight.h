#pragma once
// TwoHundredWeight: the 200 g slotted weight, 130 × 197 px, its tweezers picture's
// corner at (-11, -147) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class TwoHundredWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::TwoHundredWeight";
  static constexpr Kind kKind{"TwoHundredWeight", 200, 130, 197, {-11, -147}};
  static std::shared_ptr<TwoHundredWeight> create() { return std::shared_ptr<TwoHundredWeight>(new TwoHundredWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TwoHundredWeight"; }

 protected:
  TwoHundredWeight() : WeightBase(kKind) {}
};

}  // namespace mech
