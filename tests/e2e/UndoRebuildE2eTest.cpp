// Every undo rebuilds the bench whole: the second-law set-up (a pulley
// board with its two hooks, the ticker timer docked on it, the trolley
// with the timer's tape slid on and a hooked weight on the hanging hook,
// the timer switched on, a run, the timer switched off), the vertical
// timer with a weight on its tape's hook and a run, and a weight hung on a
// spring scale, built by touches as a user builds them. After each touch
// that made a history step, one undo must give back exactly the bench the
// step before left (the saved records, the world's bodies, the display
// tree of the bench) and one redo the bench after it. And every toolbox
// item alone is rebuilt by a redo as it was added.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::bodyOf;
using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

struct Xy {
  double x, y;
};

Xy at(const Json& body) { return {body["x"].get<double>(), body["y"].get<double>()}; }

Json line(Xy from, Xy to, int steps) {
  Json pts = Json::array();
  for (int i = 0; i <= steps; ++i)
    pts.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  return pts;
}

// A live particle effect, or a holder of nothing else: where its particles
// are is a fresh random draw every frame, not something a rebuild restores.
bool particles(const Json& node) {
  if (node.value("class", std::string()) == "ParticleSystem") return true;
  if (!node.contains("children") || !node["children"].is_array() || node["children"].empty()) return false;
  return std::all_of(node["children"].begin(), node["children"].end(),
                     [](const Json& c) { return c.value("class", std::string()) == "ParticleSystem"; });
}

// The display tree's shape below a node: classes, names, texts, visibility
// and rounded places (none for particles), one line a node.
void shape(const Json& node, int depth, std::ostringstream& out) {
  if (!node.is_object()) return;
  // The start-up splash's layer leaves on its own time, whatever the bench does.
  if (node.value("name", std::string()) == "nativeLayer") return;
  out << std::string(depth, ' ') << node.value("class", std::string());
  if (node.contains("name") && node["name"].is_string()) out << " '" << node["name"].get<std::string>() << "'";
  if (node.contains("text") && node["text"].is_string()) out << " \"" << node["text"].get<std::string>() << "\"";
  if (node.contains("visible") && node["visible"].is_boolean() && !node["visible"].get<bool>()) out << " hidden";
  if (node.contains("bounds") && node["bounds"].is_array() && !particles(node))
    for (const auto& v : node["bounds"]) out << ' ' << std::lround(v.get<double>());
  out << '\n';
  if (!node.contains("children")) return;
  // The shells of the bench in their stacking order, which a rebuild need
  // not keep (a board makes its hooks after the items above it): sorted.
  std::vector<std::string> shells;
  for (const auto& c : node["children"]) {
    std::ostringstream one;
    shape(c, depth + 1, one);
    if (c.value("class", std::string()) == "EquipmentShell")
      shells.push_back(one.str());
    else
      out << one.str();
  }
  std::sort(shells.begin(), shells.end());
  for (const auto& one : shells) out << one;
}

// Numbers to a millionth: a rebuild turns places through the body's frame
// and back, which may move the last bits.
Json rounded(const Json& v) {
  if (v.is_number_float()) return std::round(v.get<double>() * 1e6) / 1e6;
  if (v.is_array() || v.is_object()) {
    Json out = v;
    for (auto& item : out) item = rounded(item);
    return out;
  }
  return v;
}

// The bench as a user and the world see it.
struct Bench {
  std::string records, bodies, tree;
};

Bench benchOf(LabbenchProcess& lab) {
  Bench b;
  b.records = rounded(lab.command({{"cmd", "scene"}})["scene"]).dump(1);
  // In the world's order of making, which a rebuild need not keep: sorted.
  std::vector<std::string> bodies;
  for (const auto& body : lab.command({{"cmd", "bodies"}}).value("bodies", Json::array())) {
    std::ostringstream one;
    one << (body["class"].is_string() ? body["class"].get<std::string>() : "-") << ' '
        << body.value("type", std::string()) << ' ' << std::lround(body.value("mass", 0.0) * 1000) << ' '
        << std::lround(body.value("x", 0.0)) << ' ' << std::lround(body.value("y", 0.0)) << ' '
        << std::lround(body.value("rotation", 0.0) * 100) << '\n';
    bodies.push_back(one.str());
  }
  std::sort(bodies.begin(), bodies.end());
  for (const auto& one : bodies) b.bodies += one;
  std::ostringstream tree;
  shape(lab.command({{"cmd", "tree"}})["tree"], 0, tree);
  b.tree = tree.str();
  return b;
}

// The first line where two texts differ, with a few lines of context.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb, context[3];
  int n = 0;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(ia, la)), gb = static_cast<bool>(std::getline(ib, lb));
    ++n;
    if (!ga && !gb) return "";
    if (!ga || !gb || la != lb)
      return "line " + std::to_string(n) + ", after\n    " + context[0] + "\n    " + context[1] + "\n    " +
             context[2] + "\n  before: " + la + "\n  after:  " + lb;
    context[0] = context[1];
    context[1] = context[2];
    context[2] = la;
  }
}

