#pragma once
// SpringHook: The spring scale's bottom hook: steel, as large as its picture (the
// scale's layout sets the pivot), joined 21 px below its centre; it takes
// every kind of hook, and the joints it makes correct at most 25 px a step.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class SpringHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.sprintTool::SpringHook";
  static std::shared_ptr<SpringHook> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringHook"; }

 protected:
  explicit SpringHook(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
