#pragma once
// RotaToolVO: the rotation tool's record of one finger: the body it turns,
// the handle that turns it (shared by every finger on that body) and the
// body's freedom bits from before the rotation began.

#include <memory>

#include "mech/manager/tool/BaseToolVO.h"

namespace mech {

class Rotable;

class RotaToolVO : public BaseToolVO {
 public:
  using BaseToolVO::BaseToolVO;

  std::shared_ptr<platform::phys::Body> body;  // null when the finger turns nothing
  std::shared_ptr<Rotable> rota;               // null when no handle, or released
  int bodyStatus = 0;                          // BodyUtil::ALLOW_MOVE | ALLOW_ROTA before the rotation
};

}  // namespace mech