int undoSteps(LabbenchProcess& lab) { return lab.command({{"cmd", "state"}})["undo"].get<int>(); }

void history(LabbenchProcess& lab, const char* type) {
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", type}});
  lab.command({{"cmd", "frames"}, {"n", 3}});
}

// Checks that the last step undoes to the bench as the step before left
// it (a run between two steps is no step: its undo goes back to before
// the run) and redoes to the bench as it stands. Steps are taken on the
// paused bench, where a snapshot is the bench a test can see.
class History {
 public:
  explicit History(LabbenchProcess& lab) : lab_(lab) {
    lab_.command({{"cmd", "frames"}, {"n", 3}});
    steps_ = undoSteps(lab_);
    last_ = benchOf(lab_);
  }
  void step(const std::string& what) {
    lab_.command({{"cmd", "frames"}, {"n", 30}});  // the bench's own tweens end
    const int steps = undoSteps(lab_);
    ASSERT_GT(steps, steps_) << what << " made no history step";
    const Bench after = benchOf(lab_);
    history(lab_, "UNDO");
    expectSame(last_, benchOf(lab_), "undo of " + what);
    history(lab_, "RESTORE");
    expectSame(after, benchOf(lab_), "redo of " + what);
    steps_ = undoSteps(lab_);
    last_ = after;
  }

 private:
  static void expectSame(const Bench& want, const Bench& got, const std::string& what) {
    EXPECT_TRUE(want.records == got.records) << what << ": records differ at " << firstDifference(want.records, got.records);
    EXPECT_TRUE(want.bodies == got.bodies) << what << ": bodies differ at " << firstDifference(want.bodies, got.bodies);
    EXPECT_TRUE(want.tree == got.tree) << what << ": display tree differs at " << firstDifference(want.tree, got.tree);
  }
  LabbenchProcess& lab_;
  int steps_ = 0;
  Bench last_;
};

Json add(LabbenchProcess& lab, const char* cls, Xy p) {
  Json answer = labbench::e2e::addApparatus(lab, cls, p.x, p.y);
  lab.command({{"cmd", "frames"}, {"n", 2}});
  return answer;
}

void pausedBench(LabbenchProcess& lab) {
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  ASSERT_TRUE(lab.command({{"cmd", "state"}})["paused"].get<bool>());
}

constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";

}  // namespace

TEST(UndoRebuildE2eTest, EveryStepOfTheSecondLawSetUpUndoesAndRedoesWhole) {
  LabbenchProcess lab;
  ASSERT_NO_FATAL_FAILURE(pausedBench(lab));
  History h(lab);

  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::PulleyLongBoard", {900, 700})["ok"].get<bool>());
  h.step("adding the pulley board");
  const Xy c = at(bodyOf(lab, "cn.com.mirelo.mech.view::PulleyLongBoard"));
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "fixed"}});
  lab.command({{"cmd", "tap"}, {"x", c.x - 300}, {"y", c.y + 15}});
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  h.step("fixing the board");
  const Xy dock{c.x - 250, c.y - 50};
  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::HTickerTimer", dock)["ok"].get<bool>());
  h.step("adding the ticker timer");
  const Xy grip{dock.x - 60, dock.y - 200};
  lab.command({{"cmd", "drag"}, {"points", line(grip, {grip.x + 10, grip.y}, 2)}});
  h.step("docking the timer");
  const Xy carAt{dock.x + 10 + 208.25, dock.y - 5};
  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::QxCar", carAt)["ok"].get<bool>());
  h.step("adding the trolley");
  const Xy tapeGrip{dock.x + 10 - 300, dock.y};
  lab.command({{"cmd", "drag"}, {"points", line(tapeGrip, {tapeGrip.x + 40, tapeGrip.y}, 4)}});
  h.step("sliding the tape onto the trolley");
  ASSERT_TRUE(add(lab, kWeight, {c.x + 560 - 2.7, c.y + 120 + 36.1})["ok"].get<bool>());
  h.step("hanging the weight");
  // The run: the timer switched on, the world played a while and paused,
  // the timer switched off.
  const Xy button{dock.x + 10 + 103.05, dock.y - 149.05};
  auto playOrPause = [&] { lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}}); };
  lab.command({{"cmd", "tap"}, {"x", button.x}, {"y", button.y}});
  h.step("switching the timer on");
  playOrPause();
  lab.command({{"cmd", "frames"}, {"n", 30}});
  playOrPause();
  lab.command({{"cmd", "tap"}, {"x", button.x}, {"y", button.y}});
  h.step("switching the timer off after the run");
  EXPECT_GT(at(bodyOf(lab, "cn.com.mirelo.mech.view::QxCar")).x, carAt.x + 30) << "the load pulled the cart";
  EXPECT_EQ(lab.stop(), 0);
}

