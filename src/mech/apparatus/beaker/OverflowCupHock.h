#pragma once
// OverflowCupHock: The overflow cup's spout hook: an invisible 40 × 20 wooden hook joined at
// its centre; it pairs only with the catch pail's side hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class OverflowCupHock : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.beaker::OverflowCupHock";
  static std::shared_ptr<OverflowCupHock> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "OverflowCupHock"; }

 protected:
  explicit OverflowCupHock();
};

}  // namespace mech
