#pragma once
// AlertIconAssets: the shared prompt pictures, made once on first use (after
// the preload): the failure and success faces and the spinner. Each is one
// display object, so only one prompt shows it at a time.

#include <memory>

#include "physics/view/loading/Loading.h"
#include "platform/display/Image.h"

namespace physics {

class AlertIconAssets {
 public:
  static std::shared_ptr<platform::display::Image> failureFace();
  static std::shared_ptr<platform::display::Image> successfulFace();
  static std::shared_ptr<Loading> loading();

 private:
  struct Pictures;
  static Pictures& pictures();
};

}  // namespace physics
