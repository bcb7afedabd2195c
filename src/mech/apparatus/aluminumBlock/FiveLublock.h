#pragma once
// FiveLublock: the small aluminium block, 5 g with its hook (1.85 mL, a
// body of 46.3 × 40 px). Its record leaves the hook out:
// a restored block comes back unhooked and hooks again where its hook still
// overlaps a partner once the world steps.

#include <memory>

#include "mech/apparatus/aluminumBlock/AluminumBlock.h"

namespace mech {

class FiveLublock : public AluminumBlock {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.aluminum::FiveLublock";
  static constexpr const char* kAtlas = "FiveLublock";
  // What block and hook weigh together, as its toolbox tile names it.
  static constexpr double kGrams = 5;
  static std::shared_ptr<FiveLublock> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FiveLublock"; }

 protected:
  FiveLublock();
};

}  // namespace mech
