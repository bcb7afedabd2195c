#pragma once
// RopeToolVO: the rope tool's record of one finger: the base record, whose
// start point `v2` moves along to the chain's current end as links are laid,
// plus the chain so far and the class of its links.

#include <functional>
#include <memory>
#include <vector>

#include "mech/manager/tool/BaseToolVO.h"

namespace mech {

class MechanicsBase;

class RopeToolVO : public BaseToolVO {
 public:
  explicit RopeToolVO(platform::phys::Vec2 start);

  // The body the rope starts on (the world's static body in empty space),
  // then the links in order.
  std::vector<std::shared_ptr<platform::phys::Body>> ropeAry;
  // Makes one link (a RopeNode).
  std::function<std::shared_ptr<MechanicsBase>()> skin;
};

}  // namespace mech
