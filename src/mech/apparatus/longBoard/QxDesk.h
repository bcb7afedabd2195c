#pragma once
// QxDesk: the lab table on which long boards and wedges are laid. Gravity
// does not move it (kinematic), but the drag tool does: while it is dragged,
// every board and wedge resting on it is welded to it, so the whole set-up
// travels with the table; a trolley on a board is not welded and rolls on.
// It also offers the two edge points at which a wedge hinges a board, and a
// rubber band's end welds the boards to it while the band is dragged.
//
// Table coordinates: y down, the top face at y -141.95, the legs down to
// about y 218; the top spans x -467 to 476.

#include <memory>
#include <unordered_set>
#include <vector>

#include "mech/base/MechanicsBase.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class QxDesk : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::QxDesk";
  static constexpr const char* kAtlas = "QxDesk";
  static constexpr double kTopY = -141.95;

  static std::shared_ptr<QxDesk> create();
  ~QxDesk() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "QxDesk"; }

  // The base build, then the kinematic type, the callback type, the sensor
  // strip above the top and the drag listeners.
  void init() override;

  // The table's left and right edge points (table coordinates), where a
  // wedge hinges a board.
  static platform::phys::Vec2 leftPi() { return {-455, -141}; }
  static platform::phys::Vec2 rightPi() { return {465, -141}; }

  // While loose, welds what rests on the table as a drag begin does; the
  // welds stay until the table's next drag ends.
  void weldRubberBoard();
  // The welds are in place.
  bool isRubberWeld() const { return isRubberWeld_; }
  const std::vector<std::shared_ptr<platform::phys::WeldJoint>>& welds() const { return welds_; }

  void destory() override;
  std::string getPropertySetClassName() const override;

 protected:
  QxDesk();

 private:
  void weldPass();
  void release();
  // Welds the item's body to the table when it is a board or a wedge not
  // below the table's centre; a wedge's wedges follow. False when not welded.
  bool weldItem(const std::shared_ptr<platform::phys::Body>& other);

  bool isRubberWeld_ = false;
  std::vector<std::shared_ptr<platform::phys::WeldJoint>> welds_;
  std::unordered_set<const void*> visited_;
  std::uint64_t dragBegin_ = 0, dragEnd_ = 0;
};

}  // namespace mech
