#pragma once
// UnderLevelContainer: the lower display layer of the GPU root: the screen
// navigator's container and, above it, the header's. A modal popup or alert
// makes it untouchable while it shows; the bench and the toolbox slide
// listen to touches on it.

#include <memory>

#include "platform/display/Sprite.h"

namespace physics {

class UnderLevelContainer : public platform::display::Sprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::UnderLevelContainer";
  static std::shared_ptr<UnderLevelContainer> create() {
    return std::shared_ptr<UnderLevelContainer>(new UnderLevelContainer());
  }
  std::string className() const override { return "UnderLevelContainer"; }

 private:
  UnderLevelContainer() { setName("underLevelContainer"); }
};

}  // namespace physics
