#pragma once
// HockTouchRelease: how a vessel lets go of what its hook holds: while the
// vessel is being dragged the hook's joint is out of the world (the pair
// stays marked as joined), and when the drag ends the hook is parted, so a
// vessel put down with its hook on the partner's joins again once the
// parting's delay has passed. Taking a joint out twice is harmless.

#include <memory>

#include "mech/base/HockBase.h"

namespace mech {

class HockTouchRelease {
 public:
  // Listens for the drags of `vessel`; stop() before the vessel goes.
  void start(MechanicsBase& vessel, const std::shared_ptr<HockBase>& hook);
  void stop(MechanicsBase& vessel);

 private:
  std::weak_ptr<HockBase> hook_;
  bool listening_ = false;
};

}  // namespace mech
