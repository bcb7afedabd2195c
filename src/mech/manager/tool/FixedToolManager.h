#pragma once
// FixedToolManager ("fixed"): a tap (released within 10 px of the press) on
// a dynamic body welds the two topmost bodies there, or the body to the
// world, through "createWeldJointCommand" (with an undo step). A tap on a
// selectable joint view, a thruster marker or a body that is not dynamic
// adds nothing. A tap on the end of a spring or a rope (a sensor handle or
// pin marker) joins what lies under it; when nothing movable lies there a
// prompt says so.

#include "mech/manager/tool/BaseToolManager.h"

namespace mech {

class FixedToolManager : public BaseToolManager {
 public:
  static std::shared_ptr<FixedToolManager> create();

 protected:
  FixedToolManager() = default;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;
  // The joint request this tool sends.
  virtual const char* requestName() const;
};

}  // namespace mech
