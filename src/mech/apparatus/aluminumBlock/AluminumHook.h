#pragma once
// AluminumHook: The hook on top of an aluminium block: steel, as large as its picture,
// joined 6 px below the picture's top, taking every kind of hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class AluminumHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.aluminum::AluminumHook";
  static std::shared_ptr<AluminumHook> create(
      std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AluminumHook"; }

 protected:
  explicit AluminumHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
