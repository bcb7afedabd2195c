#pragma once
// WoodPad: the wedge, a wooden block pushed under a board lying on the lab
// table to tilt it. While the wedge is dragged, a board it touches that
// stands on a table is hinged at the table's far edge from the wedge, so the
// board tips about that edge instead of sliding; the hinge goes when the
// drag ends or the board turns back to level or past it. The wedge never
// turns, and a board touching it is drawn above it.
//
// Wedge coordinates: y down; about 96 x 60, its bottom at y 43.

#include <memory>

#include "mech/base/MechanicsBase.h"

namespace platform::phys {
class PivotJoint;
class InteractionListener;
}  // namespace platform::phys

namespace mech {

class WoodPad : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WoodPad";
  static constexpr const char* kAtlas = "WoodPad";

  static std::shared_ptr<WoodPad> create();
  ~WoodPad() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WoodPad"; }

  // The base, then the rotation lock, the callback type, the board
  // listener (stacking) and the drag listeners.
  void init() override;
  // The base, then the hinge check: released once the board's rotation
  // reaches or crosses 0 from the side it had when the drag began.
  void update() override;

  // The hinge between a board and the table while the wedge is dragged, or null.
  const std::shared_ptr<platform::phys::PivotJoint>& hinge() const { return hinge_; }
  std::shared_ptr<platform::phys::Body> hingedBoard() const { return board_.lock(); }

  void destory() override;
  std::string getPropertySetClassName() const override;

 protected:
  WoodPad();

 private:
  void onDragBegin();
  void releaseHinge();
  void onBoardContact(platform::phys::Body& board);

  std::weak_ptr<platform::phys::Body> board_;
  double boardRotation_ = 0;
  std::shared_ptr<platform::phys::PivotJoint> hinge_;
  std::shared_ptr<platform::phys::InteractionListener> boardListener_;
  std::uint64_t dragBegin_ = 0, dragEnd_ = 0;
};

}  // namespace mech
