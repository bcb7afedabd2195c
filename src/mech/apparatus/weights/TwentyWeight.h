#pragma once
// TwentyWeight: the 20 g slotted weight, 42 × 61 px, its tweezers picture's
// corner at (-9, -124) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class TwentyWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::TwentyWeight";
  static constexpr Kind kKind{"TwentyWeight", 20, 42, 61, {-9, -124}};
  static std::shared_ptr<TwentyWeight> create() { return std::shared_ptr<TwentyWeight>(new TwentyWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TwentyWeight"; }

 protected:
  TwentyWeight() : WeightBase(kKind) {}
};

}  // namespace mech
