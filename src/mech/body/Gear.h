#pragma once
// Gear: a drawn toothed wheel (px): a concave outline about its centre (the
// body's origin, never aligned), frictionless and without bounce so that
// meshing teeth push each other round, a bullet so fast teeth do not pass
// through each other. A bearing view pins its centre; its popup is the
// bearing popup, editing that bearing's motor. Gears are never sliced.

#include <memory>

#include "interfaces/IGear.h"
#include "mech/base/MechanicsBase.h"
#include "mech/joint/ICenterJointHolder.h"

namespace mech {

class JointView;

class Gear : public MechanicsBase, public interfaces::IGear, public ICenterJointHolder {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Gear";
  static constexpr const char* SKIN = "alMaterial";

  static std::shared_ptr<Gear> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Gear"; }

  // The base body, then a bullet, then the skin.
  void init() override;
  // Base update; a rebuilt gear finds its centre bearing again among its joints.
  void update() override;
  // Draws the outline once, filled with the skin's texture and a 2 px white line.
  void createMaterialSkin(const std::optional<platform::display::Matrix>& matrix = std::nullopt,
                          const std::shared_ptr<platform::display::Texture>& texture = nullptr) override;
  // Asks for the centre bearing ("creategearJointCommand", with an undo snapshot).
  void creatCenterJoint();
  // Deletes the centre bearing from the bench, then the body.
  void destory() override;
  std::string getPropertySetClassName() const override;
  // The bearing popup edits the centre bearing's motor.
  std::shared_ptr<MechanicsBase> allowSetingView() override;

  // The centre bearing view; none before the gear command made it.
  std::shared_ptr<JointView> centerJoint() const { return centerJoint_.lock(); }
  void setCenterJoint(const std::shared_ptr<JointView>& view) override;

  // Registers the class with the bench's class table.
  static void registerClass();

 protected:
  Gear();

 private:
  void findCenterJoint();
  std::weak_ptr<JointView> centerJoint_;
};

}  // namespace mech
