#pragma once
// ThrusterToolManager ("thruster"): a tap (released within 10 px of the
// press) asks "addThrusterCommand" for a thruster at the release point; the
// command decides whether a body there takes one. A tap on a thruster marker
// sends nothing.

#include "mech/manager/tool/BaseToolManager.h"

namespace mech {

class ThrusterToolManager : public BaseToolManager {
 public:
  static std::shared_ptr<ThrusterToolManager> create();

 protected:
  ThrusterToolManager() = default;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;
};

}  // namespace mech
