#pragma once
// WuHook: The pulley block's load hook: the same hook as the pull hook (LaHook),
// at the block's lower end.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class WuHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.pulley::WuHook";
  static std::shared_ptr<WuHook> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WuHook"; }

 protected:
  explicit WuHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
