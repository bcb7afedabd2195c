#pragma once
// HookLiftWatch: hands the drag tool's "begin" and "end" on an apparatus to
// the hook it hangs by, so that lifting the apparatus straight up unhooks it
// (the hook's drag watch) while a drag that starts sideways keeps it hooked.

#include <cstdint>
#include <memory>

#include "mech/base/HockBase.h"

namespace mech {

class HookLiftWatch {
 public:
  // Listens on `owner` for the hook `hook`; a second start replaces the first.
  void start(MechanicsBase& owner, const std::shared_ptr<HockBase>& hook);
  void stop(MechanicsBase& owner);

 private:
  std::uint64_t begin_ = 0, end_ = 0;
};

}  // namespace mech
