#pragma once
// RectToolManager ("rect"): drag from one corner to the opposite one; a
// filled preview and the size label ("(w, h) = 4.33mm x 4.33mm") follow the
// finger; on release a dynamic Box of that size (whole px, 13 to 900 a
// side) joins the bench at the rectangle's centre, skinned and selectable.

#include "mech/manager/tool/BaseToolManager.h"

namespace platform::display {
class TextField;
}

namespace mech {

class RectToolManager : public BaseToolManager {
 public:
  static std::shared_ptr<RectToolManager> create();
  // The extent from the start to the finger, each component within ±900.
  static platform::phys::Vec2 extentFor(platform::phys::Vec2 start, platform::phys::Vec2 finger);

  const std::shared_ptr<platform::display::TextField>& label() const { return label_; }

 protected:
  RectToolManager();
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  std::shared_ptr<platform::display::TextField> label_;
};

}  // namespace mech
