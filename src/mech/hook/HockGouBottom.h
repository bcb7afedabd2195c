#pragma once
// HockGouBottom: A lower hook, from which something hangs: a steel hook as large as its
// picture (the host's layout sets the picture's pivot), joined 6 px above
// the picture's bottom; it takes every kind of hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class HockGouBottom : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
  static std::shared_ptr<HockGouBottom> create(
      std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HockGouBottom"; }

 protected:
  explicit HockGouBottom(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
