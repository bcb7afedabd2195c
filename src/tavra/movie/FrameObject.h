#pragma once
// FrameObject: one frame of a clip layer, finished from a key frame: what the
// layer shows (`libName`, empty: nothing), where (the 2D `matrix`, units of
// the clip), how opaque (`al`, 0 to 1), its pivot (`cx`, `cy`, already
// negated) and the members the host reads. A 3D key frame carries `obj3d`;
// its `matrix` then keeps only the linear part. Frames are compared by
// identity: the repeats of an unchanged key frame are the key frame itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Matrix.h"

namespace tavra {

struct FrameObject {
  struct Obj3d {
    double scaleX = 1, scaleY = 1, scaleZ = 1;
    double rotationX = 0, rotationY = 0, rotationZ = 0;  // radians
    double x = 0, y = 0, cx = 0, cy = 0;
  };

  platform::display::Matrix matrix;
  double al = 1;
  std::string libName;
  std::string mcName;
  double cx = 0, cy = 0;
  double r = 0, sx = 1, sy = 1;  // authored, not applied by the player
  platform::core::Value id, maskID, op;  // undefined when absent
  bool isTf = false;
  std::optional<Obj3d> obj3d;
};

using FramePtr = std::shared_ptr<const FrameObject>;

}  // namespace tavra
