#pragma once
// GearToolManager ("gear"): press at the centre and drag outward; the
// distance sets the gear's size and number of teeth ("n = " and the count),
// the direction its angle. On release a Gear joins the bench (with an undo
// step), turned to the drag's direction, and right after the touch it asks
// for its centre bearing.

#include <memory>
#include <vector>

#include "mech/manager/tool/BaseToolManager.h"

namespace platform::display {
class TextField;
}

namespace mech {

class GearToolManager : public BaseToolManager {
 public:
  static constexpr std::uint32_t LINE_COLOR = 0xFF00EE;
  // Drags of this length (px) or less draw nothing.
  static constexpr double MIN_DRAG = 5;

  // A gear's outline for a drag of d px: root radius R = 5n with
  // n = ceil((d − 5) / 5) (1 to 98), N = n + 2 teeth of height h (11 + n up
  // to n = 6, else 18 px); (R, 0) first, then four points per tooth, in the
  // gear's frame (y down). Empty for d ≤ 5.
  struct Outline {
    int n = 0, teeth = 0;
    double rootRadius = 0, toothHeight = 0;
    std::vector<platform::phys::Vec2> points;
  };
  static Outline outlineFor(double d);

  static std::shared_ptr<GearToolManager> create();
  const std::shared_ptr<platform::display::TextField>& label() const { return label_; }
  // The tooth height of the last outline drawn (px).
  double toothHeight() const { return toothHeight_; }

 protected:
  GearToolManager();
  RecordPtr createToolVO(platform::phys::Vec2 point) override;
  void touchBegin(const TouchPtr& touch, const RecordPtr& record) override;
  void touchMove(const TouchPtr& touch, const RecordPtr& record) override;
  void touchEnd(const TouchPtr& touch, const RecordPtr& record) override;

 private:
  std::shared_ptr<platform::display::TextField> label_;
  double toothHeight_ = 18;
  std::vector<platform::phys::Vec2> outline_;
};

}  // namespace mech
