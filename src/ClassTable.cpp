#include "ClassTable.h"

#include "mech/base/ItemBaseClasses.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/model/MechWorldObj.h"
#include "mech/view/CatalogueBodyClasses.h"
#include "mech/view/Circle.h"
#include "mech/view/ExperimentMenu.h"
#include "mech/view/Gear.h"
#include "mech/view/LongBoard.h"
#include "mech/view/PhasePosition.h"
#include "mech/view/QxCar.h"
#include "mech/view/RopeNode.h"
#include "mech/view/ToolsMenu.h"
#include "mech/view/popup/BearingMechanicPopup.h"
#include "mech/view/popup/CommonMechanicPopup.h"
#include "mech/view/popup/CompoundMechanicPopup.h"
#include "mech/view/popup/OfficialMechanicPopup.h"
#include "mech/view/popup/PopupRowClasses.h"
#include "mech/view/popup/SimpleMechanicPopup.h"
#include "mech/view/popup/SpringJointPopup.h"
#include "mech/view/popup/SpringTensionPopup.h"
#include "mech/view/popup/ThrusterSensorPopup.h"
#include "mech/view/sprintTool/SpringTension.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "physics/view/popup_view/MyExperimentCreatePopup.h"
#include "physics/view/popup_view/MyExperimentPopup.h"
#include "physics/view/property/MinPropertySet.h"
#include "physics/view/property/PropertySet.h"

namespace physics {

void registerCreatableClasses() {
  // Apparatus bases.
  mech::MechBaseClasses::registerAll();
  mech::ItemBaseClasses::registerAll();  // Box, HockBase, FluidBase
  mech::CatalogueBodyClasses::registerAll();
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::Circle::kClassName,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(mech::Circle::create()); });
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::LongBoard::kClassName,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(mech::LongBoard::create()); });
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::QxCar::kClassName,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(mech::QxCar::create()); });
  mech::RopeNode::registerClass();  // rope links
  mech::Gear::registerClass();      // drawn gears
  mech::JointViewClasses::registerAll();  // weld, rope, bearing, gear and spring views
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::SpringTension::kClassName,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(mech::SpringTension::create()); });
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, mech::PhasePosition::kClassName,
      [] { return std::static_pointer_cast<experimentalApparatus::EABase>(mech::PhasePosition::create()); });
  mech::MechWorldObj::registerClass();  // the world record of every snapshot
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, physics::MinPropertySet::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(physics::MinPropertySet::create()); });
  physics::MyExperimentCreatePopup::registerPopupClass();  // the save form
  physics::MyExperimentPopup::registerPopupClass();        // the list of saved experiments
  physics::LoginPopup::registerPopupClass();               // the login and registration popup
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, physics::PropertySet::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(physics::PropertySet::create()); });
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, mech::SpringTensionPopup::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(mech::SpringTensionPopup::create()); });
  mech::PopupRowClasses::registerAll();  // the row types of the property popups
  // The tool bar's menus.
  mech::ToolsMenu::registerClass();
  mech::ExperimentMenu::registerClass();
  mech::SimpleMechanicPopup::registerPopupClass();
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, mech::CommonMechanicPopup::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(mech::CommonMechanicPopup::create()); });
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, mech::OfficialMechanicPopup::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(mech::OfficialMechanicPopup::create()); });
  physics::ClassRegister::getInstance().add<physics::IPropertySet>(
      physics::ClassRole::PropertyPanel, mech::CompoundMechanicPopup::kClassName,
      [] { return std::static_pointer_cast<physics::IPropertySet>(mech::CompoundMechanicPopup::create()); });
  mech::SpringJointPopup::registerPopupClass();      // springs
  mech::BearingMechanicPopup::registerPopupClass();  // bearings and gears
  mech::ThrusterSensorPopup::registerPopupClass();   // thrusters
  // Later packages add their registrations here.
}

}  // namespace physics
