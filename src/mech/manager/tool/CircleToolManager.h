#pragma once
// CircleToolManager ("circle"): press where the centre shall be and drag
// outward; a filled preview and the radius label ("r = 10.50mm") follow the
// finger; on release a dynamic Circle of that radius (whole px, 31 to 270)
// joins the bench, skinned in aluminium and selectable.

#include "mech/manager/tool/BaseToolManager.h"

namespace platform::display {
class TextField;
}

namespace mech {

class CircleToolManager : public BaseToolManager {
 public:
  static constexpr double MAX_RADIUS = 270;
  static constexpr double MIN_RADIUS = 30;  // a radius must exceed it
  static std::shared_ptr<CircleToolManager> create();
  // min(270, the distance from the start to the finger), px.
  static double radiusFor(platform::phys::Vec2 start, platform::phys::Vec2 finger);

  const std::shared_ptr<platform::display::TextField>& label() const { return label_; }

 protected:
  CircleToolManager();
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  std::shared_ptr<platform::display::TextField> label_;
};

}  // namespace mech
