#pragma once
// IElecBench: what the circuit core sees of the lab bench. The bench side
// (the shell) fills it; the core never includes the bench.

#include <memory>
#include <vector>

namespace electricity {

class ElecComp;

class IElecBench {
 public:
  virtual ~IElecBench() = default;
  // The electrical apparatus held by the bench's wrappers: the children of
  // the hardware container, then those of the equipment container, each in
  // child order (bottom first). Wrappers without one are left out.
  virtual std::vector<std::shared_ptr<ElecComp>> elecComponents() const = 0;
};

}  // namespace electricity
