/*
 * Puts the classes the lab makes by name into the shared ClassRegister before anything asks for
 * them. Direct calls give a base, one or more classes and a role; static functions of a class or
 * package take no arguments, so those choices are settled inside them. Apparatus rows lead, the
 * property panels, pop-ups and menus follow, and a module is installed at the end. GpuMain::init
 * calls this just before it sends START_UP and later looks a class up by role and name together,
 * so a row needs the right role as well as the right class.
 */
#include "ClassTable.h"

#include "mech/MechanicsModule.h"
#include "mech/base/ItemBaseClasses.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/model/MechWorldObj.h"
#include "mech/body/CatalogueBodyClasses.h"
#include "mech/body/Circle.h"
#include "mech/apparatus/stopwatch/Com_TimerNew.h"
#include "mech/bench/ExperimentMenu.h"
#include "mech/body/Gear.h"
#include "mech/apparatus/longBoard/LongBoard.h"
#include "mech/apparatus/longBoard/PulleyLongBoard.h"
#include "mech/apparatus/twoPulleyBoard/Crownblockboard.h"
#include "mech/apparatus/longBoard/QxDesk.h"
#include "mech/apparatus/longBoard/WoodPad.h"
#include "mech/apparatus/longBoard/LongBoardTM.h"
#include "mech/apparatus/nail/Nail.h"
#include "mech/apparatus/rayPen/RayPen.h"
#include "mech/apparatus/rubberBand/QxRubberTest.h"
#include "mech/apparatus/forceParallelogram/Ring.h"
#include "mech/apparatus/forceParallelogram/ParallelogramRule.h"
#include "mech/apparatus/rubberBand/RubberBand.h"
#include "mech/apparatus/motionComposition/MotionComposition.h"
#include "mech/apparatus/pendulum/PhasePosition.h"
#include "mech/apparatus/springVibrator/SpringVibrator.h"
#include "mech/apparatus/forcedVibration/ForcedVibration.h"
#include "mech/apparatus/conicalPendulum/ConicalPendulum.h"
#include "mech/apparatus/harmonicTracer/JianXieYDY.h"
#include "mech/apparatus/shakenRope/L_lineDou.h"
#include "mech/apparatus/resonance/SpringSystem.h"
#include "mech/apparatus/freeFall/FreeFallMotion.h"
#include "mech/apparatus/doubleIncline/GalileoExp.h"
#include "mech/apparatus/torricelli/Torricelli.h"
#include "mech/apparatus/centripetalForce/CentripetalForce.h"
#include "mech/apparatus/centrifugalCar/CentryfugalCar.h"
#include "mech/apparatus/dryingBarrel/DryingBarrel.h"
#include "mech/apparatus/rollingPendulum/RollingPendulum.h"
#include "mech/apparatus/blownPapers/TanJQLQY.h"
#include "mech/apparatus/curvilinearMotion/CurvilinearMotion.h"
#include "mech/apparatus/wave/Wave3Btn.h"
#include "mech/apparatus/projectile/PingpaoExp.h"
#include "mech/apparatus/pegPendulum/EnergyAndPotential.h"
#include "mech/apparatus/twoPendulum/TwoPendulum.h"
#include "mech/apparatus/momentum/MomentumExp.h"
#include "mech/apparatus/newtonsCradle/NewtonBall.h"
#include "mech/apparatus/longBoard/QxCar.h"
#include "mech/body/RopeNode.h"
#include "mech/apparatus/tickerTimer/HTickerTimer.h"
#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "mech/apparatus/tickerTimer/VTickerTimer.h"
#include "mech/apparatus/tickerTimer/VpaperTicker.h"
#include "mech/apparatus/tickerTimer/TickerTimer.h"
#include "mech/apparatus/airTrack/AirTrack.h"
#include "mech/apparatus/curvedTrack/CurvedTrack.h"
#include "mech/apparatus/airTrack/AirTrackCar1.h"
#include "mech/apparatus/airTrack/AirTrackCar2.h"
#include "mech/apparatus/airTrack/AirTrackCar3.h"
#include "mech/apparatus/airTrack/AirTrackCar4.h"
#include "mech/bench/ToolsMenu.h"
#include "mech/apparatus/dataTable/Form.h"
#include "mech/popup/BearingMechanicPopup.h"
#include "mech/popup/CommonMechanicPopup.h"
#include "mech/popup/CompoundMechanicPopup.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "mech/popup/PopupRowClasses.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "mech/popup/SpringJointPopup.h"
#include "mech/apparatus/springScale/SpringTensionPopup.h"
#include "mech/apparatus/pressureGauge/PascalToolNewPopup.h"
#include "mech/apparatus/ruler/RulerPopup.h"
#include "mech/apparatus/vernierCaliper/VernierCaliperPopup.h"
#include "mech/popup/StandInMechanicPopup.h"
#include "mech/popup/ThrusterSensorPopup.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/aluminumBlock/FiveLublock.h"
#include "mech/apparatus/aluminumBlock/TenLublock.h"
#include "mech/apparatus/hookedWeight/Hockcode.h"
#include "mech/apparatus/ceiling/Furredceiling.h"
#include "mech/apparatus/ceiling/Furredceiling2.h"
#include "mech/apparatus/hookSpring/GouSpringBottom.h"
#include "mech/apparatus/gravityPlate/IrregularPlasticplate.h"
#include "mech/apparatus/weights/FiftyWeight.h"
#include "mech/apparatus/weights/FiveWeight.h"
#include "mech/apparatus/weights/OneHundredWeight.h"
#include "mech/apparatus/weights/TenWeight.h"
#include "mech/apparatus/weights/TwentyWeight.h"
#include "mech/apparatus/weights/TwoHundredWeight.h"
#include "mech/apparatus/weights/WeightBox.h"
#include "mech/apparatus/lever/LeverRule.h"
#include "mech/apparatus/balance/Balance.h"
#include "mech/apparatus/torsionBalance/CavendishBalance.h"
#include "mech/apparatus/smallDeformation/SmallDeformation.h"
#include "mech/apparatus/hookWood/HookWoodPopup.h"
#include "mech/apparatus/longBoard/PulleyLongBoardPopup.h"
#include "mech/apparatus/longBoard/QxCarPopup.h"
#include "mech/apparatus/longBoard/LongBoardPopup.h"
#include "mech/popup/WoodSlopesPlanePopup.h"
#include "mech/apparatus/slope/WoodSlopesPlane.h"
#include "mech/apparatus/horizontalMotion/HorizontalMotion.h"
#include "mech/apparatus/verticalDrop/VerticalDrop.h"
#include "mech/apparatus/aluminumBlock/TenLublockPopup.h"
#include "mech/apparatus/beaker/FluidMechanicPopup.h"
#include "mech/apparatus/pulleyBlock/PullCompPopup.h"
#include "mech/apparatus/pulleyBlock/PullComp.h"
#include "mech/apparatus/fixedPulley/FixedPulleyCompPopup.h"
#include "mech/apparatus/fixedPulley/FixedPulleyComp.h"
#include "mech/apparatus/hookWood/HookWood.h"
#include "mech/apparatus/beaker/Graduate.h"
#include "mech/apparatus/beaker/LittlePail.h"
#include "mech/apparatus/beaker/OverflowCup.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/apparatus/beaker/WaterBeaker2.h"
#include "mech/apparatus/beaker/WaterBeaker3.h"
#include "mech/apparatus/beaker/WaterBeaker4.h"
#include "mech/apparatus/micrometer/SpiralMicrometer.h"
#include "mech/apparatus/pressureGauge/PascalToolNew.h"
#include "mech/apparatus/ruler/Ruler.h"
#include "mech/apparatus/vernierCaliper/VernierCaliper.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/popup_view/LoginPopup.h"
#include "physics/view/popup_view/PersonalCenterPopup.h"
#include "physics/view/popup_view/SettingPopup.h"
#include "physics/view/popup_view/MyExperimentCreatePopup.h"
#include "physics/view/popup_view/MyExperimentPopup.h"
#include "physics/view/property/MinPropertySet.h"
#include "physics/view/property/PropertySet.h"

