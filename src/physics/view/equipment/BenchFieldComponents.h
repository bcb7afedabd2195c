#pragma once
// BenchFieldComponents: the field cores' view of the lab bench. Beside an
// apparatus it lists the field apparatus (electricity::FieldComp) held by
// the wrappers of the container that holds the apparatus's wrapper, topmost
// first, so the cores walk the bench without including it.

#include "electricity/field/IFieldBench.h"

namespace physics {

class BenchFieldComponents : public electricity::IFieldBench {
 public:
  std::vector<std::shared_ptr<electricity::FieldComp>> componentsBeside(
      const electricity::FieldComp* changed) const override;
};

}  // namespace physics
