// The circuit blackboard as a user meets it on the bench of a circuit
// category: a tap on the board slides the strip of circuit pictures out, a tap on the third picture shows
// it large with its number and closes the strip; the header's logo slides the
// board away, leaving its corner to a box that is dragged there, and back.
// The mechanics bench starts clear, the board slid away until a tap on the
// logo brings it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

// The first node of the display tree named `name`; null when none.
const Json* named(const Json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (auto& c : node["children"])
      if (const Json* hit = named(c, name)) return hit;
  return nullptr;
}

Json tree(LabbenchProcess& lab) { return lab.command({{"cmd", "tree"}})["tree"]; }

struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
};

Box boundsOf(const Json& node) {
  const Json& b = node["bounds"];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

std::string numberShown(const Json& root) {
  std::vector<std::string> all;
  if (const Json* board = named(root, "blackboard")) labbench::e2e::texts(*board, all);
  return all.empty() ? std::string() : all.front();
}

void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LABBENCH_BLACKBOARD_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}

}  // namespace

class BlackboardE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(BlackboardE2eTest, APictureChosenFromTheStripIsShownLargeWithItsNumber) {
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang, "--set", "cateid=1"}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  Json root = tree(lab);
  const Json* boardNode = named(root, "currentCircuitDiagram");
  ASSERT_NE(boardNode, nullptr) << "the bench shows the blackboard";
  const Box board = boundsOf(*boardNode);
  EXPECT_EQ(numberShown(root), "1");

  lab.command({{"cmd", "tap"}, {"x", board.cx()}, {"y", board.cy()}});
  lab.command({{"cmd", "frames"}, {"n", 40}});
  root = tree(lab);
  const Json* strip = named(root, "optionalCircuitDiagram");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(boundsOf(*strip).w, 600) << "the strip slid open";
  const Json* third = named(root, "circuit3");
  ASSERT_NE(third, nullptr) << "the strip offers a third picture";
  shot(lab, std::string("blackboard_open_") + lang);

  const Box thumb = boundsOf(*third);
  lab.command({{"cmd", "tap"}, {"x", thumb.cx()}, {"y", thumb.cy()}});
  lab.command({{"cmd", "frames"}, {"n", 40}});
  root = tree(lab);
  EXPECT_EQ(numberShown(root), "3");
  EXPECT_LT(boundsOf(*named(root, "optionalCircuitDiagram")).w, 1) << "the choice closes the strip";
  shot(lab, std::string("blackboard_three_") + lang);

  // The header's logo slides the board away; the corner is the bench's again.
  lab.command({{"cmd", "notify"}, {"name", "LOGO_BUTTON_TRIGGERED"}, {"body", false}});
  lab.command({{"cmd", "frames"}, {"n", 15}});
  root = tree(lab);
  const Box gone = boundsOf(*named(root, "currentCircuitDiagram"));
  EXPECT_LE(gone.y + gone.h, 1) << "the board is out of sight above the screen";
  labbench::e2e::addApparatus(lab, kBox, board.cx(), board.cy());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Json before = labbench::e2e::bodyOf(lab, kBox);
  ASSERT_TRUE(before.is_object());
  const double x0 = before["x"].get<double>(), y0 = before["y"].get<double>();
  Json pts = Json::array();
  for (int i = 0; i <= 10; ++i) pts.push_back({x0 + 30.0 * i, y0});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  const Json after = labbench::e2e::bodyOf(lab, kBox);
  EXPECT_GT(after["x"].get<double>() - x0, 200) << "the drag moved the box, not the board";
  lab.command({{"cmd", "notify"}, {"name", "LOGO_BUTTON_TRIGGERED"}, {"body", true}});
  lab.command({{"cmd", "frames"}, {"n", 15}});
  root = tree(lab);
  EXPECT_NEAR(boundsOf(*named(root, "currentCircuitDiagram")).y, board.y, 1) << "and back";
  EXPECT_EQ(numberShown(root), "3") << "still showing the chosen picture";
  EXPECT_EQ(lab.stop(), 0);
}
LB_IN_EACH_LANGUAGE(BlackboardE2eTest);

TEST(BlackboardMechanicsE2eTest, TheMechanicsBenchStartsClearAndTheLogoBringsTheBoard) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Json start = tree(lab);
  const Json* board = named(start, "currentCircuitDiagram");
  ASSERT_NE(board, nullptr);
  const Box away = boundsOf(*board);
  EXPECT_LE(away.y + away.h, 1) << "the board waits out of sight above the screen";

  Json root = tree(lab);
  std::vector<Json> toggles;
  labbench::e2e::nodesWhere(root, [](const Json& n) { return n.value("class", "") == "BaseToggleButton"; }, toggles);
  ASSERT_FALSE(toggles.empty()) << "the header's logo";
  const Box toggle = boundsOf(toggles.front());
  lab.command({{"cmd", "tap"}, {"x", toggle.cx()}, {"y", toggle.cy()}});
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Json after = tree(lab);
  const Box shown = boundsOf(*named(after, "currentCircuitDiagram"));
  EXPECT_GT(shown.y, 100) << "one tap on the logo brings the board below the header";
  EXPECT_EQ(lab.stop(), 0);
}
