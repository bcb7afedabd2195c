#pragma once
// EnergyDangban: the peg bar of the pendulum with a peg bar: a solid
// frictionless bar about 387 × 16 units reaching right of its origin (its
// left end, on its centre line), with a 50-high drag area over its picture.
// It hangs in the air (kinematic) where its owner puts it; the drag tool's
// "begin" and "end" on it call startDragFunc and endDragFunc. Its owner
// rebuilds it, so it gives no scene record.

#include <functional>
#include <memory>

#include "mech/base/MechanicsBase.h"
#include "platform/display/Image.h"

namespace mech {

class EnergyDangban : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::EnergyDangban";
  static constexpr double kDragAreaHeight = 50;

  static std::shared_ptr<EnergyDangban> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "EnergyDangban"; }

  // The base build, then the drag area and the drag listeners.
  void init() override;
  // Its body's position in world units (the bar's left end).
  void setPositionX(double x);
  void setPositionY(double y);
  // The peg: near the left end on the lower edge, global: the centre of
  // mass moved by (−w / 2 + 8, h / 2), w × h the picture's size.
  platform::display::Point pegPoint() const;

  std::function<void()> startDragFunc, endDragFunc;

 protected:
  EnergyDangban();
  void defineBody() override { _bodyType = platform::phys::BodyType::Kinematic; }

 private:
  std::shared_ptr<platform::display::Image> picture_;
  double pictureW_ = 400, pictureH_ = 16;
};

}  // namespace mech
