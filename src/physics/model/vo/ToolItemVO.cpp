#include "physics/model/vo/ToolItemVO.h"

#include "mech/util/UIDUtil.h"

namespace physics {

ToolItemVO::ToolItemVO() : name(mech::UIDUtil::createUID()) {}

}  // namespace physics
