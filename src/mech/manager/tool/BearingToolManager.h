#pragma once
// BearingToolManager ("bearing"): as the fixed tool, with a pin that lets
// the bodies turn ("createBearingJointCommand").

#include "mech/manager/tool/FixedToolManager.h"

namespace mech {

class BearingToolManager : public FixedToolManager {
 public:
  static std::shared_ptr<BearingToolManager> create();

 protected:
  BearingToolManager() = default;
  const char* requestName() const override;
};

}  // namespace mech
