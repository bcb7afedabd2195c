// The English build shows no Chinese: the display tree of the start screen,
// of a bench holding every live apparatus of the toolbox, of each one's
// popup and of the tool bar's menus has no CJK character in any visible
// text (a fresh storage holds no user data that could bring some).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

// The toolbox's live tiles, where each is put (stage units).
// The popup a double tap on its middle opens, where that is checked.
struct Apparatus {
  const char* cls;
  double x, y;
  const char* popup;
};
const Apparatus kLive[] = {
    {"cn.com.mirelo.mech.view.sprintTool::SpringTension", 500, 500, "SpringTensionPopup"},
    {"cn.com.mirelo.mech.view::PhasePosition", 900, 600, nullptr},
    {"cn.com.mirelo.mech.view::TwoPendulum", 1600, 300, nullptr},
    {"cn.com.mirelo.mech.view::EnergyAndPotential", 1200, 300, nullptr},
    {"cn.com.mirelo.mech.view::BigBall", 300, 1000, "OfficialMechanicPopup"},
    {"cn.com.mirelo.mech.view::SmallBall", 420, 1000, "OfficialMechanicPopup"},
    {"cn.com.mirelo.mech.view::Secondaryball", 540, 1000, "OfficialMechanicPopup"},
    {"cn.com.mirelo.mech.view::BeveledBoard", 1300, 1100, nullptr},
    {"cn.com.mirelo.mech.view::QxCar", 1000, 1000, nullptr},
    {"cn.com.mirelo.mech.view::LongBoard", 900, 1200, nullptr},
    // Last: the vibrator's spring handles stay on top of the bench, where
    // the shell of an apparatus added after them is looked for.
    {"cn.com.mirelo.mech.view::ForcedVibration", 1500, 700, nullptr},
    {"cn.com.mirelo.mech.view::SpringVibrator", 1400, 300, "SimpleMechanicPopup"},
};

// The code point at s[i] (UTF-8), moving i past it.
char32_t next(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return c;
}

bool hasCjk(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = next(s, i);
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xFF00 && c <= 0xFFEF))
      return true;
  }
  return false;
}

// "class:name 'text'" of every visible node whose text has CJK.
void collect(const Json& node, const std::string& path, std::vector<std::string>& out) {
  if (!node.value("visible", true)) return;
  const std::string here = path + "/" + node.value("class", "") + ":" + node.value("name", "");
  const std::string text = node.value("text", "");
  if (hasCjk(text)) out.push_back(here + " '" + text + "'");
  for (const auto& child : node.value("children", Json::array())) collect(child, here, out);
}

std::vector<std::string> chineseOnScreen(LabbenchProcess& lab) {
  Json tree = lab.command({{"cmd", "tree"}});
  std::vector<std::string> out;
  collect(tree.value("tree", Json()), "", out);
  return out;
}

void lastShell(const Json& node, Json& found) {
  if (node.value("class", "") == "EquipmentShell") found = node;
  for (const auto& child : node.value("children", Json::array())) lastShell(child, found);
}

}  // namespace

TEST(EnglishTextsE2eTest, NoScreenOrApparatusShowsChinese) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", "lang=en_US"}, &error)) << error;
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << "the start screen";

  // The tool bar's menus (select, draw, tools, experiment), one at a time.
  const double barLeft = (2048 - (9 * 84 + 8 * 10.5)) / 2;
  for (int button : {0, 1, 2, 6}) {
    lab.command({{"cmd", "tap"}, {"x", barLeft + button * 94.5 + 42}, {"y", H - 50}});
    lab.command({{"cmd", "frames"}, {"n", 20}});
    EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << "menu of bar button " << button;
    lab.command({{"cmd", "tap"}, {"x", 300}, {"y", 300}});
    lab.command({{"cmd", "frames"}, {"n", 20}});
  }

  // Still, so that every apparatus stays where its double tap finds it; and
  // the drag tool, since the tools menu left the bearing tool chosen, whose
  // tap would pin the apparatus and put a bearing under the second tap.
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", false}});
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  for (const auto& a : kLive) {
    lab.command({{"cmd", "notify"},
                 {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                 {"body",
                  {{"definitionName", a.cls},
                   {"footholdGlobalPoint", {{"x", a.x}, {"y", a.y}}},
                   {"dragDistance", -1},
                   {"isCreateNew", true}}}});
    lab.command({{"cmd", "frames"}, {"n", 3}});
    Json shell;
    lastShell(lab.command({{"cmd", "tree"}}).value("tree", Json()), shell);
    ASSERT_TRUE(shell.is_object()) << a.cls;
    const auto& b = shell["bounds"];
    const double cx = b[0].get<double>() + b[2].get<double>() / 2, cy = b[1].get<double>() + b[3].get<double>() / 2;
    lab.command({{"cmd", "tap"}, {"x", cx}, {"y", cy}});
    lab.command({{"cmd", "tap"}, {"x", cx}, {"y", cy}});
    lab.command({{"cmd", "frames"}, {"n", 20}});
    if (a.popup) {
      const Json popups = lab.command({{"cmd", "state"}})["popups"];
      EXPECT_NE(std::find(popups.begin(), popups.end(), a.popup), popups.end())
          << a.cls << " opens " << a.popup << ": " << popups.dump();
    }
    EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << a.cls << " and its popup";
    lab.command({{"cmd", "tap"}, {"x", 60}, {"y", 250}});
    lab.command({{"cmd", "frames"}, {"n", 20}});
  }
  // All of them on the bench at once, running.
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", true}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << "the full bench";
  // The exit status is not this test's concern: with these apparatus and
  // their popups behind it, the program's teardown can still fail today.
  lab.stop();
}

