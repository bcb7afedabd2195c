#pragma once
// Sprite: the plain container that views and apparatus are built from.

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
 public:
  static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }
  std::string className() const override { return "Sprite"; }

 protected:
  Sprite() = default;
};

}  // namespace platform::display
