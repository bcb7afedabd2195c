/*
 * Gives each finger's rope record a factory that makes its RopeNode links.
 */
#include "mech/manager/tool/RopeToolVO.h"

#include "mech/body/RopeNode.h"

namespace mech {

RopeToolVO::RopeToolVO(platform::phys::Vec2 start)
    : BaseToolVO(start), skin([] { return std::static_pointer_cast<MechanicsBase>(RopeNode::create()); }) {}

}  // namespace mech
