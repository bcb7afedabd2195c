#pragma once
// GouSTop: The hook spring's top hook: steel, as large as its picture, joined 3 px
// left of and 6 px below the picture's top, taking every kind of hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class GouSTop : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.gouSpring::GouSTop";
  static std::shared_ptr<GouSTop> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GouSTop"; }

 protected:
  explicit GouSTop(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
