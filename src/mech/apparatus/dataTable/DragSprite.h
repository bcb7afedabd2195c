#pragma once
// DragSprite: a container that follows the finger: the point where a touch
// began stays under it while it moves. With `canDrag` false it ignores
// touches entirely. Sends "began" and "ended" around a touch it follows.

#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace mech {

class DragSprite : public platform::display::Sprite {
 public:
  static constexpr const char* BEGAN = "began";
  static constexpr const char* ENDED = "ended";
  static std::shared_ptr<DragSprite> create();
  std::string className() const override { return "DragSprite"; }

  bool canDrag = true;

 protected:
  DragSprite();

 private:
  bool following_ = false;
  int touchId_ = -1;
  platform::display::Point grabbed_;  // in the container's own units
};

}  // namespace mech
