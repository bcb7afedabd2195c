#pragma once
// FiftyLvblock: the large aluminium block, 50 g with its hook (18.5 mL, a
// body 110 px wide to fit the measuring cylinder's bore). Its record keeps the
// hook's own record (`gouData`), as every aluminium block's does.

#include <memory>

#include "mech/apparatus/aluminumBlock/AluminumBlock.h"

namespace mech {

class FiftyLvblock : public AluminumBlock {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.aluminum::FiftyLvblock";
  static constexpr const char* kAtlas = "FiftyLvblock";
  // What block and hook weigh together, as its toolbox tile names it.
  static constexpr double kGrams = 50;
  static std::shared_ptr<FiftyLvblock> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "FiftyLvblock"; }

 protected:
  FiftyLvblock();
};

}  // namespace mech
