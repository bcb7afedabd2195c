#pragma once
// CarHock: the trolley's pull hook, a passive 30 x 30 hook that the pulley
// board's hooks capture; never saved (the trolley rebuilds it).

#include <memory>

#include "mech/base/HockBase.h"

namespace mech {

class CarHock : public HockBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CarHock";

  static std::shared_ptr<CarHock> create() { return std::shared_ptr<CarHock>(new CarHock()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CarHock"; }

  // The hook's build; its body carries the pull-hook type from then on.
  void init() override;

 protected:
  CarHock();
};

}  // namespace mech
