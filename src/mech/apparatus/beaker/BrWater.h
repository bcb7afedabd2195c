#pragma once
// BrWater: the liquid in a container: one fluid rectangle W px wide and h px
// high whose origin is the middle of its bottom edge. Each frame it adds up
// the area the dipped bodies displace, raises or lowers its surface to
// match, lets what rises above the brim flow out ("waterFlowing" with the
// frame's excess), corrects its container's mass, keeps the container's
// shell drawn in front of the dipped bodies and reports its area (px²;
// 1000 px² are 1 mL). Not saved: the container builds it again as poured.

#include <functional>
#include <memory>

#include "mech/base/FluidBase.h"
#include "mech/apparatus/beaker/WaterLevel.h"
#include "platform/phys/InteractionListener.h"

namespace mech {

class WaterBeaker;
class WaterLine;

class BrWater : public FluidBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.beaker::BrWater";
  // The event of an overflow; data {out: px² this frame, kk: 100, density}.
  static constexpr const char* WATER_FLOWING = "waterFlowing";

  static std::shared_ptr<BrWater> create(double width, double height);
  ~BrWater() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BrWater"; }

  void init() override;
  void update() override;
  void destory() override;

  double outWater() const { return level_.outWater(); }
  void setOutWater(double a) { level_.setOutWater(a); }
  const WaterLevel& level() const { return level_; }
  // The column's drawing; drawn at once at the current level less 5.
  void setView(const std::shared_ptr<WaterLine>& line);
  const std::shared_ptr<WaterLine>& view() const { return line_; }
  // The liquid's area as its shape has it now (px²).
  double area() const;

  // The container, whose body and own mass the liquid corrects.
  std::weak_ptr<WaterBeaker> bei;
  std::function<void(double area)> updateVFunc;
  // A touch on the liquid drags its container.
  std::shared_ptr<platform::phys::Body> dragTarget() const override;

 protected:
  BrWater(double width, double height);

 private:
  double displaced() const;
  void keepContainerInFront();

  WaterLevel level_;
  std::shared_ptr<WaterLine> line_;
  std::shared_ptr<platform::phys::InteractionListener> enter_, leave_;
};

}  // namespace mech
