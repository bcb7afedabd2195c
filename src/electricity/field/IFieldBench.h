#pragma once
// IFieldBench: what the field cores see of the lab bench. The bench side
// (the shell) fills it; the cores never include the bench.

#include <memory>
#include <vector>

#include "electricity/field/FieldComp.h"

namespace electricity {

class IFieldBench {
 public:
  virtual ~IFieldBench() = default;
  // The apparatus held by the wrappers of the container that holds
  // `changed`'s wrapper, topmost first (wrappers without an apparatus of
  // the field kind are left out); empty when `changed` is null or not inside
  // a wrapper inside a container.
  virtual std::vector<std::shared_ptr<FieldComp>> componentsBeside(const FieldComp* changed) const = 0;
};

}  // namespace electricity
