// The ticker-tape experiment as a user runs it: a long board tilted to 20°
// with the rotation tool and fixed, a trolley on it and a ticker timer
// dropped onto it, the tape slid onto the trolley, the timer switched on,
// 90 frames played, the tape torn off: a numbered paper tape reads its dots
// on the bench. A marker dragged and undone comes back where it stood, the
// tape with all its dots; the saved experiment opens with the tape as read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::texts;
using labbench::e2e::shows;
using labbench::e2e::bodyOf;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::LongBoard";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";
constexpr const char* kTimer = "cn.com.mirelo.mech.view::HTickerTimer";
constexpr const char* kTape = "cn.com.mirelo.mech.view::HpaperTicker";

struct Xy {
  double x, y;
};

Json add(LabbenchProcess& lab, const char* cls, Xy at) {
  return labbench::e2e::addApparatus(lab, cls, at.x, at.y);
}
void tool(LabbenchProcess& lab, const char* name) {
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", name}});
}
void collect(const Json& node, const std::string& cls, std::vector<Json>& out) {
  if (node.value("class", std::string()) == cls) out.push_back(node);
  if (node.contains("children"))
    for (auto& c : node["children"]) collect(c, cls, out);
}
// The first opened tape's parts of a display name ("tapeMarker": the two
// markers, left first; "tapeDots": the dots' layer), by their centres; and
// its dots' count.
std::vector<Json> tapeNodes(LabbenchProcess& lab) {
  std::vector<Json> tapes;
  collect(lab.command({{"cmd", "tree"}})["tree"], "HpaperTicker", tapes);
  return tapes;
}
std::vector<Xy> markersOf(LabbenchProcess& lab) {
  std::vector<Xy> out;
  const auto tapes = tapeNodes(lab);
  if (tapes.empty()) return out;
  for (const auto& c : tapes.front()["children"])
    if (c.value("name", std::string()) == "tapeMarker") {
      const auto& b = c["bounds"];
      out.push_back({b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2});
    }
  return out;
}
std::size_t dotsOf(LabbenchProcess& lab) {
  const auto tapes = tapeNodes(lab);
  if (tapes.empty()) return 0;
  for (const auto& c : tapes.front()["children"])
    if (c.value("name", std::string()) == "tapeDots") return c["children"].size();
  return 0;
}
Json line(Xy from, Xy to, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i)
    pts.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  return pts;
}

}  // namespace

