/*
 * Lists atlas names as compile-time texts, plus one changeable name behind HOSE_NODE(), and
 * repeats the texts in kAll for code that walks the whole table. Callers pass a text to the
 * resource manager, whose atlas map compares whole strings, so letter case, underscores and
 * spelling all matter. kAll is written out by hand: a new or changed constant must be entered
 * there too. Its "hoseNode" entry is a fixed text and does not follow a value assigned through
 * HOSE_NODE().
 */
#pragma once
// ThermalTextureStr: the atlas names of the mechanics apparatus and tools.
// Apparatus use the texts themselves; the names are here so that one table
// holds every atlas a view may ask the resource manager for.

#include <array>
#include <string>

namespace physics {

// The members are plain character pointers, so == between two of them compares addresses. Make a
// std::string or std::string_view of one side to compare the texts.
struct ThermalTextureStr {
  // An atlas from the equipment folder is registered under its picture's file name without
  // extension: a descriptor naming "material.png" gives the key "material". Renaming such a
  // picture means changing the text here as well.
  static constexpr const char* MATERIAL = "material";
  // The member and its text are spelled differently, so a search for one does not find the other.
  // The text is the lookup key.
  static constexpr const char* FURREDCEOLING = "FurredCeiling";
  static constexpr const char* SPRING_TENSION = "SpringTension";
  // Written without capitals; "HockCode" would be another key and find no atlas registered under
  // this one.
  static constexpr const char* HOCKCODE = "hockcode";
  static constexpr const char* STOPWATCH = "stopwatch";
  static constexpr const char* IRREGULARPLASTICPLATE = "irregularplasticplate";
  static constexpr const char* BEVELEDBOARD = "beveledboard";
  // The capital inside the word is part of the key, unlike the all-lower-case "beveledboard"
  // above.
  static constexpr const char* RIGHT_ANGLED = "rightAngled";
  static constexpr const char* ANGLED60DEGREE = "angled60degree";
  // The first letter is a capital here and small in many neighbours, so a key cannot be worked out
  // from the member's name.
  static constexpr const char* LEVER_RULE = "LeverRule";
  // The text drops the member's prefix. Lookup of an atlas name has no partial matching, so "Car"
  // does not find "AirTrackCar".
  static constexpr const char* QX_CAR = "Car";
  static constexpr const char* NAIL = "nail";
  // Also the ending of "pulleyLongBoard", which is a separate key.
  static constexpr const char* LONG_BOARD = "LongBoard";
  static constexpr const char* PULLEY_LONG_BOARD = "pulleyLongBoard";
  static constexpr const char* HOOK_WOOD = "HookWood";
  // "WaterBeaker", "WaterLine" and "WaterCup" are three separate keys; the shared beginning does
  // not group them.
  static constexpr const char* WATER_BEAKER = "WaterBeaker";
  static constexpr const char* OVERFLOW_CUP = "OverflowCup";
  static constexpr const char* LITTLE_PAIL = "LittlePail";
  static constexpr const char* WATER_LINE = "WaterLine";
  // This text is the beginning of "PascalToolNew", yet both atlases can be registered side by side
  // because whole names are compared.
  static constexpr const char* PASCAL_TOOL = "PascalTool";
  static constexpr const char* NEWTON_BALL = "NewtonBall";
  // The underscore belongs to the text, while "airTrack" has none.
  static constexpr const char* CURVED_TRACK = "curved_track";
  // Here the prefix stays in the text, as "Qx" with a small x, whereas QX_CAR leaves it out.
  static constexpr const char* QX_DESK = "QxDesk";
  static constexpr const char* VERNIER_CALIPER = "vernierCaliper";
  static constexpr const char* WOOD = "wood";
  // Begins with a capital, while "crownblockboard1" and "crownblock" begin with a small letter.
  // Changing the case to make the three alike would break lookups under the present keys.
  static constexpr const char* CROWNBLOCKBOARD = "Crownblockboard";
  // The digit is part of a fixed name; nothing here builds numbered names from CROWNBLOCKBOARD.
  static constexpr const char* CROWNBLOCKBOARD1 = "crownblockboard1";
  static constexpr const char* CROWNBLOCK = "crownblock";
  static constexpr const char* FALLBLOCK = "fallblock";
  // The weights are not in rising order in the table: five, ten, fifty and one hundred stand at
  // kAll positions 29 to 32, twenty at 36 and two hundred at 39. Choose a weight by its member,
  // not by counting from this one.
  static constexpr const char* FIVEWEIGHT = "fiveweight";
  static constexpr const char* TENWEIGHT = "tenweight";
  static constexpr const char* FIFTYWEIGHT = "fiftyweight";
  static constexpr const char* ONEHUNDREDWEIGHT = "onehundredweight";
  // Spelled with "Lu", as TEN_LUBLOCK is, while the fifty has "Lv". Each text must stay as its
  // atlas is registered.
  static constexpr const char* FIVE_LUBLOCK = "FiveLublock";
  // The "v" is in both the member and its text; a name put together from the pattern "FiveLublock"
  // would miss this atlas.
  static constexpr const char* FIFTY_LVBLOCK = "FiftyLvblock";
  // A constant, unlike the similar "hoseNode", which is read through a function and can change
  // while the program runs.
  static constexpr const char* ROPE_NODE = "ropeNode";
  static constexpr const char* TWENTYWEIGHT = "twentyweight";
  // Stands between the twenty weight and TEN_LUBLOCK, so a range of kAll positions does not pick
  // out the weights alone.
  static constexpr const char* WEIGHT_BOX = "WeightBox";
  static constexpr const char* TEN_LUBLOCK = "TenLublock";
  static constexpr const char* TWOHUNDREDWEIGHT = "twohundredweight";
  static constexpr const char* BIG_BALL = "BigBall";
  // The second word has a small b here, but a capital in "BigBall" and "SmallBall".
  static constexpr const char* SECONDARYBALL = "Secondaryball";
  static constexpr const char* SMALL_BALL = "SmallBall";
  // One lower-case word, as is "smallorbit"; the ball names just above use capitals instead.
  static constexpr const char* LARGEORBIT = "largeorbit";
  static constexpr const char* SMALLORBIT = "smallorbit";
  static constexpr const char* JOINT = "joint";
  static constexpr const char* RED_PEN = "redPen";
  // The whole text is the key, so this does not stand for "CavendishBalance" further down.
  static constexpr const char* BALANCE = "Balance";
  // Starts with a small letter, while "AirTrackCar" starts with a capital. Adding "Car" to this
  // text gives "airTrackCar", which is a different key.
  static constexpr const char* AIR_TRACK = "airTrack";
  static constexpr const char* AIR_TRACK_CAR = "AirTrackCar";
  static constexpr const char* PULLEY_COMP_BASE = "PulleyCompBase";
  static constexpr const char* PULL_DATA = "PullData";
  // One of four keys containing "Spring", with "SpringTension", "SpringSystem" and "GouSpring";
  // each is looked up separately.
  static constexpr const char* SPRING_JOINT_VIEW = "SpringJointView";
  static constexpr const char* FORCE_ANALYSIS_DRAW = "ForceAnalysisDraw";
  // All small letters, while the H and V entries below write "tickerTimer" with a capital T.
  // Putting "H_" before this text therefore does not give the H key.
  static constexpr const char* TICKERTIMER = "tickertimer";
  static constexpr const char* H_TICKER_TIMER = "H_tickerTimer";
  static constexpr const char* V_TICKER_TIMER = "V_tickerTimer";
  // The words stand in another order than in "H_tickerTimer", and there is no underscore.
  static constexpr const char* HPAPER_TICKER = "HpaperTicker";
  // Position 58 of kAll. The fixed "hoseNode" follows at 59, so the constants after the function
  // start at 60.
  static constexpr const char* RULER = "Ruler";
  // The one entry that is a variable rather than a constant: "hoseNode" at
  // the start, kept in the Context.
  static std::string& HOSE_NODE();
  // A separate key from "material", although the text contains that word.
  static constexpr const char* SET_MATERIAL_TEXTURE = "setMaterialTexture";
  // The text has neither the member's word breaks nor its "TEXTURE" ending, so use the member and
  // do not derive the key from it.
  static constexpr const char* JIAN_XIE_YDY_TEXTURE = "jxydyanshiyi";
  static constexpr const char* RED_WATER = "RedWater";
  static constexpr const char* MOTION_COMPOSITION = "MotionComposition";
  static constexpr const char* DRYING_BARREL = "DryingBarrel";
  // The underscore before "texture" is part of this key; the centripetal names below join the word
  // with a capital T.
  static constexpr const char* CENTRYFUGAL_CAR_TEXTURE = "centryfugalCar_texture";
  static constexpr const char* CAVENDISH_BALANCE = "CavendishBalance";
  static constexpr const char* TORRICELLI = "Torricelli";
  // The left, right and "Chang" entries are keys of their own. A lookup of one that is not
  // registered does not fall back to this atlas.
  static constexpr const char* CENTRIPETAL_FORCE_TEXTURE = "centripetalForceTexture";
  static constexpr const char* CENTRIPETAL_FORCE_LEFT_TEXTURE = "centripetalForceLeftTexture";
  static constexpr const char* CENTRIPETAL_FORCE_RIGHT_TEXTURE = "centripetalForceRightTexture";
  static constexpr const char* CENTRIPETAL_FORCE_CHANG_TEXTURE = "centripetalForceChangTexture";
  // This text is not a prefix of the three that follow, since "Texture" comes last in each of
  // them.
  static constexpr const char* TJQLYQ_TEXTURE = "tjqlyqTexture";
  static constexpr const char* TJQLYQ_CLOUD_TEXTURE = "tjqlyqCloudTexture";
  static constexpr const char* TJQLYQ_LEFT_PAPER_TEXTURE = "tjqlyqLeftPaperTexture";
  static constexpr const char* TJQLYQ_RIGHT_PAPER_TEXTURE = "tjqlyqRightPaperTexture";
  static constexpr const char* L_WAVE_D = "L_waveD";
  // Differs from the next key by the final digit alone.
  static constexpr const char* L_LINE_DOU = "L_lineDou";
  static constexpr const char* L_LINE_DOU2 = "L_lineDou2";
  // Keeps its underscore, while "LXXieCao" and "LXZhiJia" below drop the ones in their members.
  static constexpr const char* COM_TIMER_NEW = "Com_TimerNew";
  static constexpr const char* LX_XIE_CAO = "LXXieCao";
  static constexpr const char* LX_ZHI_JIA = "LXZhiJia";
  static constexpr const char* SPRING_SYSTEM = "SpringSystem";
  static constexpr const char* FREE_FALL_MOTION = "freeFallMotion";
  static constexpr const char* SMALL_DEFORMATION = "smallDeformation";
  static constexpr const char* WOOD_SLOPES_PLANE = "WoodSlopesPlane";
  static constexpr const char* EGG = "Egg";
  static constexpr const char* PHASE_POSITION = "phasePosition";
  static constexpr const char* PHASE_CHECK_TEXTURE = "phaseCheckTexture";
  static constexpr const char* CURVILINEAR_MOTION = "CurvilinearMotion";
  // The text is just the member in small letters, with no "Texture" ending.
  static constexpr const char* LUOMU = "luomu";
  static constexpr const char* FORCED_VIBRATION = "forcedVibration";
  static constexpr const char* ENERGY_AND_POTENTIAL = "energyAndPotential";
  static constexpr const char* CONICAL_PENDULUM = "conicalPendulum";
  static constexpr const char* GALILEO_EXP = "GalileoExp";
  // The word "View" belongs to the key, as it does in "SpringJointView".
  static constexpr const char* SMALL_WOOD_VIEW = "SmallWoodView";
  static constexpr const char* GOU_SPRING = "GouSpring";
  static constexpr const char* RING = "Ring";
  static constexpr const char* WATER_CUP = "WaterCup";
  static constexpr const char* WOOD_PAD = "WoodPad";
  static constexpr const char* RUBBER_BAND = "RubberBand";
  static constexpr const char* BODY_UTIL = "BodyUtil";
  // Such a short, general word is easily used twice. Adding a second atlas under a name already
  // taken returns false and leaves the first in place.
  static constexpr const char* FORM = "Form";
  static constexpr const char* PARALLELOGRAM_RULE = "ParallelogramRule";
  static constexpr const char* ROLLING_PENDULUM = "RollingPendulum";
  // The member ends in "DRAP" but the text in "Drop"; the text is what must match the registered
  // atlas.
  static constexpr const char* VERTICAL_DRAP = "VerticalDrop";
  static constexpr const char* HORIZONTAL_MOTION = "HorizontalMotion";
  // Does not replace PASCAL_TOOL: both are in the table and each reaches its own atlas.
  static constexpr const char* PASCAL_TOOL_NEW = "PascalToolNew";
  static constexpr const char* MOMENTUM_EXP = "MomentumExp";
  static constexpr const char* PINGPAO_EXP = "PingpaoExp";
  static constexpr const char* ZHU_S = "ZhuS";
  static constexpr const char* GRADUATE = "Graduate";
  // Both last letters are capitals, so "BasePu" would not match.
  static constexpr const char* BASE_PU = "BasePU";
  // Last entry, at position 113 of the 114 in kAll. When a constant is added, raise the array's
  // size along with its list: a size too large leaves null pointers at the end, and one too small
  // does not compile.
  static constexpr const char* SPIRAL_MICROMETER = "SpiralMicrometer";

