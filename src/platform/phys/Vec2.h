#pragma once
// A 2D vector of the physics world: stage units (px), y pointing down. The
// world and the geometry library share one type.

#include "platform/phys/geom/Vec2.h"

namespace platform::phys {

using Vec2 = geom::Vec2;

}  // namespace platform::phys
