#pragma once
// FieldBench: a bench for the field cores' tests: the apparatus it holds,
// topmost first, seen beside any of them; an apparatus it does not hold sees
// nothing (it lies on no bench).

#include <algorithm>
#include <memory>
#include <vector>

#include "electricity/field/IFieldBench.h"

class FieldBench : public electricity::IFieldBench {
 public:
  std::vector<std::shared_ptr<electricity::FieldComp>> topmostFirst;

  std::vector<std::shared_ptr<electricity::FieldComp>> componentsBeside(
      const electricity::FieldComp* changed) const override {
    const bool here = std::any_of(topmostFirst.begin(), topmostFirst.end(),
                                  [changed](const auto& c) { return c.get() == changed; });
    return here ? topmostFirst : std::vector<std::shared_ptr<electricity::FieldComp>>{};
  }
};
