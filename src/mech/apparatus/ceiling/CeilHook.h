#pragma once
// CeilHook: The string ceiling mount's hook: a 50 × 50 hook joined 6 px above the
// picture's bottom, taking every kind of hook; the engine may not turn it,
// the mount turns it along the string each frame.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class CeilHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.ceiling::CeilHook";
  static std::shared_ptr<CeilHook> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CeilHook"; }

 protected:
  explicit CeilHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
