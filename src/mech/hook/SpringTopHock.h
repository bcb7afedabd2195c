#pragma once
// SpringTopHock: The ring by which a spring scale (or the catch pail) hangs: a steel hook
// as large as its picture, the picture centred, joined 3 px left of and
// 6 px below its top unless the host sets another point; it hangs only
// from a spring scale's bottom hook.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class SpringTopHock : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.sprintTool::SpringTopHock";
  static std::shared_ptr<SpringTopHock> create(
      std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "SpringTopHock"; }

 protected:
  explicit SpringTopHock(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
