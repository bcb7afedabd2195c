#pragma once
// HockGouTop: An upper hook, which hangs from something: a steel hook as large as its
// picture (the host's layout sets the picture's pivot), joined 3 px left
// of and 6 px below the picture's top; it takes every kind of hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class HockGouTop : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.hockcode::HockGouTop";
  static std::shared_ptr<HockGouTop> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HockGouTop"; }

 protected:
  explicit HockGouTop(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
