#pragma once
// PulleyGou: A rope end of the fixed pulley: a 40 × 80 hook whose picture hangs from
// the body's centre (picture pivot (14, 6)), joined 39 px below the centre;
// it takes upper hooks, wood-block hooks, aluminium blocks, the plate's
// hooks and weights; the engine may not turn it, the pulley does.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class PulleyGou : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulleyComp::PulleyGou";
  static std::shared_ptr<PulleyGou> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PulleyGou"; }

 protected:
  explicit PulleyGou(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
