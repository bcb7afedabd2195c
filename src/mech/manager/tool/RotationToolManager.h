#pragma once
// RotationToolManager ("rota"): turns a body by hand. A finger pressed on a
// body holds it still (no freedom to move or turn) and turns it about its
// position as the finger circles round it, through a rotation handle that
// shows the angle in degrees. Several fingers on one body share one handle;
// the body gets its freedoms back when the last of them is lifted, or when
// the rotations are released (a tool key, a tool switch).

#include <map>
#include <vector>

#include "mech/manager/tool/BaseToolManager.h"

namespace mech {

class RotaToolVO;
class Rotable;

class RotationToolManager : public BaseToolManager {
 public:
  using BodyPtr = std::shared_ptr<platform::phys::Body>;

  static std::shared_ptr<RotationToolManager> create();

  // Ends every rotation in progress: each handle once, its body's freedoms
  // restored, no record keeps it.
  void destory_onTouchE() override;
  // Releases the rotations, then the base's stop.
  void destory() override;

  // The records of the fingers turning a body, the first one made its
  // handle; empty when the body is not being turned.
  std::vector<std::shared_ptr<RotaToolVO>> rotaVOArr(const BodyPtr& body) const;

 protected:
  RotationToolManager() = default;
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  // Kept by the tool rather than on the body: only this tool reads it.
  std::map<BodyPtr, std::vector<std::shared_ptr<RotaToolVO>>> rotaVOArr_;
};

}  // namespace mech
