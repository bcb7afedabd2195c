#pragma once
// LaHook: The pulley block's pull hook: as large as its picture, the picture
// centred, joined 6 px above the picture's bottom; it takes upper hooks,
// wood-block hooks, aluminium blocks, the plate's hooks, weights and the
// spring scale's hook; the engine may not turn it.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class LaHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulley::LaHook";
  static std::shared_ptr<LaHook> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LaHook"; }
  // The pull hook's look; the load hook (WuHook) has the same.
  static Look look();

 protected:
  explicit LaHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
