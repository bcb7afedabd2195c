#pragma once
// WoodGou: The hooked wooden block's hook: an invisible 34 × 34 hook joined at its
// centre that hangs from the six hanging kinds; while it holds a partner,
// each overlap it hears turns the partner's body to -π/2 (lying along the
// block's pull).

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class WoodGou : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.wood::WoodGou";
  static std::shared_ptr<WoodGou> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WoodGou"; }

 protected:
  explicit WoodGou();
  void handlerInteraction(platform::phys::InteractionCallback& callback) override;
};

}  // namespace mech
