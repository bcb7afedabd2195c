#pragma once
// HockRing: A ring's hook: a steel hook as large as its picture, an upper hook that
// hangs only from the six hanging kinds (scale, lower, ceiling, lever,
// pulley and rubber-band hooks); joined 10 px above its centre unless the
// ring sets another point.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class HockRing : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.hockcode::HockRing";
  static std::shared_ptr<HockRing> create(std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HockRing"; }

 protected:
  explicit HockRing(std::shared_ptr<platform::display::DisplayObject> skin);
};

}  // namespace mech
