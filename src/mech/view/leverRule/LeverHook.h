#pragma once
// LeverHook: one of the lever's ten hooks, an invisible hook as large as its
// picture hanging from the beam; it takes every kind of hook. The engine may
// not turn it: the lever turns it with the beam every frame.

#include <memory>

#include "mech/view/hockcode/PictureHook.h"

namespace mech {

class LeverHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.leverRule::LeverHook";
  static std::shared_ptr<LeverHook> create(std::shared_ptr<platform::display::DisplayObject> skin);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LeverHook"; }

 protected:
  explicit LeverHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
