#pragma once
// TopLevelContainer: the upper display layer of the GPU root. It holds the
// popups, the alert overlay and alerts, the toolbox's drag image and the
// start-up advert, above every screen.

#include <memory>

#include "platform/display/Sprite.h"

namespace physics {

class TopLevelContainer : public platform::display::Sprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::TopLevelContainer";
  static std::shared_ptr<TopLevelContainer> create() {
    return std::shared_ptr<TopLevelContainer>(new TopLevelContainer());
  }
  std::string className() const override { return "TopLevelContainer"; }

 private:
  TopLevelContainer() { setName("topLevelContainer"); }
};

}  // namespace physics
