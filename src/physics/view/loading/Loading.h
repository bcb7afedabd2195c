#pragma once
// Loading: the prompt's spinner, the image "loading" turning about its
// centre by 0.1 radian every frame while it is on the stage; off the stage
// it stops and stands at rotation 0. Its top-left corner is the image's.

#include <memory>

#include "physics/base/BaseSprite.h"
#include "platform/display/Image.h"

namespace physics {

class Loading : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.loading::Loading";
  static constexpr double kStepRadians = 0.1;
  static std::shared_ptr<Loading> create();

  const std::shared_ptr<platform::display::Image>& image() const { return image_; }
  bool turning() const { return frameListener_ != 0; }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Loading"; }

 private:
  Loading() = default;
  void init();
  std::shared_ptr<platform::display::Image> image_;
  platform::display::EventDispatcher::ListenerId frameListener_ = 0;
};

}  // namespace physics
