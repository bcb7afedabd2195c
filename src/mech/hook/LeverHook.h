#pragma once
// LeverHook: One of the lever's hooks: as large as its picture, joined at its centre,
// taking every kind of hook; the engine may not turn it, the lever turns
// it with setRotation.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class LeverHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.leverRule::LeverHook";
  static std::shared_ptr<LeverHook> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LeverHook"; }

 protected:
  explicit LeverHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