  // Every value, in the table's order.
  static constexpr std::array<const char*, 114> kAll = {"material",
                                                        "FurredCeiling",
                                                        "SpringTension",
                                                        "hockcode",
                                                        "stopwatch",
                                                        "irregularplasticplate",
                                                        "beveledboard",
                                                        "rightAngled",
                                                        "angled60degree",
                                                        "LeverRule",
                                                        "Car",
                                                        "nail",
                                                        "LongBoard",
                                                        "pulleyLongBoard",
                                                        "HookWood",
                                                        "WaterBeaker",
                                                        "OverflowCup",
                                                        "LittlePail",
                                                        "WaterLine",
                                                        "PascalTool",
                                                        "NewtonBall",
                                                        "curved_track",
                                                        "QxDesk",
                                                        "vernierCaliper",
                                                        "wood",
                                                        "Crownblockboard",
                                                        "crownblockboard1",
                                                        "crownblock",
                                                        "fallblock",
                                                        "fiveweight",
                                                        "tenweight",
                                                        "fiftyweight",
                                                        "onehundredweight",
                                                        "FiveLublock",
                                                        "FiftyLvblock",
                                                        "ropeNode",
                                                        "twentyweight",
                                                        "WeightBox",
                                                        "TenLublock",
                                                        "twohundredweight",
                                                        "BigBall",
                                                        "Secondaryball",
                                                        "SmallBall",
                                                        "largeorbit",
                                                        "smallorbit",
                                                        "joint",
                                                        "redPen",
                                                        "Balance",
                                                        "airTrack",
                                                        "AirTrackCar",
                                                        "PulleyCompBase",
                                                        "PullData",
                                                        "SpringJointView",
                                                        "ForceAnalysisDraw",
                                                        "tickertimer",
                                                        "H_tickerTimer",
                                                        "V_tickerTimer",
                                                        "HpaperTicker",
                                                        "Ruler",
                                                        "hoseNode",
                                                        "setMaterialTexture",
                                                        "jxydyanshiyi",
                                                        "RedWater",
                                                        "MotionComposition",
                                                        "DryingBarrel",
                                                        "centryfugalCar_texture",
                                                        "CavendishBalance",
                                                        "Torricelli",
                                                        "centripetalForceTexture",
                                                        "centripetalForceLeftTexture",
                                                        "centripetalForceRightTexture",
                                                        "centripetalForceChangTexture",
                                                        "tjqlyqTexture",
                                                        "tjqlyqCloudTexture",
                                                        "tjqlyqLeftPaperTexture",
                                                        "tjqlyqRightPaperTexture",
                                                        "L_waveD",
                                                        "L_lineDou",
                                                        "L_lineDou2",
                                                        "Com_TimerNew",
                                                        "LXXieCao",
                                                        "LXZhiJia",
                                                        "SpringSystem",
                                                        "freeFallMotion",
                                                        "smallDeformation",
                                                        "WoodSlopesPlane",
                                                        "Egg",
                                                        "phasePosition",
                                                        "phaseCheckTexture",
                                                        "CurvilinearMotion",
                                                        "luomu",
                                                        "forcedVibration",
                                                        "energyAndPotential",
                                                        "conicalPendulum",
                                                        "GalileoExp",
                                                        "SmallWoodView",
                                                        "GouSpring",
                                                        "Ring",
                                                        "WaterCup",
                                                        "WoodPad",
                                                        "RubberBand",
                                                        "BodyUtil",
                                                        "Form",
                                                        "ParallelogramRule",
                                                        "RollingPendulum",
                                                        "VerticalDrop",
                                                        "HorizontalMotion",
                                                        "PascalToolNew",
                                                        "MomentumExp",
                                                        "PingpaoExp",
                                                        "ZhuS",
                                                        "Graduate",
                                                        "BasePU",
                                                        "SpiralMicrometer"};
};

}  // namespace physics
