#pragma once
// Furredceiling2: the ceiling mount with its hook welded right under the
// bar, so that what hangs from it does not swing with the hook. The rotate
// tool may turn it.

#include <memory>

#include "mech/apparatus/ceiling/CeilingBar.h"

namespace mech {

class Furredceiling2 : public CeilingBar {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Furredceiling2";

  static std::shared_ptr<Furredceiling2> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Furredceiling2"; }

 protected:
  Furredceiling2();
  std::shared_ptr<PictureHook> makeHook(std::shared_ptr<platform::display::DisplayObject> picture) override;
  platform::phys::Vec2 hookAt() const override { return {1.5, 20}; }
  std::shared_ptr<platform::phys::Constraint> joinHook() override;
};

}  // namespace mech