// Apparatus that show texts of their own, each alone on a cleared bench,
// running: none shows Chinese in English.
TEST(EnglishTextsE2eTest, NewerApparatusShowNoChinese) {
  const char* classes[] = {
      "cn.com.mirelo.mech.view.pascal::PascalToolNew", "cn.com.mirelo.mech.view::Com_TimerNew",
      "cn.com.mirelo.mech.view::Crownblockboard",       "cn.com.mirelo.mech.view::LongBoardTM",
      "cn.com.mirelo.mech.view::Nail",                  "cn.com.mirelo.mech.view::WoodSlopesPlane",
      "cn.com.mirelo.mech.view::HorizontalMotion",      "cn.com.mirelo.mech.view::VerticalDrop",
      "cn.com.mirelo.mech.view.pulleyComp::FixedPulleyComp", "cn.com.mirelo.mech.view::Torricelli",
      "cn.com.mirelo.mech.view::CentripetalForce",      "cn.com.mirelo.mech.view::TickerTimer",
      "cn.com.mirelo.mech.view::SmallDeformation",
  };
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", "lang=en_US"}, &error)) << error;
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", true}});
  for (const char* cls : classes) {
    const Json added = labbench::e2e::addApparatus(lab, cls, 800, 800);
    EXPECT_TRUE(added.value("ok", false)) << cls;
    lab.command({{"cmd", "frames"}, {"n", 30}});
    EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << cls;
    lab.command({{"cmd", "notify"}, {"name", "CLEAR_PROJECT_NOTIFICATION"}});
    lab.command({{"cmd", "frames"}, {"n", 5}});
  }
  lab.stop();
}

// The data table with its cell menu and then its header picker open: every
// text, the quantity names included, is English.
TEST(EnglishTextsE2eTest, TheDataTableAndItsHeaderPickerShowNoChinese) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", "lang=en_US"}, &error)) << error;
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", false}});
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, "cn.com.mirelo.mech.view.form::Form", 900, 700).value("ok", false));
  lab.command({{"cmd", "frames"}, {"n", 10}});
  auto centre = [](const Json& node) {
    const auto& b = node["bounds"];
    return std::pair{b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
  };
  const auto cells = labbench::e2e::nodesWhere(
      lab, [](const Json& n) { return n.value("class", "") == "FormLabel" && n.value("visible", true); });
  ASSERT_GT(cells.size(), 2u);
  const auto [hx, hy] = centre(cells[1]);  // the first header cell
  lab.command({{"cmd", "tap"}, {"x", hx}, {"y", hy}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << "the cell menu";
  const auto header = labbench::e2e::nodesWhere(
      lab, [](const Json& n) { return n.value("text", "") == "Header" && n.value("visible", true); });
  ASSERT_FALSE(header.empty()) << "the cell menu offers the header picker";
  const auto [mx, my] = centre(header.front());
  lab.command({{"cmd", "tap"}, {"x", mx}, {"y", my}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_TRUE(labbench::e2e::shows(lab, "Length L")) << "the picker is open";
  EXPECT_EQ(chineseOnScreen(lab), std::vector<std::string>{}) << "the header picker";
  lab.stop();
}
