/*
 * Supplies the apparatus catalogue as XML text compiled into the program, so no file has to be
 * read for it. The text is one constant with a single menu of 97 entries: 67 free, 23 paid and 7
 * assist. Ids run from 1 to 97 without a repeat across the groups, whereas `sortId` starts again
 * at 1 in the paid and assist groups, so it identifies an entry only together with its group.
 * Nothing is parsed or checked here; a mistake in the markup shows only when a caller parses the
 * text.
 */
#include "physics/model/catalogue/BuiltInCatalogue.h"

namespace physics {

namespace {
// Groups: free (basic tab), paid (senior tab), assist (pictures without a body).
// Icons name pictures of the common atlas; a missing one leaves the tile blank.
constexpr std::string_view kCatalogue = R"xml(<?xml version="1.0" encoding="utf-8"?>
<root>
  <menu name="力学实验室" ename="Mechanics Lab">
    <free id="1" sortId="1" name="弹簧测力计" ename="Spring Scale" icon="icon_springtension" definitionName="cn.com.mirelo.mech.view.sprintTool::SpringTension" intro="测量拉力，量程 5 N、10 N、20 N。" eintro="Measures a pull; ranges 5 N, 10 N and 20 N." isbasic="1"/>
    <free id="2" sortId="2" name="砝码盒" ename="Weight Box" icon="icon_weightbox" definitionName="cn.com.mirelo.mech.view.weight::WeightBox" intro="一盒七个砝码，用镊子取用。" eintro="A tray of seven weights, taken with tweezers." isbasic="1"/>
    <free id="3" sortId="3" name="5 g 砝码" ename="5 g Weight" icon="icon_fiveweight" definitionName="cn.com.mirelo.mech.view.weight::FiveWeight" intro="带钩的 5 g 砝码。" eintro="A hooked 5 g weight." isbasic="1"/>
    <free id="4" sortId="4" name="10 g 砝码" ename="10 g Weight" icon="icon_tenweight" definitionName="cn.com.mirelo.mech.view.weight::TenWeight" intro="带钩的 10 g 砝码。" eintro="A hooked 10 g weight." isbasic="1"/>
    <free id="5" sortId="5" name="20 g 砝码" ename="20 g Weight" icon="icon_twentyweight" definitionName="cn.com.mirelo.mech.view.weight::TwentyWeight" intro="带钩的 20 g 砝码。" eintro="A hooked 20 g weight." isbasic="1"/>
    <free id="6" sortId="6" name="50 g 砝码" ename="50 g Weight" icon="icon_fiftyweight" definitionName="cn.com.mirelo.mech.view.weight::FiftyWeight" intro="带钩的 50 g 砝码。" eintro="A hooked 50 g weight." isbasic="1"/>
    <free id="7" sortId="7" name="100 g 砝码" ename="100 g Weight" icon="icon_onehundredweight" definitionName="cn.com.mirelo.mech.view.weight::OneHundredWeight" intro="带钩的 100 g 砝码。" eintro="A hooked 100 g weight." isbasic="1"/>
    <free id="8" sortId="8" name="200 g 砝码" ename="200 g Weight" icon="icon_twohundredweight" definitionName="cn.com.mirelo.mech.view.weight::TwoHundredWeight" intro="带钩的 200 g 砝码。" eintro="A hooked 200 g weight." isbasic="1"/>
    <free id="9" sortId="9" name="带钩木块" ename="Hooked Block" icon="icon_hookwood" definitionName="cn.com.mirelo.mech.view.wood::HookWood" intro="滑动摩擦实验用的木块。" eintro="The wooden block of the sliding-friction experiments." isbasic="1"/>
    <free id="10" sortId="10" name="50 g 铝块" ename="50 g Aluminium Block" icon="icon_fiftylvblock" definitionName="cn.com.mirelo.mech.view.aluminum::FiftyLvblock" intro="带钩的大铝块。" eintro="A large aluminium block with a hook." isbasic="1"/>
    <free id="11" sortId="11" name="5 g 铝块" ename="5 g Aluminium Block" icon="icon_fivelublock" definitionName="cn.com.mirelo.mech.view.aluminum::FiveLublock" intro="带钩的小铝块。" eintro="A small aluminium block with a hook." isbasic="1"/>
    <free id="12" sortId="12" name="可选质量铝块" ename="Aluminium Block" icon="icon_tenlublock" definitionName="cn.com.mirelo.mech.view.aluminum::TenLublock" intro="质量可选的带钩铝块。" eintro="A hooked aluminium block of a chosen mass." isbasic="1"/>
    <free id="13" sortId="13" name="钩码" ename="Hooked Weight" icon="icon_hockcode" definitionName="cn.com.mirelo.mech.view.hockcode::Hockcode" intro="上下都有钩，可以串挂。" eintro="Hooks above and below, to hang in a chain." isbasic="1"/>
    <free id="14" sortId="14" name="弹簧" ename="Hook Spring" icon="icon_gouspringbottom" definitionName="cn.com.mirelo.mech.view::GouSpringBottom" intro="两端带钩的螺旋弹簧。" eintro="A coil spring with a hook at each end." isbasic="1"/>
    <free id="15" sortId="15" name="吊顶（绳）" ename="Ceiling Mount (String)" icon="icon_furredceiling" definitionName="cn.com.mirelo.mech.view::Furredceiling" intro="绳下挂钩的吊顶。" eintro="A ceiling bar with a hook on a string." isbasic="1"/>
    <free id="16" sortId="16" name="吊顶（钩）" ename="Ceiling Mount (Hook)" icon="icon_furredceiling2" definitionName="cn.com.mirelo.mech.view::Furredceiling2" intro="直接挂钩的吊顶。" eintro="A ceiling bar with a fixed hook." isbasic="1"/>
    <free id="17" sortId="17" name="滑轮组" ename="Pulley Block" icon="icon_pullcomp" definitionName="cn.com.mirelo.mech.view.pulley::PullComp" intro="动滑轮与定滑轮的组合。" eintro="Movable and fixed pulleys together." isbasic="1"/>
    <free id="18" sortId="18" name="定滑轮" ename="Fixed Pulley" icon="icon_fixedpulleycomp" definitionName="cn.com.mirelo.mech.view.pulleyComp::FixedPulleyComp" intro="改变拉力方向的定滑轮。" eintro="A fixed pulley that turns the pull." isbasic="1"/>
    <free id="19" sortId="19" name="杠杆" ename="Lever" icon="icon_leverrule" definitionName="cn.com.mirelo.mech.view.leverRule::LeverRule" intro="两侧各五个挂钩的杠杆。" eintro="A beam on a stand with five hooks each side." isbasic="1"/>
    <free id="20" sortId="20" name="天平" ename="Beam Balance" icon="icon_balance" definitionName="cn.com.mirelo.mech.view::Balance" intro="托盘天平，用砝码称量。" eintro="A pan balance that weighs with weights." isbasic="1"/>
    <free id="21" sortId="21" name="重心板" ename="Centre-of-Gravity Plate" icon="icon_irregularplasticplate" definitionName="cn.com.mirelo.mech.view.plasticplate::IrregularPlasticplate" intro="悬挂法找不规则薄板的重心。" eintro="Find a plate's centre of gravity by hanging it." isbasic="1"/>
    <free id="22" sortId="22" name="力的平行四边形" ename="Force Parallelogram" icon="icon_parallelogramrule" definitionName="cn.com.mirelo.mech.view.parallelogram::ParallelogramRule" intro="验证力的平行四边形定则。" eintro="Checks the parallelogram rule of forces." isbasic="1"/>
    <free id="23" sortId="23" name="圆环" ename="Ring" icon="icon_ring" definitionName="cn.com.mirelo.mech.view::Ring" intro="四个挂钩的小圆环。" eintro="A light ring with four hooks." isbasic="1"/>
    <free id="24" sortId="24" name="游标卡尺" ename="Vernier Caliper" icon="icon_verniercaliper" definitionName="cn.com.mirelo.mech.view.vernier::VernierCaliper" intro="精确测量长度。" eintro="Measures lengths precisely." isbasic="1"/>
    <free id="25" sortId="25" name="螺旋测微器" ename="Screw Micrometer" icon="icon_spiralmicrometer" definitionName="cn.com.mirelo.mech.view.micrometer::SpiralMicrometer" intro="测量微小长度。" eintro="Measures small lengths." isbasic="1"/>
    <free id="26" sortId="26" name="刻度尺" ename="Ruler" icon="icon_ruler" definitionName="cn.com.mirelo.mech.view.ruler::Ruler" intro="直尺与三角板。" eintro="Rulers and set squares." isbasic="1"/>
    <free id="27" sortId="27" name="烧杯" ename="Beaker" icon="icon_waterbeaker" definitionName="cn.com.mirelo.mech.view::WaterBeaker" intro="盛液体的烧杯。" eintro="A beaker of liquid." isbasic="1"/>
    <free id="28" sortId="28" name="量筒" ename="Measuring Cylinder" icon="icon_graduate" definitionName="cn.com.mirelo.mech.view::Graduate" intro="测量液体体积。" eintro="Measures a liquid's volume." isbasic="1"/>
    <free id="29" sortId="29" name="烧杯（大）" ename="Large Beaker" icon="icon_waterbeaker2" definitionName="cn.com.mirelo.mech.view::WaterBeaker2" intro="较大的烧杯。" eintro="A larger beaker." isbasic="1"/>
    <free id="30" sortId="30" name="水槽" ename="Water Tank" icon="icon_waterbeaker3" definitionName="cn.com.mirelo.mech.view::WaterBeaker3" intro="宽口的水槽。" eintro="A wide tank of liquid." isbasic="1"/>
    <free id="31" sortId="31" name="烧杯（小）" ename="Small Beaker" icon="icon_waterbeaker4" definitionName="cn.com.mirelo.mech.view::WaterBeaker4" intro="较小的烧杯。" eintro="A smaller beaker." isbasic="1"/>
    <free id="32" sortId="32" name="溢水杯" ename="Overflow Cup" icon="icon_overflowcup" definitionName="cn.com.mirelo.mech.view::OverflowCup" intro="排开的液体从溢口流出。" eintro="Displaced liquid flows out of the spout." isbasic="1"/>
    <free id="33" sortId="33" name="小桶" ename="Catch Pail" icon="icon_littlepail" definitionName="cn.com.mirelo.mech.view::LittlePail" intro="接住溢出的液体。" eintro="Catches the liquid that overflows." isbasic="1"/>
    <free id="34" sortId="34" name="压强计" ename="Pressure Gauge" icon="icon_pascaltoolnew" definitionName="cn.com.mirelo.mech.view.pascal::PascalToolNew" intro="测量液体内部压强。" eintro="Measures the pressure inside a liquid." isbasic="1"/>
    <free id="35" sortId="35" name="激光笔" ename="Light-Ray Pen" icon="icon_raypen" definitionName="cn.com.mirelo.mech.view::RayPen" intro="射出一束光线。" eintro="Shines a ray of light." isbasic="1"/>
    <free id="36" sortId="36" name="微小形变" ename="Small Deformation" icon="icon_smalldeformation" definitionName="cn.com.mirelo.mech.view::SmallDeformation" intro="用光放大微小形变。" eintro="Shows a tiny deformation with light." isbasic="1"/>
    <free id="37" sortId="37" name="扭秤" ename="Torsion Balance" icon="icon_cavendishbalance" definitionName="cn.com.mirelo.mech.view::CavendishBalance" intro="扭秤实验装置。" eintro="The torsion-balance set-up." isbasic="1"/>
    <free id="38" sortId="38" name="秒表" ename="Stopwatch" icon="icon_com_timernew" definitionName="cn.com.mirelo.mech.view::Com_TimerNew" intro="计时用的秒表。" eintro="Times an experiment." isbasic="1"/>
    <free id="39" sortId="39" name="数据表" ename="Data Table" icon="icon_form" definitionName="cn.com.mirelo.mech.view.form::Form" intro="记录数据并作图。" eintro="Write down data and plot it." isbasic="1"/>
    <free id="40" sortId="40" name="小车" ename="Trolley" icon="icon_qxcar" definitionName="cn.com.mirelo.mech.view::QxCar" intro="实验小车。" eintro="The lab trolley." isbasic="1"/>
    <free id="41" sortId="41" name="长木板" ename="Long Board" icon="icon_longboard" definitionName="cn.com.mirelo.mech.view::LongBoard" intro="可倾斜的长木板。" eintro="A long board that can be tilted." isbasic="1"/>
    <free id="42" sortId="42" name="带滑轮长木板" ename="Pulley Board" icon="icon_pulleylongboard" definitionName="cn.com.mirelo.mech.view::PulleyLongBoard" intro="一端带滑轮的长木板。" eintro="A long board with a pulley at one end." isbasic="1"/>
    <free id="43" sortId="43" name="实验桌" ename="Lab Table" icon="icon_qxdesk" definitionName="cn.com.mirelo.mech.view::QxDesk" intro="放置器材的实验桌。" eintro="A table to stand apparatus on." isbasic="1"/>
    <free id="97" sortId="97" name="木垫块" ename="Wedge" icon="icon_woodpad" definitionName="cn.com.mirelo.mech.view::WoodPad" intro="垫在桌上木板的一端下，使木板倾斜。" eintro="Pushed under a board on the table to tilt it." isbasic="1"/>
    <free id="44" sortId="44" name="橡皮筋" ename="Rubber Band" icon="icon_qxrubbertest" definitionName="cn.com.mirelo.mech.view::QxRubberTest" intro="小车实验用的橡皮筋。" eintro="The rubber band of the cart experiments." isbasic="1"/>
    <free id="45" sortId="45" name="橡皮条" ename="Rubber Strip" icon="icon_rubberband" definitionName="cn.com.mirelo.mech.view::RubberBand" intro="力学实验用的橡皮条。" eintro="A segmented rubber band for force experiments." isbasic="1"/>
    <free id="46" sortId="46" name="钉子" ename="Nail" icon="icon_nail" definitionName="cn.com.mirelo.mech.view::Nail" intro="钉在物体上挂橡皮筋。" eintro="A nail to hold rubber bands." isbasic="1"/>
    <free id="47" sortId="47" name="橡皮筋弹射板" ename="Band Launcher Board" icon="icon_longboardtm" definitionName="cn.com.mirelo.mech.view::LongBoardTM" intro="用橡皮筋弹射小车。" eintro="Launches a cart with rubber bands." isbasic="1"/>
    <free id="48" sortId="48" name="打点计时器" ename="Ticker Timer" icon="icon_htickertimer" definitionName="cn.com.mirelo.mech.view::HTickerTimer" intro="水平打点计时器。" eintro="The horizontal ticker timer." isbasic="1"/>
    <free id="49" sortId="49" name="竖直打点计时器" ename="Vertical Ticker Timer" icon="icon_vtickertimer" definitionName="cn.com.mirelo.mech.view::VTickerTimer" intro="竖直打点计时器。" eintro="The vertical ticker timer." isbasic="1"/>
    <free id="50" sortId="50" name="实时打点计时器" ename="Real-Time Ticker Timer" icon="icon_tickertimer" definitionName="cn.com.mirelo.mech.view::TickerTimer" intro="实时打点的竖直计时器。" eintro="A vertical ticker timer that marks live." isbasic="1"/>
    <free id="51" sortId="51" name="气垫导轨" ename="Air Track" icon="icon_airtrack" definitionName="cn.com.mirelo.mech.view::AirTrack" intro="无摩擦的气垫导轨与滑块。" eintro="A frictionless track with gliders." isbasic="1"/>
    <free id="93" sortId="93" name="双挂钩滑块" ename="Glider, Couplers Both Ends" icon="icon_airtrackcar1" definitionName="cn.com.mirelo.mech.view.airTrack::AirTrackCar1" intro="两端都有挂钩的滑块，相碰即连在一起。" eintro="A glider with couplers on both ends: it sticks to a coupler it meets." isbasic="1"/>
    <free id="94" sortId="94" name="无挂钩滑块" ename="Glider, No Coupler" icon="icon_airtrackcar2" definitionName="cn.com.mirelo.mech.view.airTrack::AirTrackCar2" intro="没有挂钩的滑块，只作弹性碰撞。" eintro="A glider without couplers: its collisions are elastic." isbasic="1"/>
    <free id="95" sortId="95" name="右挂钩滑块" ename="Glider, Right Coupler" icon="icon_airtrackcar3" definitionName="cn.com.mirelo.mech.view.airTrack::AirTrackCar3" intro="右端有挂钩的滑块。" eintro="A glider with a coupler on its right end." isbasic="1"/>
    <free id="96" sortId="96" name="左挂钩滑块" ename="Glider, Left Coupler" icon="icon_airtrackcar4" definitionName="cn.com.mirelo.mech.view.airTrack::AirTrackCar4" intro="左端有挂钩的滑块。" eintro="A glider with a coupler on its left end." isbasic="1"/>
    <free id="52" sortId="52" name="曲面轨道" ename="Curved Track" icon="icon_curvedtrack" definitionName="cn.com.mirelo.mech.view::CurvedTrack" intro="曲面轨道。" eintro="A curved track." isbasic="1"/>
    <free id="53" sortId="53" name="平抛发射器" ename="Horizontal Launcher" icon="icon_horizontalmotion" definitionName="cn.com.mirelo.mech.view::HorizontalMotion" intro="水平抛出小球。" eintro="Throws a ball horizontally." isbasic="1"/>
    <free id="54" sortId="54" name="平抛竖落仪" ename="Hammer and Plate" icon="icon_verticaldrop" definitionName="cn.com.mirelo.mech.view::VerticalDrop" intro="一球平抛一球竖落。" eintro="One ball thrown, one dropped." isbasic="1"/>
    <free id="55" sortId="55" name="斜面" ename="Slope and Plane" icon="icon_woodslopesplane" definitionName="cn.com.mirelo.mech.view::WoodSlopesPlane" intro="斜面与平面。" eintro="A slope joined to a plane." isbasic="1"/>
    <free id="56" sortId="56" name="双滑轮板" ename="Two-Pulley Board" icon="icon_crownblockboard" definitionName="cn.com.mirelo.mech.view::Crownblockboard" intro="装有两个滑轮的木板。" eintro="A board with two pulleys." isbasic="1"/>
    <free id="57" sortId="57" name="大钢球" ename="Large Steel Ball" icon="icon_bigball" definitionName="cn.com.mirelo.mech.view::BigBall" intro="大钢球。" eintro="A large steel ball." isbasic="1"/>
    <free id="58" sortId="58" name="小钢球" ename="Small Steel Ball" icon="icon_smallball" definitionName="cn.com.mirelo.mech.view::SmallBall" intro="小钢球。" eintro="A small steel ball." isbasic="1"/>
    <free id="59" sortId="59" name="中钢球" ename="Medium Steel Ball" icon="icon_secondaryball" definitionName="cn.com.mirelo.mech.view::Secondaryball" intro="中号钢球。" eintro="A medium steel ball." isbasic="1"/>
    <free id="60" sortId="60" name="斜木板" ename="Inclined Board" icon="icon_beveledboard" definitionName="cn.com.mirelo.mech.view::BeveledBoard" intro="固定的斜木板。" eintro="A fixed inclined board." isbasic="1"/>
    <free id="61" sortId="61" name="鸡蛋" ename="Egg" icon="icon_egg" definitionName="cn.com.mirelo.mech.view::Egg" intro="一个鸡蛋。" eintro="An egg." isbasic="1"/>
    <free id="62" sortId="62" name="石块" ename="Stone" icon="icon_stonesg" definitionName="cn.com.mirelo.mech.view::Stonesg" intro="可放入液体的石块。" eintro="A stone to dip into liquids." isbasic="1"/>
    <paid id="63" sortId="1" name="单摆" ename="Simple Pendulum" icon="icon_phaseposition" definitionName="cn.com.mirelo.mech.view::PhasePosition" intro="单摆及其位移图像。" eintro="A pendulum with its displacement plot."/>
    <paid id="64" sortId="2" name="双摆碰撞" ename="Two Pendulums" icon="icon_twopendulum" definitionName="cn.com.mirelo.mech.view::TwoPendulum" intro="两个并排的摆。" eintro="Two pendulums side by side."/>
    <paid id="65" sortId="3" name="挡板摆" ename="Pendulum with Peg" icon="icon_energyandpotential" definitionName="cn.com.mirelo.mech.view::EnergyAndPotential" intro="摆线碰到挡杆。" eintro="The string catches on a peg bar."/>
    <paid id="66" sortId="4" name="弹簧振子" ename="Spring Vibrator" icon="icon_springvibrator" definitionName="cn.com.mirelo.mech.view::SpringVibrator" intro="弹簧振子及其位移图像。" eintro="A mass on a spring with its plot."/>
    <paid id="67" sortId="5" name="受迫振动" ename="Forced Vibration" icon="icon_forcedvibration" definitionName="cn.com.mirelo.mech.view::ForcedVibration" intro="耦合摆的受迫振动。" eintro="Forced vibration of coupled pendulums."/>
    <paid id="68" sortId="6" name="共振" ename="Resonance" icon="icon_springsystem" definitionName="cn.com.mirelo.mech.view::SpringSystem" intro="凸轮驱动的共振。" eintro="Resonance driven by a cam."/>
    <paid id="69" sortId="7" name="简谐运动描迹" ename="Harmonic Tracer" icon="icon_jianxieydy" definitionName="cn.com.mirelo.mech.view::JianXieYDY" intro="描绘简谐运动图像。" eintro="Traces simple harmonic motion."/>
    <paid id="70" sortId="8" name="波的叠加" ename="Pulse Superposition" icon="icon_wave3btn" definitionName="cn.com.mirelo.mech.view::Wave3Btn" intro="两列脉冲相遇叠加。" eintro="Two pulses meet and add."/>
    <paid id="71" sortId="9" name="抖动绳子" ename="Shaken Rope" icon="icon_l_linedou" definitionName="cn.com.mirelo.mech.view::L_lineDou" intro="抖动绳子产生波。" eintro="A shaken rope makes waves."/>
    <paid id="72" sortId="10" name="离心现象" ename="Centrifugal Car" icon="icon_centryfugalcar" definitionName="cn.com.mirelo.mech.view::CentryfugalCar" intro="离心运动演示。" eintro="Shows centrifugal motion."/>
    <paid id="73" sortId="11" name="脱水桶" ename="Spin Dryer" icon="icon_dryingbarrel" definitionName="cn.com.mirelo.mech.view::DryingBarrel" intro="脱水桶演示。" eintro="A spin-drying barrel."/>
    <paid id="74" sortId="12" name="向心力演示器" ename="Centripetal Force" icon="icon_centripetalforce" definitionName="cn.com.mirelo.mech.view::CentripetalForce" intro="向心力演示器。" eintro="The centripetal-force demonstrator."/>
    <paid id="75" sortId="13" name="圆锥摆" ename="Conical Pendulum" icon="icon_conicalpendulum" definitionName="cn.com.mirelo.mech.view::ConicalPendulum" intro="圆锥摆的周期。" eintro="The period of a conical pendulum."/>
    <paid id="76" sortId="14" name="动量守恒" ename="Momentum Conservation" icon="icon_momentumexp" definitionName="cn.com.mirelo.mech.view::MomentumExp" intro="验证动量守恒。" eintro="Checks the conservation of momentum."/>
    <paid id="77" sortId="15" name="牛顿摆" ename="Newton's Cradle" icon="icon_newtonball" definitionName="cn.com.mirelo.mech.view::NewtonBall" intro="牛顿摆。" eintro="Newton's cradle."/>
    <paid id="78" sortId="16" name="平抛运动" ename="Horizontal Projectile" icon="icon_pingpaoexp" definitionName="cn.com.mirelo.mech.view::PingpaoExp" intro="研究平抛运动。" eintro="Studies horizontal projectiles."/>
    <paid id="79" sortId="17" name="运动的合成" ename="Composition of Motions" icon="icon_motioncomposition" definitionName="cn.com.mirelo.mech.view::MotionComposition" intro="运动的合成与分解。" eintro="Composition of motions."/>
    <paid id="80" sortId="18" name="曲线运动" ename="Curvilinear Paths" icon="icon_curvilinearmotion" definitionName="cn.com.mirelo.mech.view::CurvilinearMotion" intro="重放记录的曲线运动。" eintro="Replays recorded ball paths."/>
    <paid id="81" sortId="19" name="牛顿管" ename="Evacuated Tube" icon="icon_freefallmotion" definitionName="cn.com.mirelo.mech.view::FreeFallMotion" intro="真空管中的自由落体。" eintro="Free fall in an evacuated tube."/>
    <paid id="82" sortId="20" name="理想斜面" ename="Ideal Double Incline" icon="icon_galileoexp" definitionName="cn.com.mirelo.mech.view::GalileoExp" intro="伽利略理想斜面实验。" eintro="The ideal double incline."/>
    <paid id="83" sortId="21" name="托里拆利实验" ename="Torricelli Tube" icon="icon_torricelli" definitionName="cn.com.mirelo.mech.view::Torricelli" intro="测量大气压。" eintro="Measures the air pressure."/>
    <paid id="84" sortId="22" name="滚摆" ename="Rolling Pendulum" icon="icon_rollingpendulum" definitionName="cn.com.mirelo.mech.view::RollingPendulum" intro="滚摆演示。" eintro="A rolling pendulum."/>
    <paid id="85" sortId="23" name="吹纸演示" ename="Blown Papers" icon="icon_tanjqlqy" definitionName="cn.com.mirelo.mech.view::TanJQLQY" intro="两张纸之间吹气。" eintro="Blowing between two sheets."/>
    <assist id="86" sortId="1" name="滑轮组图片" ename="Pulley Block Picture" icon="icon_crownblock" definitionName="cn.com.mirelo.mech.view::Crownblock" intro="滑轮组图片。" eintro="A picture of a pulley block."/>
    <assist id="87" sortId="2" name="滑轮板图片" ename="Pulley Board Picture" icon="icon_crownblockboard1" definitionName="cn.com.mirelo.mech.view::Crownblockboard1" intro="滑轮板图片。" eintro="A picture of a pulley board."/>
    <assist id="88" sortId="3" name="落体图片" ename="Falling Block Picture" icon="icon_fallblock" definitionName="cn.com.mirelo.mech.view::Fallblock" intro="落体图片。" eintro="A picture of a falling block."/>
    <assist id="89" sortId="4" name="大轨道图片" ename="Large Orbit Picture" icon="icon_largeorbit" definitionName="cn.com.mirelo.mech.view::LargeOrbit" intro="大轨道图片。" eintro="A picture of a large orbit."/>
    <assist id="90" sortId="5" name="小轨道图片" ename="Small Orbit Picture" icon="icon_smallorbit" definitionName="cn.com.mirelo.mech.view::SmallOrbit" intro="小轨道图片。" eintro="A picture of a small orbit."/>
    <assist id="91" sortId="6" name="秒表图片" ename="Stopwatch Picture" icon="icon_stopwatch" definitionName="cn.com.mirelo.mech.view::Stopwatch" intro="秒表图片。" eintro="A picture of a stopwatch."/>
    <assist id="92" sortId="7" name="木块图片" ename="Wood Picture" icon="icon_wood" definitionName="cn.com.mirelo.mech.view::Wood" intro="木块图片。" eintro="A picture of a piece of wood."/>
  </menu>
</root>)xml";
}  // namespace

// Returns a view of a string literal, which lives as long as the program, so callers may keep it
// without a copy. Its size counts bytes, and a Chinese character takes three in UTF-8. The XML
// declaration must remain the very first characters, since XML allows not even a line break before
// it. Entries are not in `sortId` order: the wedge, 97, stands between 43 and 44. A new entry
// needs an unused id, such as 98, and an icon following the pattern in which SpringTension has
// icon_springtension. Inside attributes, & and < must be escaped.
std::string_view BuiltInCatalogue::text() { return kCatalogue; }

}  // namespace physics
