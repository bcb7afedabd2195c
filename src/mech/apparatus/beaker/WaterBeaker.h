#pragma once
// WaterBeaker: a beaker of liquid, the base of every liquid container. Its
// U-shaped glass body (walls and bottom 20 px thick, open at the top) holds
// a BrWater welded on its inner bottom; dipping a body raises the liquid,
// the scale on the left and the number on the right show its volume in mL
// (1000 px² a mL), liquid above the brim flows out, and the liquid buoys
// what is dipped in it. The liquid popup sets the liquid's density (g/cm³)
// within this container's range. The container's own mass (thisMass, g)
// is corrected by the liquid as it rises.
//
// Container units: px, origin at the body's centre, y down; the inner
// bottom at y = H/2. Saved with the base record plus `dens`, the liquid's
// density (clamped into the container's range when read); the level and
// what flowed out are not saved.

#include <cstdint>
#include <memory>
#include <optional>

#include "experimentalApparatus/IAddEqChild.h"
#include "mech/base/MechanicsBase.h"
#include "platform/display/TextField.h"

namespace mech {

class BrWater;
class WaterLine;
class ScaleShapeEx;
}  // namespace mech
namespace platform::phys {
class WeldJoint;
}  // namespace platform::phys
namespace mech {

class WaterBeaker : public MechanicsBase, public experimentalApparatus::IAddEqChild {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::WaterBeaker";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::FluidMechanicPopup";
  static constexpr double kWall = 20;
  // The scale's colour (light on the dark bench, the glass and the liquid)
  // and the room between the outer wall and its numbers.
  static constexpr std::uint32_t kScaleColour = 0xFFFFFF;
  static constexpr double kScaleNumberGap = 4;

  // What a container class changes of the beaker's shape (px, mL).
  struct Options {
    std::optional<double> cupWidth, cupHeight, rectRound;
    std::optional<int> scaleMax;
    std::optional<bool> has5;
  };

  static std::shared_ptr<WaterBeaker> create();
  ~WaterBeaker() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "WaterBeaker"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  // The popup edits the liquid.
  std::shared_ptr<platform::phys::Body> allowSetingBody() const override;
  std::shared_ptr<MechanicsBase> allowSetingView() override;

  void init() override;
  void destory() override;
  Value getData() override;
  void setData(const Value& record) override;
  // Every apparatus added to the bench brings the container to the top.
  void addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) override;

  // The container's own mass (g), fixed on its body in init().
  double thisMass = 50;
  // The liquid's height as poured (px); subclasses set it before init().
  double _cupOriHeight = 250;

  double cupWidth() const { return w_; }
  double cupHeight() const { return h_; }
  int scaleMax() const { return scaleMax_; }
  bool fineTicks() const { return has5_; }
  // The liquid's preset: its density when poured and the range the popup offers.
  double presetDensity() const { return density_; }
  double minDensity() const { return minDensity_; }
  double maxDensity() const { return maxDensity_; }
  const std::shared_ptr<BrWater>& water() const { return water_; }
  const std::shared_ptr<WaterLine>& shuiImg() const { return shuiImg_; }
  const std::shared_ptr<platform::display::DisplayObject>& bei() const { return bei_; }
  std::string volumeText() const { return text_ ? text_->text() : std::string(); }
  const std::shared_ptr<ScaleShapeEx>& scale() const { return scale_; }

 protected:
  WaterBeaker(std::uint32_t colour = 0x000000, double alpha = 0.15, double density = 1, double minDensity = 0.7,
              double maxDensity = 13.6, const Options& options = {});
  // Replaces the picture that the drag area follows (the measuring cylinder's own).
  void setBei(const std::shared_ptr<platform::display::DisplayObject>& picture) { bei_ = picture; }
  std::shared_ptr<platform::phys::WeldJoint> waterWeld_;

 private:
  void showVolume(double area);

  std::uint32_t colour_;
  double alpha_, density_, minDensity_, maxDensity_;
  double w_ = 280, h_ = 400, r_ = 40;
  int scaleMax_ = 100;
  bool has5_ = false;
  std::optional<double> savedDensity_;
  std::shared_ptr<platform::display::DisplayObject> bei_;
  std::shared_ptr<WaterLine> shuiImg_;
  std::shared_ptr<BrWater> water_;
  std::shared_ptr<platform::display::TextField> text_;
  std::shared_ptr<ScaleShapeEx> scale_;
};

}  // namespace mech
