#pragma once
// LittlePailHock: The catch pail's side hook: an invisible 40 × 20 wooden hook joined at
// its centre; it pairs only with the overflow cup's spout hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class LittlePailHock : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.beaker::LittlePailHock";
  static std::shared_ptr<LittlePailHock> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LittlePailHock"; }

 protected:
  explicit LittlePailHock();
};

}  // namespace mech
