#include "ClassTable.h"

#include "mech/MechanicsModule.h"
#include "mech/base/ItemBaseClasses.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/model/MechWorldObj.h"
#include "mech/view/CatalogueBodyClasses.h"
#include "mech/view/Circle.h"
#include "mech/view/Com_TimerNew.h"
#include "mech/view/ExperimentMenu.h"
#include "mech/view/Gear.h"
#include "mech/view/LongBoard.h"
#include "mech/view/PulleyLongBoard.h"
#include "mech/view/Crownblockboard.h"
#include "mech/view/QxDesk.h"
#include "mech/view/WoodPad.h"
#include "mech/view/LongBoardTM.h"
#include "mech/view/Nail.h"
#include "mech/view/RayPen.h"
#include "mech/view/QxRubberTest.h"
#include "mech/view/Ring.h"
#include "mech/view/parallelogram/ParallelogramRule.h"
#include "mech/view/RubberBand.h"
#include "mech/view/MotionComposition.h"
#include "mech/view/PhasePosition.h"
#include "mech/view/SpringVibrator.h"
#include "mech/view/ForcedVibration.h"
#include "mech/view/ConicalPendulum.h"
#include "mech/view/JianXieYDY.h"
#include "mech/view/L_lineDou.h"
#include "mech/view/SpringSystem.h"
#include "mech/view/FreeFallMotion.h"
#include "mech/view/GalileoExp.h"
#include "mech/view/Torricelli.h"
#include "mech/view/CentripetalForce.h"
#include "mech/view/CentryfugalCar.h"
#include "mech/view/DryingBarrel.h"
#include "mech/view/RollingPendulum.h"
#include "mech/view/TanJQLQY.h"
#include "mech/view/CurvilinearMotion.h"
#include "mech/view/Wave3Btn.h"
#include "mech/view/PingpaoExp.h"
#include "mech/view/EnergyAndPotential.h"
#include "mech/view/TwoPendulum.h"
#include "mech/view/MomentumExp.h"
#include "mech/view/NewtonBall.h"
#include "mech/view/QxCar.h"
#include "mech/view/RopeNode.h"
#include "mech/view/HTickerTimer.h"
#include "mech/view/HpaperTicker.h"
#include "mech/view/VTickerTimer.h"
#include "mech/view/VpaperTicker.h"
#include "mech/view/TickerTimer.h"
#include "mech/view/AirTrack.h"
#include "mech/view/CurvedTrack.h"
#include "mech/view/airTrack/AirTrackCar1.h"
#include "mech/view/airTrack/AirTrackCar2.h"
#include "mech/view/airTrack/AirTrackCar3.h"
#include "mech/view/airTrack/AirTrackCar4.h"
#include "mech/view/ToolsMenu.h"
#include "mech/view/form/Form.h"
#include "mech/view/popup/BearingMechanicPopup.h"
#include "mech/view/popup/CommonMechanicPopup.h"
#include "mech/view/popup/CompoundMechanicPopup.h"
#include "mech/view/popup/OfficialMechanicPopup.h"
#include "mech/view/popup/PopupRowClasses.h"
#include "mech/view/popup/SimpleMechanicPopup.h"
#include "mech/view/popup/SpringJointPopup.h"
#include "mech/view/popup/SpringTensionPopup.h"
#include "mech/view/popup/PascalToolNewPopup.h"
#include "mech/view/popup/RulerPopup.h"
#include "mech/view/popup/VernierCaliperPopup.h"
#include "mech/view/popup/StandInMechanicPopup.h"
#include "mech/view/popup/ThrusterSensorPopup.h"
#include "mech/view/sprintTool/SpringTension.h"
#include "mech/view/aluminum/FiftyLvblock.h"
#include "mech/view/aluminum/FiveLublock.h"
#include "mech/view/aluminum/TenLublock.h"
#include "mech/view/hockcode/Hockcode.h"
#include "mech/view/Furredceiling.h"
#include "mech/view/Furredceiling2.h"
#include "mech/view/GouSpringBottom.h"
#include "mech/view/plasticplate/IrregularPlasticplate.h"
#include "mech/view/weight/FiftyWeight.h"
#include "mech/view/weight/FiveWeight.h"
#include "mech/view/weight/OneHundredWeight.h"
#include "mech/view/weight/TenWeight.h"
#include "mech/view/weight/TwentyWeight.h"
#include "mech/view/weight/TwoHundredWeight.h"
#include "mech/view/weight/WeightBox.h"
#include "mech/view/leverRule/LeverRule.h"
#include "mech/view/Balance.h"
#include "mech/view/CavendishBalance.h"
#include "mech/view/SmallDeformation.h"
#include "mech/view/popup/HookWoodPopup.h"
#include "mech/view/popup/PulleyLongBoardPopup.h"
#include "mech/view/popup/QxCarPopup.h"
#include "mech/view/popup/LongBoardPopup.h"
#include "mech/view/popup/WoodSlopesPlanePopup.h"
#include "mech/view/WoodSlopesPlane.h"
#include "mech/view/HorizontalMotion.h"
#include "mech/view/VerticalDrop.h"
#include "mech/view/popup/TenLublockPopup.h"
#include "mech/view/popup/FluidMechanicPopup.h"
#include "mech/view/popup/PullCompPopup.h"
#include "mech/view/pulley/PullComp.h"
#include "mech/view/popup/FixedPulleyCompPopup.h"
#include "mech/view/pulleyComp/FixedPulleyComp.h"
#include "mech/view/wood/HookWood.h"
#include "mech/view/Graduate.h"
#include "mech/view/LittlePail.h"
#include "mech/view/OverflowCup.h"
#include "mech/view/WaterBeaker.h"
#include "mech/view/WaterBeaker2.h"
#include "mech/view/WaterBeaker3.h"
#include "mech/view/WaterBeaker4.h"
#include "mech/view/micrometer/SpiralMicrometer.h"
#include "mech/view/pascal/PascalToolNew.h"
#include "mech/view/ruler/Ruler.h"
#include "mech/view/vernier/VernierCaliper.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "physics/view/popup_view/PersonalCenterPopup.h"
#include "physics/view/popup_view/SettingPopup.h"
#include "physics/view/popup_view/MyExperimentCreatePopup.h"
#include "physics/view/popup_view/MyExperimentPopup.h"
#include "physics/view/property/MinPropertySet.h"
#include "physics/view/property/PropertySet.h"