TEST(UndoRebuildE2eTest, TheVerticalTimerAndTheSpringScaleUndoWithTheirLoadsHung) {
  LabbenchProcess lab;
  ASSERT_NO_FATAL_FAILURE(pausedBench(lab));
  History h(lab);

  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::VTickerTimer", {500, 420})["ok"].get<bool>());
  h.step("adding the vertical timer");
  const Xy hook = at(bodyOf(lab, "cn.com.mirelo.mech.view.vTickerTimer::VpaperHock"));
  ASSERT_TRUE(add(lab, kWeight, {hook.x + 300, hook.y + 60})["ok"].get<bool>());
  h.step("adding a weight");
  const Xy top = at(bodyOf(lab, "cn.com.mirelo.mech.view.hockcode::HockGouTop"));
  const Xy w = at(bodyOf(lab, kWeight));
  lab.command({{"cmd", "drag"}, {"points", line(w, {w.x + hook.x - top.x, w.y + hook.y - top.y}, 10)}});
  h.step("hanging the weight on the tape's hook");
  const Xy timer = at(bodyOf(lab, "cn.com.mirelo.mech.view::VTickerTimer"));
  lab.command({{"cmd", "tap"}, {"x", timer.x - 110}, {"y", timer.y + 10}});
  h.step("switching the vertical timer on");
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
  lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  lab.command({{"cmd", "tap"}, {"x", timer.x - 110}, {"y", timer.y + 10}});
  h.step("switching it off while the load falls");

  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view.sprintTool::SpringTension", {1200, 400})["ok"].get<bool>());
  h.step("adding the spring scale");
  ASSERT_TRUE(add(lab, kWeight, {1500, 900})["ok"].get<bool>());
  h.step("adding a second weight");
  const Xy scaleHook = at(bodyOf(lab, "cn.com.mirelo.mech.view.sprintTool::SpringHook"));
  const auto weights = labbench::e2e::bodiesOfClass(lab, kWeight);
  ASSERT_EQ(weights.size(), 2u);
  const auto tops = labbench::e2e::bodiesOfClass(lab, "cn.com.mirelo.mech.view.hockcode::HockGouTop");
  ASSERT_EQ(tops.size(), 2u);
  const Json& w2 = at(weights[0]).x > at(weights[1]).x ? weights[0] : weights[1];
  const Json& top2 = at(tops[0]).x > at(tops[1]).x ? tops[0] : tops[1];
  const Xy from = at(w2), to{from.x + scaleHook.x - at(top2).x, from.y + scaleHook.y + 15 - at(top2).y};
  Json pts = line(from, {to.x, to.y + 150}, 20);
  for (const auto& p : line({to.x, to.y + 150}, to, 10)) pts.push_back(p);
  lab.command({{"cmd", "drag"}, {"points", pts}});
  h.step("hanging the weight on the spring scale");
  EXPECT_EQ(lab.stop(), 0);
}

// Every toolbox item, alone on a cleared bench: the redo of its adding
// rebuilds it as it was added (records, bodies, display tree). In four
// parts, to keep each run short.
std::string rebuiltOtherwise(std::size_t part) {
  LabbenchProcess lab;
  pausedBench(lab);
  std::vector<std::string> items;
  for (const auto& tile : labbench::e2e::nodesWhere(lab, [](const Json& n) {
         return n.value("class", std::string()) == "EquipmentIcon";
       })) {
    const std::string name = tile.value("name", std::string());
    if (!name.empty() && std::find(items.begin(), items.end(), name) == items.end()) items.push_back(name);
  }
  EXPECT_GT(items.size(), 80u) << "the tiles are named by their classes";
  std::string broken;
  for (std::size_t i = part; i < items.size(); i += 4) {
    const auto& item = items[i];
    lab.command({{"cmd", "notify"}, {"name", "CLEAR_PROJECT_NOTIFICATION"}});
    lab.command({{"cmd", "frames"}, {"n", 1}});
    add(lab, item.c_str(), {700, 600});
    lab.command({{"cmd", "frames"}, {"n", 2}});
    if (undoSteps(lab) == 0) continue;  // an item that adds nothing to the bench
    const Bench after = benchOf(lab);
    history(lab, "UNDO");
    history(lab, "RESTORE");
    const Bench again = benchOf(lab);
    if (after.records != again.records) broken += item + " records: " + firstDifference(after.records, again.records) + "\n";
    else if (after.bodies != again.bodies) broken += item + " bodies: " + firstDifference(after.bodies, again.bodies) + "\n";
    else if (after.tree != again.tree) broken += item + " tree: " + firstDifference(after.tree, again.tree) + "\n";
  }
  EXPECT_EQ(lab.stop(), 0);
  return broken;
}

class EveryToolboxItem : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryToolboxItem, IsRebuiltWholeByARedo) {
  const std::string broken = rebuiltOtherwise(GetParam());
  EXPECT_TRUE(broken.empty()) << broken;
}

INSTANTIATE_TEST_SUITE_P(UndoRebuildE2eTest, EveryToolboxItem, ::testing::Values(0, 1, 2, 3));