TEST(TickerTapeE2eTest, ATapeTornAfterACartsRunDownATiltedBoardReadsItsDotsThroughUndoAndReopening) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  ASSERT_TRUE(lab.command({{"cmd", "state"}})["paused"].get<bool>());

  // The board, turned to 20° about its centre with the rotation tool, then fixed.
  const Xy centre{1024, 700};
  ASSERT_TRUE(add(lab, kBoard, centre)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Json board = bodyOf(lab, kBoard);
  ASSERT_TRUE(board.is_object());
  const Xy c{board["x"].get<double>(), board["y"].get<double>()};
  const double theta = 20 * std::numbers::pi / 180;
  tool(lab, "rota");
  Json arc = Json::array();
  for (int i = 0; i <= 20; ++i) {
    const double t = theta * i / 20;
    arc.push_back({c.x + 300 * std::cos(t), c.y + 300 * std::sin(t)});
  }
  lab.command({{"cmd", "drag"}, {"points", arc}});
  tool(lab, "fixed");
  const double rot = bodyOf(lab, kBoard)["rotation"].get<double>();
  ASSERT_NEAR(rot, theta, 0.02);
  auto onBoard = [&](double bx, double by) {
    return Xy{c.x + bx * std::cos(rot) - by * std::sin(rot), c.y + bx * std::sin(rot) + by * std::cos(rot)};
  };
  lab.command({{"cmd", "tap"}, {"x", onBoard(-500, 15).x}, {"y", onBoard(-500, 15).y}});
  tool(lab, "drag");

  // The timer dropped on the docking line, nudged along it so that it docks.
  const Xy dock = onBoard(-450, -50);
  ASSERT_TRUE(add(lab, kTimer, dock)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 1}});
  auto onTimer = [&](double tx, double ty, double along = -450) {
    return Xy{dock.x + (along + 450) * std::cos(rot) + tx * std::cos(rot) - ty * std::sin(rot),
              dock.y + (along + 450) * std::sin(rot) + tx * std::sin(rot) + ty * std::cos(rot)};
  };
  const Xy grip{dock.x - 60, dock.y - 200};
  lab.command({{"cmd", "drag"}, {"points", line(grip, {grip.x + 10 * std::cos(rot), grip.y + 10 * std::sin(rot)}, 2)}});
  lab.command({{"cmd", "frames"}, {"n", 1}});

  // The trolley just right of the tape's end; the tape slid 40 onto it.
  const Xy end = onTimer(143.25, 0, -440);
  const Xy carAt = onTimer(143.25 + 20 + 45, -5, -440);
  ASSERT_TRUE(add(lab, kCar, carAt)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 1}});
  const Xy tapeGrip = onTimer(-300, 0, -440);
  lab.command({{"cmd", "drag"},
               {"points", line(tapeGrip, {tapeGrip.x + 40 * std::cos(rot), tapeGrip.y + 40 * std::sin(rot)}, 4)}});
  (void)end;
  if (const char* dir = std::getenv("LABBENCH_TAPE_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/coupled.png"}});
  // The switch, and play.
  const Xy button = onTimer(103.05, -149.05, -440);
  lab.command({{"cmd", "tap"}, {"x", button.x}, {"y", button.y}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "frames"}, {"n", 90}});
  const Json cart = bodyOf(lab, kCar);
  ASSERT_TRUE(cart.is_object());
  EXPECT_GT((cart["x"].get<double>() - carAt.x) * std::cos(rot) + (cart["y"].get<double>() - carAt.y) * std::sin(rot),
            100)
      << "the cart ran down the board";
  EXPECT_TRUE(bodyOf(lab, kTape).is_null()) << "no tape before the tear";
  if (const char* dir = std::getenv("LABBENCH_TAPE_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/before_tear.png"}});

  // Torn off: pulled along past the tear distance.
  const Xy cartNow{cart["x"].get<double>(), cart["y"].get<double>()};
  const Xy pullFrom{cartNow.x - 150 * std::cos(rot) - 5 * std::sin(rot), cartNow.y - 150 * std::sin(rot) + 5 * std::cos(rot)};
  const int undosBefore = lab.command({{"cmd", "state"}})["undo"].get<int>();
  lab.command({{"cmd", "drag"},
               {"points", line(pullFrom, {pullFrom.x + 700 * std::cos(rot), pullFrom.y + 700 * std::sin(rot)}, 2)}});
  lab.command({{"cmd", "frames"}, {"n", 90}});  // turns over and grows
  ASSERT_TRUE(bodyOf(lab, kTape).is_object()) << "a paper tape stands on the bench";
  EXPECT_EQ(lab.command({{"cmd", "state"}})["undo"].get<int>(), std::min(undosBefore + 1, 20)) << "the tear is one step";
  EXPECT_TRUE(shows(lab, "①"));
  EXPECT_TRUE(shows(lab, "单位：cm"));
  {
    // Opened, all of it lies on the bench a hand reaches: below the header,
    // left of the open toolbox, on the stage.
    const Json tree = lab.command({{"cmd", "tree"}})["tree"];
    std::vector<Json> all, tapes;
    collect(tree, "HpaperTicker", tapes);
    ASSERT_FALSE(tapes.empty());
    const auto& stage = tree["bounds"];
    double toolboxX = stage[2].get<double>();
    std::function<void(const Json&)> find = [&](const Json& n) {
      if (n.value("name", std::string()) == "equipmentToolView" && n.value("visible", false))
        toolboxX = n["bounds"][0].get<double>();
      for (auto& c : n.value("children", Json::array())) find(c);
    };
    find(tree);
    const auto& b = tapes.front()["bounds"];
    EXPECT_GE(b[0].get<double>(), 0);
    EXPECT_LE(b[0].get<double>() + b[2].get<double>(), toolboxX) << "not under the toolbox";
    EXPECT_GE(b[1].get<double>(), 112) << "not under the header";
    EXPECT_LE(b[1].get<double>() + b[3].get<double>(), stage[3].get<double>());
    // Shown smaller to fit, its texts keep their size on the bench: a 20-unit
    // text in a box 10 taller, whatever the tape's scale.
    std::function<void(const Json&)> units = [&](const Json& n) {
      if (n.value("text", std::string()) == "单位：cm") EXPECT_GE(n["bounds"][3].get<double>(), 28);
      for (auto& c : n.value("children", Json::array())) units(c);
    };
    units(tapes.front());
  }
  const char* shot = std::getenv("LABBENCH_TAPE_SHOT");
  if (shot) lab.command({{"cmd", "screenshot"}, {"path", shot}});

  // A marker dragged along, then the drag undone: the tape comes back with
  // every dot and the marker where it stood.
  const auto dots = dotsOf(lab);
  EXPECT_GT(dots, 20u);
  const auto markers = markersOf(lab);
  ASSERT_EQ(markers.size(), 2u);
  const int undosAtTear = lab.command({{"cmd", "state"}})["undo"].get<int>();
  lab.command({{"cmd", "drag"}, {"points", line(markers[1], {markers[1].x - 150, markers[1].y}, 6)}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(lab.command({{"cmd", "state"}})["undo"].get<int>(), std::min(undosAtTear + 1, 20)) << "the move is one step";
  ASSERT_EQ(markersOf(lab).size(), 2u);
  EXPECT_LT(markersOf(lab)[1].x, markers[1].x - 100) << "the marker moved";
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "UNDO"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(dotsOf(lab), dots) << "the undone tape keeps its dots";
  const auto back = markersOf(lab);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NEAR(back[1].x, markers[1].x, 1);
  EXPECT_NEAR(back[0].x, markers[0].x, 1);
  EXPECT_TRUE(shows(lab, "①"));
  EXPECT_TRUE(shows(lab, "单位：cm"));

  const auto copy = lab.saveExperimentCopy("tickertape");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kTape).is_object()) << "the tape is there";
  EXPECT_TRUE(shows(again, "①")) << "and reads as it did";
  EXPECT_TRUE(shows(again, "单位：cm"));
  EXPECT_EQ(dotsOf(again), dots);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
