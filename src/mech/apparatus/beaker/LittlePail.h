#pragma once
// LittlePail: the catch pail of the displacement experiment. Hung by its
// side hook on the overflow cup's spout, it collects what flows over (up to
// 20 mL), shows the volume in mL and gains its mass (volume × the liquid's
// density, g); taken off by any touch, it hangs by its ring from a spring
// scale to weigh the liquid. Saved with the base record only: a restored
// pail is empty.

#include <memory>

#include "experimentalApparatus/IAddEqChild.h"
#include "mech/base/MechanicsBase.h"
#include "platform/display/TextField.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class LittlePailHock;
class SpringTopHock;
class HockTouchRelease;

class LittlePail : public MechanicsBase, public experimentalApparatus::IAddEqChild {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::LittlePail";
  // Most it holds (px²; 20 mL).
  static constexpr double kMostArea = 20000;
  static constexpr double kHookX = -88;

  static std::shared_ptr<LittlePail> create() { return std::shared_ptr<LittlePail>(new LittlePail()); }
  ~LittlePail() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "LittlePail"; }
  std::string getPropertySetClassName() const override;

  void init() override;
  void destory() override;
  void addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& apparatus) override;

  // Liquid poured in: {out: px², kk: 100, density: g/cm³}.
  void waterIn(const Value& data);

  double receivedArea() const { return area_; }
  double ownMass() const { return ownMass_; }
  std::string volumeText() const { return text_ ? text_->text() : std::string(); }
  const std::shared_ptr<LittlePailHock>& sideHook() const { return hook_; }
  const std::shared_ptr<SpringTopHock>& ring() const { return ring_; }
  // The caught water's picture (clipped to the volume caught).
  const std::shared_ptr<platform::display::DisplayObject>& waterPicture() const { return water_; }
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

 protected:
  LittlePail();

 private:
  std::shared_ptr<platform::display::DisplayObject> bg_, water_;
  std::shared_ptr<LittlePailHock> hook_;
  std::shared_ptr<SpringTopHock> ring_;
  std::shared_ptr<platform::phys::WeldJoint> hookWeld_, ringWeld_;
  std::shared_ptr<platform::display::TextField> text_;
  std::unique_ptr<HockTouchRelease> release_;
  double area_ = 0, ownMass_ = 0;
};

}  // namespace mech
