#pragma once
// RopeToolManager ("rope"): lays a rope of pinned links along the finger's
// path, from the body under the press (or a fixed point in empty space). On
// release the chain comes loose and is tied to the body under its end (or,
// when the end falls short of a body's edge, the first body met from the end
// towards the finger), or to a fixed point there when it began on a body; a rope from empty space
// to empty space hangs from its start with a free end. The bodies a rope is
// tied to take the rope-connect filter, so the links pass through them.

#include <memory>

#include "mech/manager/tool/BaseToolManager.h"

namespace mech {

class RopeToolManager : public BaseToolManager {
 public:
  static constexpr std::uint32_t LINE_COLOR = 0xFFFFFF;
  static std::shared_ptr<RopeToolManager> create();

 protected:
  RopeToolManager() = default;
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;
};

}  // namespace mech
