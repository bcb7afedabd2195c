#pragma once
// RubberBandHock: A rubber band's end hook: a steel hook as large as its picture, joined at
// its centre, taking every kind of hook; the drag tool grabs it before
// anything beneath it, so the band's end is pulled rather than its load.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class RubberBandHock : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.hockcode::RubberBandHock";
  static std::shared_ptr<RubberBandHock> create(
      std::shared_ptr<platform::display::DisplayObject> skin = nullptr);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "RubberBandHock"; }

 protected:
  explicit RubberBandHock(std::shared_ptr<platform::display::DisplayObject> skin);
  // The base set-up, then the body is marked for drag priority.
  void init() override;
};

}  // namespace mech
