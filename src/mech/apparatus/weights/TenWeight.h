#pragma once
// TenWeight: the 10 g slotted weight, 30 × 44 px, its tweezers picture's
// corner at (-9, -118) px from its centre.

#include <memory>

#include "mech/apparatus/weights/WeightBase.h"

namespace mech {

class TenWeight : public WeightBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.weight::TenWeight";
  static constexpr Kind kKind{"TenWeight", 10, 30, 44, {-9, -118}};
  static std::shared_ptr<TenWeight> create() { return std::shared_ptr<TenWeight>(new TenWeight()); }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TenWeight"; }

 protected:
  TenWeight() : WeightBase(kKind) {}
};

}  // namespace mech
