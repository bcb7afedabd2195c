// Every toolbox item as a hand meets it on the bench: added on an empty
// paused bench, a double tap on the middle of its largest picture (or of the
// picture its row names, where a control covers the largest) opens its
// popup, and two quick taps on its buttons open none. The apparatus whose
// pictures the bench once missed (made untouchable) answer on a playing
// bench too.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

// The built-in catalogue's classes, read from its source beside this test.
std::vector<std::string> catalogueClasses() {
  // __FILE__ is absolute, or relative to the build folder, the app folder's parent.
  std::string here = __FILE__;
  if (here.front() != '/') here = std::string(LB_DEFAULT_APP_DIR) + "/../" + here;
  std::string root = here.substr(0, here.rfind("tests/e2e/"));
  std::ifstream in(root + "src/physics/model/catalogue/BuiltInCatalogue.cpp");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> out;
  std::string s = text.str();
  std::regex re("definitionName=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  // The point at (fx, fy) of the box, as a box of no size there.
  Box at(double fx, double fy) const { return {x + w * fx, y + h * fy, 0, 0}; }
  double area() const { return w * h; }
};
Box boundsOf(const Json& node) {
  const Json& b = node["bounds"];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

const Json* named(const Json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (auto& c : node["children"])
      if (const Json* hit = named(c, name)) return hit;
  return nullptr;
}

bool popupOpen(const Json& tree) {
  std::vector<Json> hits;
  labbench::e2e::nodesWhere(tree, [](const Json& n) { return n.value("class", "") == "Callout"; }, hits);
  return !hits.empty();
}

// The largest visible picture of the apparatus: its middle is where a hand
// takes the apparatus.
void pictures(const Json& n, std::vector<Box>& out) {
  if (!n.value("visible", true)) return;
  if (n["children"].empty()) {
    const std::string cls = n.value("class", "");
    if (cls != "TextField" && boundsOf(n).area() > 0) out.push_back(boundsOf(n));
    return;
  }
  for (auto& c : n["children"]) pictures(c, out);
}
// The apparatus's pictures, largest first.
std::vector<Box> picturesBySize(const Json& shell) {
  std::vector<Box> all;
  pictures(shell, all);
  std::stable_sort(all.begin(), all.end(), [](const Box& a, const Box& b) { return a.area() > b.area(); });
  return all;
}

bool isButton(const Json& n) {
  const std::string cls = n.value("class", "");
  return n.value("visible", true) && (cls == "Button" || cls == "ToggleButton") && boundsOf(n).area() > 0;
}

// The picture to double-tap, by size from the largest, where the largest is
// a control or a thin line: the pulley's and the board's ropes, the lever's
// nut, the pendulums' balls, the hammer, the timer's and the balance's knobs.
// The conical pendulum's ball circles over the middle of its base: the base
// is taken near its left end. Where every picture of an item but one is a
// control, that one: the rope's post, the barrel's stand (off its middle,
// where a drawn fill's hit test has a seam), and the data table's board, at
// its left margin beside the cells.
struct Pick {
  std::size_t rank = 0;
  double fx = 0.5, fy = 0.5;  // where in the picture, as fractions of its size
};
const std::map<std::string, Pick> kPicks = {
    {"PullComp", {1}},        {"FixedPulleyComp", {1}},          {"LeverRule", {1}},     {"CavendishBalance", {1}},
    {"VerticalDrop", {1}},    {"Crownblockboard", {1}},          {"PhasePosition", {2}}, {"TwoPendulum", {4}},
    {"GalileoExp", {3}},      {"ConicalPendulum", {0, 0.1, 0.5}},
    {"L_lineDou", {2}},       {"DryingBarrel", {1, 0.5, 0.6}},             {"Form", {0, 0.01, 0.5}},
};
// The apparatus whose pictures the bench once missed.
const std::vector<std::string> kOnceUntouchable = {
    "WaterBeaker", "Graduate", "OverflowCup", "Furredceiling", "Furredceiling2", "CurvedTrack",
    "HorizontalMotion", "VerticalDrop", "Nail", "GalileoExp", "MomentumExp"};

std::string shortName(const std::string& cls) { return cls.substr(cls.rfind("::") + 2); }

// The apparatus's shell of the bench's tree (the largest, where helper parts have their own).
const Json* mainShell(const Json& tree) {
  const Json* container = named(tree, "equipmentContainer");
  const Json* main = nullptr;
  if (!container) return nullptr;
  for (auto& c : (*container)["children"])
    if (c.value("name", "") == "component" && (!main || boundsOf(c).area() > boundsOf(*main).area())) main = &c;
  return main;
}

struct Bench {
  LabbenchProcess lab;
  void frames(int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
  Json tree() { return lab.command({{"cmd", "tree"}})["tree"]; }
  void tapTwice(const Box& first, const Box& second) {
    lab.command({{"cmd", "tap"}, {"x", first.cx()}, {"y", first.cy()}});
    frames(1);
    lab.command({{"cmd", "tap"}, {"x", second.cx()}, {"y", second.cy()}});
    frames(5);
  }
  // Takes `cls` on an empty bench; answers its shell's tree.
  Json fresh(const std::string& cls, bool playing) {
    lab.command({{"cmd", "notify"}, {"name", "NEW_PROJECT_NOTIFICATION"}});
    lab.command({{"cmd", "tap"}, {"x", 60}, {"y", 1400}});  // closes a popup left open
    frames(3);
    labbench::e2e::addApparatus(lab, cls, 900, 700);
    frames(30);
    lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", playing}});
    frames(2);
    const Json t = tree();
    const Json* shell = mainShell(t);
    return shell ? *shell : Json();
  }
};

// Double-taps the item's picture and, where it has buttons, two of them.
void walk(Bench& bench, const std::string& cls, bool playing) {
  SCOPED_TRACE(cls);
  const std::string name = shortName(cls);
  Json shell = bench.fresh(cls, playing);
  ASSERT_FALSE(shell.is_null()) << "the item stands on the bench";
  auto pics = picturesBySize(shell);
  const Pick pick = kPicks.count(name) ? kPicks.at(name) : Pick{};
  ASSERT_GT(pics.size(), pick.rank);
  const Box spot = pics[pick.rank].at(pick.fx, pick.fy);
  bench.tapTwice(spot, spot);
  EXPECT_TRUE(popupOpen(bench.tree())) << "a double tap at " << spot.x << ", " << spot.y;

  shell = bench.fresh(cls, playing);
  std::vector<Json> buttons;
  labbench::e2e::nodesWhere(shell, isButton, buttons);
  if (buttons.empty()) return;
  bench.tapTwice(boundsOf(buttons.front()), boundsOf(buttons.size() > 1 ? buttons[1] : buttons.front()));
  EXPECT_FALSE(popupOpen(bench.tree())) << "two quick taps on its buttons";
}

constexpr int kShards = 12;  // short runs, also under the address sanitizer

}  // namespace

class EveryApparatusAnswersTheHandE2eTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryApparatusAnswersTheHandE2eTest, ADoubleTapOnAPictureOpensThePopupTwoButtonTapsDoNot) {
  const auto all = catalogueClasses();
  ASSERT_GT(all.size(), 90u) << "the catalogue was read";
  Bench bench;
  std::string error;
  ASSERT_TRUE(bench.lab.start({}, &error)) << error;
  bench.frames(30);
  for (std::size_t i = std::size_t(GetParam()); i < all.size(); i += kShards) {
    walk(bench, all[i], false);
  }
  EXPECT_EQ(bench.lab.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryApparatusAnswersTheHandE2eTest, ::testing::Range(0, kShards));

TEST(EveryApparatusAnswersTheHandWhilePlayingE2eTest, TheOnceUntouchablePicturesOpenTheirPopups) {
  Bench bench;
  std::string error;
  ASSERT_TRUE(bench.lab.start({}, &error)) << error;
  bench.frames(30);
  for (const std::string& cls : catalogueClasses())
    if (std::find(kOnceUntouchable.begin(), kOnceUntouchable.end(), shortName(cls)) != kOnceUntouchable.end())
      walk(bench, cls, true);
  EXPECT_EQ(bench.lab.stop(), 0);
}
