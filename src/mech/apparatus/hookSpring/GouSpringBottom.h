#pragma once
// GouSpringBottom: the hook spring, for Hooke's-law experiments: a coil
// spring between two aluminium end blocks with a hook at each end. It hangs
// by its top hook from a spring scale, a mount or another hook; loads hang
// from its bottom hook. This is the lower block (layer 3, free to turn)
// with the bottom hook; it builds the upper block (`GouSpringTop`, layer 4),
// the app's own spring between the two block centres (rest length 200 px,
// frequency 1, damping 0.15, an item of the bench in its own right) and a
// line joint that keeps the upper block on the lower block's upward axis,
// 120 to 400 px away. The spring popup's line switch shows the bottom hook's
// level line. Deleting the spring deletes the hook spring and the other way
// round. A restored hook spring finds its spring again (the spring's own
// record makes it between the same two blocks), so the line switch and the
// cascade keep working after an undo or a reopened file.
//
// Block coordinates: origin at the block's centre, y down, px.
//
// Readings: the spring popup's k (N/m) holds against the stretch read on
// the rulers (3 px a mm) under a load of m grams at the world's gravity:
// stretch = m·g / k. The spring pushes with the stiffness that makes it so
// (kRulerStiffnessFactor times the app's spring's own).

#include <memory>

#include "mech/body/Box.h"
#include "mech/joint/QXSpringJoint.h"
#include "mech/model/MechConst.h"
#include "mech/hook/HookLiftWatch.h"

namespace platform::phys {
class LineJoint;
}

namespace mech {

class GouSBottom;
class GouSpringTop;
class QXSpringJoint;
class SpringJointView;

class GouSpringBottom : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::GouSpringBottom";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static constexpr const char* kAtlas = "GouSpring";
  static constexpr double kWidth = 55, kHeight = 50;
  static constexpr int kLayer = 3;
  // The new spring: its length (px), frequency and damping.
  static constexpr double kRestLength = 200, kFrequency = 1, kDamping = 0.15;
  // N/m the popup shows per unit of the spring's frequency.
  static constexpr double kNewtonPerMetrePerFrequency = 100;
  // The world's stiffness (g/s²) per N/m on the rulers: a load of m g
  // weighs m·2000 g·px/s² and must stretch m·9.8/k m, 3000 px a metre.
  static constexpr double kStiffnessPerNewtonPerMetre =
      1000 * MechConst::QX_WORLD_GRAVITY_PER_N / (MechConst::SCALE_SPACE * 1000);
  // The spring's stiffness factor: the app's spring gives 60 × 108.156 g/s² a unit of frequency.
  static constexpr double kRulerStiffnessFactor = kStiffnessPerNewtonPerMetre * kNewtonPerMetrePerFrequency /
                                                  (60 * QXSpringJoint::SPRING_FORCE_SCALE);
  // The upper block's travel along the axis (px).
  static constexpr double kMinGap = 120, kMaxGap = 400;
  static std::shared_ptr<GouSpringBottom> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GouSpringBottom"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  const std::shared_ptr<GouSBottom>& bottom() const { return _bottom; }
  const std::shared_ptr<GouSpringTop>& upper() const { return _upper; }
  // The spring between the blocks, or null (none yet, or deleted).
  std::shared_ptr<QXSpringJoint> spring() const { return _spring.lock(); }

  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  void init() override;
  // The upper block turned with the lower one; the spring found again after
  // a restore; the whole hook spring deleted once its spring is gone.
  void update() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;
  // Binds the saved identifiers of the upper block and the bottom hook.
  void setDataBeforeAddToStage(const Value& record) override;

 protected:
  GouSpringBottom();

 private:
  std::shared_ptr<QXSpringJoint> findSpring() const;
  void linkSpring(const std::shared_ptr<QXSpringJoint>& spring);
  void unlinkSpring();

  std::shared_ptr<GouSBottom> _bottom;
  std::shared_ptr<GouSpringTop> _upper;
  std::weak_ptr<QXSpringJoint> _spring;
  std::weak_ptr<SpringJointView> _springView;
  std::uint64_t _lineListener = 0;
  std::shared_ptr<platform::phys::LineJoint> _lineJoint;
  Value _record;
  HookLiftWatch _lowerWatch, _upperWatch;
};

}  // namespace mech
