#pragma once
// FiftyWeight: the 50 g slotted weight, 66 × 97 px, its tweezers picture's
// corner at (-13, -129) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class FiftyWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::FiftyWeight";
  static constexpr Kind kKind{"FiftyWeight", 50, 66, 97, {-13, -129}};
  static std::shared_ptr<FiftyWeight> create() { return std::shared_ptr<FiftyWeight>(new FiftyWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FiftyWeight"; }

 protected:
  FiftyWeight() : WeightBase(kKind) {}
};

}  // namespace mech
