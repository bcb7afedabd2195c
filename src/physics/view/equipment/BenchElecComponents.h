#pragma once
// BenchElecComponents: the circuit core's view of the lab bench. It lists
// the electrical apparatus (electricity::ElecComp) held by the wrappers in
// the bench's hardware and equipment containers, so the core scans the
// bench without including it.

#include <memory>

#include "electricity/IElecBench.h"

namespace physics {

class BodyView;

class BenchElecComponents : public electricity::IElecBench {
 public:
  explicit BenchElecComponents(std::weak_ptr<BodyView> bench) : bench_(std::move(bench)) {}
  // Hardware children, then equipment children, each bottom first; none
  // once the bench is gone.
  std::vector<std::shared_ptr<electricity::ElecComp>> elecComponents() const override;

 private:
  std::weak_ptr<BodyView> bench_;
};

}  // namespace physics
