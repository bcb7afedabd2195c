#pragma once
// PolyToolVO: the polygon tool's record of one finger: the base record plus
// the outline drawn so far, in world points (= stage points), the first
// being where the touch began.

#include <vector>

#include "mech/manager/tool/BaseToolVO.h"

namespace mech {

class PolyToolVO : public BaseToolVO {
 public:
  explicit PolyToolVO(platform::phys::Vec2 start) : BaseToolVO(start) {}

  // The outline points in the order the finger passed them.
  std::vector<platform::phys::Vec2> vecs;
};

}  // namespace mech
