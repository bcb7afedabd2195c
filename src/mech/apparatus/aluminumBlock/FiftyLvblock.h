#pragma once
// FiftyLvblock: the large aluminium block, 50 g with its hook (18.5 mL, a
// body 110 px wide to fit the measuring cylinder's bore). Its record keeps the
// hook's own record (`gouData`), so a block that hung on something comes
// back hanging at once, also while the world is paused.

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

  // The base record plus `gouData`, the hook's record.
  Value getData() override;
  // The hook's identifier is bound before anything is restored.
  void setDataBeforeAddToStage(const Value& record) override;
  // The hook's record first (it may join its partner at once), then the block.
  void setData(const Value& record) override;

 protected:
  FiftyLvblock();
};

}  // namespace mech