namespace physics {

// START_UP runs the whole start-up sequence inside its send, so a class added after that call
// would come too late for anything start-up creates. GpuMain::init returns early on a second call,
// so it runs this table once. Leaving a row out still compiles; the gap shows only when something
// asks for the class by name.
void registerCreatableClasses() {
  using experimentalApparatus::EABase;
  // The reference matters: rows added to a copy would be missing when GpuMain calls getInstance()
  // again to look up a class.
  auto& reg = ClassRegister::getInstance();
  // Apparatus bases.
  mech::MechBaseClasses::registerAll();
  mech::ItemBaseClasses::registerAll();  // Box, HockBase, FluidBase
  mech::CatalogueBodyClasses::registerAll();
  // The first type is the base and the others are the classes to register, so this one call makes
  // three entries under Apparatus. The header of every class listed must be included above.
  reg.addCreatables<EABase, mech::Circle, mech::LongBoard, mech::QxCar>(ClassRole::Apparatus);
  // The second-law board; its two hooks are rebuilt by it, never saved.
  reg.addCreatables<EABase, mech::PulleyLongBoard>(ClassRole::Apparatus);
  // One class in a call or several makes no difference to the entries, as long as base and role
  // are the same. The grouping only helps the reader.
  reg.addCreatables<EABase, mech::Crownblockboard>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::QxDesk, mech::WoodPad>(ClassRole::Apparatus);  // lab table and wedge
  // Its panel, WoodSlopesPlanePopup, has a row of its own under PropertyPanel further down.
  // Nothing here ties the two rows together, so a change to one must be checked against the other
  // by hand.
  reg.addCreatables<EABase, mech::WoodSlopesPlane>(ClassRole::Apparatus);  // the slope and plane
  reg.addCreatables<EABase, mech::HorizontalMotion>(ClassRole::Apparatus);  // the horizontal-motion launcher
  reg.addCreatables<EABase, mech::VerticalDrop>(ClassRole::Apparatus);  // the hammer and plate
  // Rubber bands, the nail, the band launcher board (its cart and post are
  // rebuilt by it) and the ring (its hooks are saved inside its record).
  reg.addCreatables<EABase, mech::QxRubberTest, mech::RubberBand, mech::Nail, mech::LongBoardTM,
                    mech::Ring>(ClassRole::Apparatus);
  // Ring, on which this one sits, has its own entry in the call before. Registering either does
  // not bring in the other.
  reg.addCreatables<EABase, mech::ParallelogramRule>(ClassRole::Apparatus);  // force parallelogram, on a ring
  reg.addCreatables<EABase, mech::RayPen>(ClassRole::Apparatus);  // the light-ray pen
  // Two separate classes, so two entries: with HTickerTimer alone, HpaperTicker could not be made
  // by name. The V pair below follows the same pattern.
  reg.addCreatables<EABase, mech::HTickerTimer, mech::HpaperTicker>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::VTickerTimer, mech::VpaperTicker>(ClassRole::Apparatus);
  // A third class beside the H and V ones. Entries are made for the types listed, so it needs its
  // own, whatever it shares with them.
  reg.addCreatables<EABase, mech::TickerTimer>(ClassRole::Apparatus);
  // The four cars are four types, not one type with a number. Another car would need its header
  // above and its name in this list.
  reg.addCreatables<EABase, mech::AirTrack, mech::AirTrackCar1, mech::AirTrackCar2, mech::AirTrackCar3,
                    mech::AirTrackCar4>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::CurvedTrack>(ClassRole::Apparatus);
  // No base or role is given at this call or the next; both are settled inside the class, so that
  // is where to look before changing how it is registered.
  mech::RopeNode::registerClass();        // rope links
  mech::Gear::registerClass();            // drawn gears
  mech::JointViewClasses::registerAll();  // weld, rope, bearing, gear and spring views
  // The panel for SpringTension, SpringTensionPopup, is registered below in the same call as the
  // general PropertySet.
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
  // The spellings differ (Lv in one, Lu in two) and must stay so: classes are created by qualified
  // name, and a saved record may hold that name. Tidying one would cut it off from such records.
  reg.addCreatables<EABase, mech::FiftyLvblock, mech::FiveLublock, mech::TenLublock, mech::Hockcode,
                    mech::HookWood>(ClassRole::Apparatus);  // hung from the spring scale
  // Ceiling mounts: their hooks are rebuilt by them, never saved.
  reg.addCreatables<EABase, mech::Furredceiling, mech::Furredceiling2>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::GouSpringBottom>(ClassRole::Apparatus);  // Hooke's law
  reg.addCreatables<EABase, mech::IrregularPlasticplate>(ClassRole::Apparatus);  // centre of gravity
  // Seven entries: the box and six weights. The box's entry does not cover the weights, which can
  // each be asked for by name.
  reg.addCreatables<EABase, mech::WeightBox, mech::FiveWeight, mech::TenWeight, mech::TwentyWeight,
                    mech::FiftyWeight, mech::OneHundredWeight, mech::TwoHundredWeight>(
      ClassRole::Apparatus);  // slotted weights and their box
  reg.addCreatables<EABase, mech::LeverRule, mech::Balance>(ClassRole::Apparatus);  // statics
  reg.addCreatables<EABase, mech::CavendishBalance>(ClassRole::Apparatus);  // torsion balance
  reg.addCreatables<EABase, mech::SmallDeformation>(ClassRole::Apparatus);  // small-deformation desk
  // Seven vessels, but one panel for liquids below, FluidMechanicPopup. So a panel cannot be found
  // just by adding "Popup" to the name of the apparatus.
  reg.addCreatables<EABase, mech::WaterBeaker, mech::WaterBeaker2, mech::WaterBeaker3, mech::WaterBeaker4,
                    mech::Graduate, mech::OverflowCup, mech::LittlePail>(ClassRole::Apparatus);  // liquids
  reg.addCreatables<EABase, mech::PascalToolNew>(ClassRole::Apparatus);  // the liquid-pressure gauge
  reg.addCreatables<EABase, mech::Com_TimerNew>(ClassRole::Apparatus);  // the stopwatch
  // PullComp and FixedPulleyComp are separate classes, and each has a panel row of its own below.
  reg.addCreatables<EABase, mech::PullComp>(ClassRole::Apparatus);  // pulleys
  reg.addCreatables<EABase, mech::FixedPulleyComp>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::MomentumExp, mech::NewtonBall>(ClassRole::Apparatus);
  // VernierCaliper and Ruler have panels named after them below; SpiralMicrometer has none in this
  // table.
  reg.addCreatables<EABase, mech::VernierCaliper, mech::SpiralMicrometer, mech::Ruler>(ClassRole::Apparatus);
  reg.addCreatables<EABase, mech::Form>(ClassRole::Apparatus);
  // Since every snapshot carries this record, losing this row would affect all saved scenes, not
  // just those that use one apparatus.
  mech::MechWorldObj::registerClass();  // the world record of every snapshot
  // From here on direct calls change both base and role: panels derive from IPropertySet and are
  // looked up as PropertyPanel. A panel left under Apparatus would not be found by a lookup for a
  // panel.
  reg.addCreatable<IPropertySet, MinPropertySet>(ClassRole::PropertyPanel);
  // This pop-up and the four after it belong to namespace physics, as this function does, so they
  // need no prefix; the mech ones do.
  MyExperimentCreatePopup::registerPopupClass();  // the save form
  MyExperimentPopup::registerPopupClass();        // the list of saved experiments
  LoginPopup::registerPopupClass();               // the login and registration popup
  PersonalCenterPopup::registerPopupClass();      // the profile of the logged-in account
  SettingPopup::registerPopupClass();             // the account settings and their panes
  reg.addCreatables<IPropertySet, PropertySet, mech::SpringTensionPopup>(ClassRole::PropertyPanel);
  // Of the three aluminium blocks above, TenLublock alone has a panel named after it here.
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
  // The rows inside a panel are types of their own. Registering a panel does not register them, so
  // a new row type must be added in that package's function.
  mech::PopupRowClasses::registerAll();  // the row types of the property popups
  // The tool bar's menus.
  mech::ToolsMenu::registerClass();
  // The menus register themselves like the pop-ups, but through registerClass rather than
  // registerPopupClass.
  mech::ExperimentMenu::registerClass();
  mech::SimpleMechanicPopup::registerPopupClass();
  mech::StandInMechanicPopup::registerPopupClass();  // for an apparatus whose popup is not registered
  // These three are listed directly with base and role, while the neighbouring pop-ups use their
  // own static function. Both ways must be searched to learn whether a panel is registered.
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