namespace physics {

void registerCreatableClasses() {
  using experimentalApparatus::EABase;
  auto& reg = ClassRegister::getInstance();
  // Apparatus bases.
  mech::MechBaseClasses::registerAll();
  mech::ItemBaseClasses::registerAll();  // Box, HockBase, FluidBase
  mech::CatalogueBodyClasses::registerAll();
  reg.addCreatables<EABase, mech::Circle, mech::LongBoard, mech::QxCar>(ClassRole::Apparatus);
  // The second-law board; its two hooks are rebuilt by it, never saved.
  reg.addCreatables<EABase, mech::PulleyLongBoard>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::Crownblockboard>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::QxDesk, mech::WoodPad>(ClassRole::Apparatus);  // lab table and wedge
  reg.addCreatables<EABase, mech::WoodSlopesPlane>(ClassRole::Apparatus);  // the slope and plane
  reg.addCreatables<EABase, mech::HorizontalMotion>(ClassRole::Apparatus);  // the horizontal-motion launcher
  reg.addCreatables<EABase, mech::VerticalDrop>(ClassRole::Apparatus);  // the hammer and plate
  // Rubber bands, the nail, the band launcher board (its cart and post are
  // rebuilt by it) and the ring (its hooks are saved inside its record).
  reg.addCreatables<EABase, mech::QxRubberTest, mech::RubberBand, mech::Nail, mech::LongBoardTM,
                    mech::Ring>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::ParallelogramRule>(ClassRole::Apparatus);  // force parallelogram, on a ring
  reg.addCreatables<EABase, mech::RayPen>(ClassRole::Apparatus);  // the light-ray pen
  reg.addCreatables<EABase, mech::HTickerTimer, mech::HpaperTicker>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::VTickerTimer, mech::VpaperTicker>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::TickerTimer>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::AirTrack, mech::AirTrackCar1, mech::AirTrackCar2, mech::AirTrackCar3,
                    mech::AirTrackCar4>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::CurvedTrack>(ClassRole::Apparatus);
  mech::RopeNode::registerClass();        // rope links
  mech::Gear::registerClass();            // drawn gears
  mech::JointViewClasses::registerAll();  // weld, rope, bearing, gear and spring views
  reg.addCreatables<EABase, mech::SpringTension, mech::PhasePosition>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::SpringVibrator, mech::ForcedVibration>(ClassRole::Apparatus);  // oscillators
  // Demonstrations that move by their own formulas.
  reg.addCreatables<EABase, mech::ConicalPendulum, mech::JianXieYDY, mech::SpringSystem, mech::Wave3Btn,
                    mech::L_lineDou>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::PingpaoExp, mech::MotionComposition>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::FreeFallMotion, mech::GalileoExp, mech::CurvilinearMotion>(
      ClassRole::Apparatus);  // tube, incline, recorded paths
  reg.addCreatables<EABase, mech::Torricelli>(ClassRole::Apparatus);  // mercury tube
  reg.addCreatables<EABase, mech::CentryfugalCar, mech::DryingBarrel, mech::CentripetalForce>(
      ClassRole::Apparatus);  // circular-motion animations
  reg.addCreatables<EABase, mech::RollingPendulum, mech::TanJQLQY>(ClassRole::Apparatus);  // looping clips
  reg.addCreatables<EABase, mech::TwoPendulum, mech::EnergyAndPotential>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::FiftyLvblock, mech::FiveLublock, mech::TenLublock, mech::Hockcode,
                    mech::HookWood>(ClassRole::Apparatus);  // hung from the spring scale
  // Ceiling mounts: their hooks are rebuilt by them, never saved.
  reg.addCreatables<EABase, mech::Furredceiling, mech::Furredceiling2>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::GouSpringBottom>(ClassRole::Apparatus);  // Hooke's law
  reg.addCreatables<EABase, mech::IrregularPlasticplate>(ClassRole::Apparatus);  // centre of gravity
  reg.addCreatables<EABase, mech::WeightBox, mech::FiveWeight, mech::TenWeight, mech::TwentyWeight,
                    mech::FiftyWeight, mech::OneHundredWeight, mech::TwoHundredWeight>(
      ClassRole::Apparatus);  // slotted weights and their box
  reg.addCreatables<EABase, mech::LeverRule, mech::Balance>(ClassRole::Apparatus);  // statics
  reg.addCreatables<EABase, mech::CavendishBalance>(ClassRole::Apparatus);  // torsion balance
  reg.addCreatables<EABase, mech::SmallDeformation>(ClassRole::Apparatus);  // small-deformation desk
  reg.addCreatables<EABase, mech::WaterBeaker, mech::WaterBeaker2, mech::WaterBeaker3, mech::WaterBeaker4,
                    mech::Graduate, mech::OverflowCup, mech::LittlePail>(ClassRole::Apparatus);  // liquids
  reg.addCreatables<EABase, mech::PascalToolNew>(ClassRole::Apparatus);  // the liquid-pressure gauge
  reg.addCreatables<EABase, mech::Com_TimerNew>(ClassRole::Apparatus);  // the stopwatch
  reg.addCreatables<EABase, mech::PullComp>(ClassRole::Apparatus);  // pulleys
  reg.addCreatables<EABase, mech::FixedPulleyComp>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::MomentumExp, mech::NewtonBall>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::VernierCaliper, mech::SpiralMicrometer, mech::Ruler>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::Form>(ClassRole::Apparatus);
  mech::MechWorldObj::registerClass();  // the world record of every snapshot
  reg.addCreatable<IPropertySet, MinPropertySet>(ClassRole::PropertyPanel);
  MyExperimentCreatePopup::registerPopupClass();  // the save form
  MyExperimentPopup::registerPopupClass();        // the list of saved experiments
  LoginPopup::registerPopupClass();               // the login and registration popup
  PersonalCenterPopup::registerPopupClass();      // the profile of the logged-in account
  SettingPopup::registerPopupClass();             // the account settings and their panes
  reg.addCreatables<IPropertySet, PropertySet, mech::SpringTensionPopup>(ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::TenLublockPopup, mech::HookWoodPopup>(ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::PulleyLongBoardPopup>(ClassRole::PropertyPanel);  // the smooth switch
  // The trolley's mass, the long board's and the slope's surfaces.
  reg.addCreatables<IPropertySet, mech::QxCarPopup, mech::LongBoardPopup, mech::WoodSlopesPlanePopup>(
      ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::FluidMechanicPopup>(ClassRole::PropertyPanel);  // liquids
  reg.addCreatables<IPropertySet, mech::PascalToolNewPopup>(ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::PullCompPopup>(ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::FixedPulleyCompPopup>(ClassRole::PropertyPanel);
  reg.addCreatables<IPropertySet, mech::VernierCaliperPopup, mech::RulerPopup>(ClassRole::PropertyPanel);
  mech::PopupRowClasses::registerAll();  // the row types of the property popups
  // The tool bar's menus.
  mech::ToolsMenu::registerClass();
  mech::ExperimentMenu::registerClass();
  mech::SimpleMechanicPopup::registerPopupClass();
  mech::StandInMechanicPopup::registerPopupClass();  // for an apparatus whose popup is not registered
  reg.addCreatables<IPropertySet, mech::CommonMechanicPopup, mech::OfficialMechanicPopup,
                    mech::CompoundMechanicPopup>(ClassRole::PropertyPanel);
  mech::SpringJointPopup::registerPopupClass();      // springs
  mech::BearingMechanicPopup::registerPopupClass();  // bearings and gears
  mech::ThrusterSensorPopup::registerPopupClass();   // thrusters
  // The module the shell starts last in start-up and asks for the tool and the world's state.
  mech::MechanicsModule::install();
  // Later packages add their registrations here.
}

}  // namespace physics
