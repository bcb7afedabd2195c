// Newton's second law as a user runs it: a pulley board put on the bench,
// fixed and made smooth in its popup, a ticker timer docked on it, a
// trolley whose pull hook lies on the board's cart hook and onto which the
// tape is slid, a 50 g hooked weight hung on the far side, the timer
// switched on and the run played: the load pulls the cart towards the
// pulley and a numbered tape is torn off. On the opened tape the markers
// are drawn apart to its first and last dots, the speed scale is chosen in
// its menu, and the acceleration it shows is M·g/(M+m). The saved
// experiment opens with the board rebuilding its two hooks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::bodyOf;
using labbench::e2e::texts;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::PulleyLongBoard";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";
constexpr const char* kTimer = "cn.com.mirelo.mech.view::HTickerTimer";
constexpr const char* kTape = "cn.com.mirelo.mech.view::HpaperTicker";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kHook = "cn.com.mirelo.mech.view::PLHock";

struct Xy {
  double x, y;
};

std::vector<std::string> allTexts(LabbenchProcess& lab) {
  std::vector<std::string> all;
  const Json answer = lab.command({{"cmd", "tree"}});
  texts(answer["tree"], all);
  return all;
}
std::vector<Json> bodiesOf(LabbenchProcess& lab, const std::string& cls) {
  std::vector<Json> out;
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", std::string()) == cls) out.push_back(b);
  return out;
}
Json add(LabbenchProcess& lab, const char* cls, Xy at) {
  return labbench::e2e::addApparatus(lab, cls, at.x, at.y);
}
void tool(LabbenchProcess& lab, const char* name) {
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", name}});
}
Json line(Xy from, Xy to, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i)
    pts.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  return pts;
}
// Every node of the display tree of the given class, depth first.
void collect(const Json& node, const std::string& cls, std::vector<Json>& out) {
  if (!node.is_object()) return;
  if (node.value("class", std::string()) == cls) out.push_back(node);
  if (node.contains("children"))
    for (const auto& c : node["children"]) collect(c, cls, out);
}
std::vector<Json> nodesOf(const Json& root, const std::string& cls) {
  std::vector<Json> out;
  collect(root, cls, out);
  return out;
}
Xy centreOf(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}
// The opened tape's two markers (named "tapeMarker"), left first.
std::vector<Xy> markersOf(LabbenchProcess& lab) {
  std::vector<Xy> out;
  const auto tapes = nodesOf(lab.command({{"cmd", "tree"}})["tree"], "HpaperTicker");
  if (tapes.empty()) return out;
  for (const auto& c : tapes.front()["children"])
    if (c.value("name", std::string()) == "tapeMarker") out.push_back(centreOf(c));
  return out;
}
// The acceleration a shown text "a=…m/s²" gives.
std::optional<double> shownAcceleration(LabbenchProcess& lab) {
  for (auto& t : allTexts(lab))
    if (t.rfind("a=", 0) == 0) return std::atof(t.c_str() + 2);
  return std::nullopt;
}
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_SECOND_LAW_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}

}  // namespace

TEST(SecondLawE2eTest, ALoadOverThePulleyPullsTheTrolleyAndItsTapeIsTornOff) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  if (const char* lang = std::getenv("LABBENCH_SECOND_LAW_LANG")) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  ASSERT_TRUE(lab.command({{"cmd", "state"}})["paused"].get<bool>());

  // The board, fixed where it was put.
  ASSERT_TRUE(add(lab, kBoard, {900, 700})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  const Json board = bodyOf(lab, kBoard);
  ASSERT_TRUE(board.is_object());
  const Xy c{board["x"].get<double>(), board["y"].get<double>()};
  ASSERT_EQ(bodiesOf(lab, kHook).size(), 2u) << "the cart hook and the hanging hook";
  tool(lab, "fixed");
  lab.command({{"cmd", "tap"}, {"x", c.x - 300}, {"y", c.y + 15}});
  tool(lab, "drag");
  // A double tap opens its popup; its one switch makes it smooth.
  for (int i = 0; i < 2; ++i) {
    lab.command({{"cmd", "tap"}, {"x", c.x + 100}, {"y", c.y + 15}});
    lab.command({{"cmd", "frames"}, {"n", 2}});
  }
  lab.command({{"cmd", "frames"}, {"n", 5}});
  const auto switches = nodesOf(lab.command({{"cmd", "tree"}})["tree"], "QxMechToggleSwitch");
  ASSERT_EQ(switches.size(), 1u) << "the smooth switch";
  const Xy toggle = centreOf(switches.front());
  lab.command({{"cmd", "tap"}, {"x", toggle.x}, {"y", toggle.y}});
  lab.command({{"cmd", "frames"}, {"n", 10}});
  lab.command({{"cmd", "tap"}, {"x", 600}, {"y", 300}});  // the popup closes
  lab.command({{"cmd", "frames"}, {"n", 10}});

  // The timer docked on the board, its tape's end near the middle.
  const Xy dock{c.x - 250, c.y - 50};
  ASSERT_TRUE(add(lab, kTimer, dock)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 1}});
  const Xy grip{dock.x - 60, dock.y - 200};
  lab.command({{"cmd", "drag"}, {"points", line(grip, {grip.x + 10, grip.y}, 2)}});
  lab.command({{"cmd", "frames"}, {"n", 1}});
  auto onTimer = [&](double tx, double ty) { return Xy{dock.x + 10 + tx, dock.y + ty}; };

  // The trolley just right of the tape's end, its pull hook on the cart hook.
  const Xy carAt = onTimer(143.25 + 20 + 45, -5);
  ASSERT_TRUE(add(lab, kCar, carAt)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 1}});
  const Xy tapeGrip = onTimer(-300, 0);
  lab.command({{"cmd", "drag"}, {"points", line(tapeGrip, {tapeGrip.x + 40, tapeGrip.y}, 4)}});

  // A 50 g weight on the hanging hook.
  ASSERT_TRUE(add(lab, kWeight, {c.x + 560 - 2.7, c.y + 120 + 36.1})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 3}});
  shot(lab, "ready.png");

  // Play: the cart, held by its tape, learns the board it stands on; then
  // the switch.
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  const Xy button = onTimer(103.05, -149.05);
  lab.command({{"cmd", "tap"}, {"x", button.x}, {"y", button.y}});
  lab.command({{"cmd", "frames"}, {"n", 35}});
  const Json cart = bodyOf(lab, kCar);
  ASSERT_TRUE(cart.is_object());
  EXPECT_GT(cart["x"].get<double>() - carAt.x, 100) << "the load pulled the cart along";
  const Json weight = bodyOf(lab, kWeight);
  ASSERT_TRUE(weight.is_object());
  EXPECT_GT(weight["y"].get<double>(), c.y + 200) << "and fell";
  shot(lab, "ran.png");

  // The timer switched off, the run paused, and the tape torn off sideways.
  lab.command({{"cmd", "tap"}, {"x", button.x}, {"y", button.y}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  const Xy pullFrom = onTimer(-100, 0);
  lab.command({{"cmd", "drag"}, {"points", line(pullFrom, {pullFrom.x, pullFrom.y + 300}, 6)}});
  lab.command({{"cmd", "frames"}, {"n", 90}});  // turns over and grows
  ASSERT_TRUE(bodyOf(lab, kTape).is_object()) << "a paper tape stands on the bench";
  bool numbered = false;
  for (auto& t : allTexts(lab)) numbered = numbered || t == "①";
  EXPECT_TRUE(numbered);
  shot(lab, "tape.png");
  EXPECT_TRUE(bodyOf(lab, kBoard).is_object());

  // The markers drawn out to the ends of the dots (they snap to the nearest
  // dot), a tap on the stretch between them for the menu, its speed item.
  auto markers = markersOf(lab);
  ASSERT_EQ(markers.size(), 2u);
  lab.command({{"cmd", "drag"}, {"points", line(markers[0], {markers[0].x - 600, markers[0].y}, 8)}});
  lab.command({{"cmd", "drag"}, {"points", line(markers[1], {markers[1].x + 600, markers[1].y}, 8)}});
  markers = markersOf(lab);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_GT(markers[1].x - markers[0].x, 300) << "the stretch holds the run";
  lab.command({{"cmd", "tap"}, {"x", (markers[0].x + markers[1].x) / 2}, {"y", markers[0].y}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  std::optional<Xy> speedItem;
  for (auto& t : nodesOf(lab.command({{"cmd", "tree"}})["tree"], "TextField"))
    if (t.value("text", std::string()) == "速度" || t.value("text", std::string()) == "Speed")
      speedItem = centreOf(t);
  ASSERT_TRUE(speedItem) << "the tape's menu offers the speed scale";
  lab.command({{"cmd", "tap"}, {"x", speedItem->x}, {"y", speedItem->y}});
  lab.command({{"cmd", "frames"}, {"n", 3}});
  const auto a = shownAcceleration(lab);
  ASSERT_TRUE(a) << "the tape shows an acceleration";
  // The trolley 60 g, the load 50 g, the smooth board: a = M·g/(M+m). The
  // hooks on the string and the turning wheels add about 1 % to what the
  // load drives, so the tape reads that much below the textbook figure.
  const double M = 50, m = 60, law = M * 9.8 / (M + m);
  std::printf("tape reads a = %.3f m/s², M·g/(M+m) = %.4f m/s² (%+.2f %%)\n", *a, law, 100 * (*a / law - 1));
  EXPECT_NEAR(*a, law, 0.02 * law);
  EXPECT_LE(*a, law * 1.002) << "never faster than the textbook's light string and wheels";
  shot(lab, "reading.png");

  const auto copy = lab.saveExperimentCopy("secondlaw");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kBoard).is_object());
  EXPECT_EQ(bodiesOf(again, kHook).size(), 2u) << "rebuilt by the board, not saved twice";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
