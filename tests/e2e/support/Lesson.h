#pragma once
// What the lesson tests (docs/lessons.md) share: the lab started as a
// student finds it, and the touches a student makes: an apparatus dragged
// off its toolbox tile (the tab chosen and the grid scrolled first, as a
// finger does), taps, drags and held touches, the toolbox folded away; and
// the questions a test asks of the bench afterwards. With LB_LESSON_SHOTS
// set to a folder, `shot` writes a picture of the bench there (the
// pictures of docs/lessons/ are made so).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LabbenchProcess.h"
#include "SceneQueries.h"

namespace labbench::e2e {

struct Xy {
  double x = 0, y = 0;
};

inline Xy at(const nlohmann::json& body) { return {body["x"].get<double>(), body["y"].get<double>()}; }
inline Xy centreOf(const nlohmann::json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}

// The finger's path from `from` to `to` in `steps` equal moves.
inline nlohmann::json path(Xy from, Xy to, int steps) {
  nlohmann::json pts = nlohmann::json::array();
  for (int i = 0; i <= steps; ++i)
    pts.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  return pts;
}

class Lesson {
 public:
  using Json = nlohmann::json;

  // Starts the lab (in `lang` when given), lets the splash go and pauses
  // the world when `paused`.
  bool start(const char* lang = nullptr, bool paused = true, std::string* error = nullptr) {
    std::vector<std::string> args;
    if (lang) args = {"--set", std::string("lang=") + lang};
    if (const char* l = std::getenv("LB_LESSON_LANG"); !lang && l && *l)
      args = {"--set", std::string("lang=") + l};
    if (!lab.start(args, error)) return false;
    frames(90);
    if (paused) playOrPause();
    return !paused || lab.command({{"cmd", "state"}})["paused"].get<bool>();
  }

  Json command(Json request) { return lab.command(std::move(request)); }
  void frames(int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
  void tap(Xy p) {
    lab.command({{"cmd", "tap"}, {"x", p.x}, {"y", p.y}});
    frames(2);
  }
  void doubleTap(Xy p) {
    for (int i = 0; i < 2; ++i) tap(p);
  }
  void drag(Xy from, Xy to, int steps = 10) {
    lab.command({{"cmd", "drag"}, {"points", path(from, to, steps)}});
  }
  // One phase of a held touch, then one frame.
  void touch(const char* phase, Xy p) {
    lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", p.x}, {"y", p.y}});
    frames(1);
  }
  // The play/pause button of the tool bar (the fifth of nine).
  void playOrPause() { tap(toolBarButton(4)); }
  // The centre of the i-th of the tool bar's nine buttons.
  Xy toolBarButton(int i) {
    const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
    const double left = (2048 - (9 * 84 + 8 * 10.5)) / 2;
    return {left + i * 94.5 + 42, H - 50};
  }
  bool paused() { return lab.command({{"cmd", "state"}})["paused"].get<bool>(); }
  // The tools, as the tool bar chooses them: the hand (its first button:
  // drag while the world plays, move while it is paused), the box (the
  // second button's menu, its second item) and the fix tool (the third
  // button's menu, its third item).
  void handTool() {
    tap(toolBarButton(0));
    frames(10);
    // Coming from another tool it opens its menu too: a tap on empty bench
    // just under the header closes it.
    if (!lab.command({{"cmd", "state"}})["popups"].empty()) tap({1300, 150});
    frames(20);
  }
  void boxTool() { fromToolBarMenu(1, {604, 1322}); }
  void fixTool() { fromToolBarMenu(2, {766, 1322}); }
  std::string toolName() { return lab.command({{"cmd", "state"}})["tool"].get<std::string>(); }

  // Where the tile of `cls` stands once its tab is chosen and its grid
  // scrolled so that it is in view (as a finger does: a tap on the tab, a
  // drag on the blank column between the tiles); nothing when the toolbox
  // has no such tile. The toolbox is read once: its grids scroll exactly
  // with the finger and are kept within their range here, so the tiles'
  // places follow from the first reading.
  std::optional<Xy> tile(const std::string& cls) {
    if (!toolbox_.read) readToolbox();
    const auto it = toolbox_.tiles.find(cls);
    if (it == toolbox_.tiles.end()) return std::nullopt;
    const Tile& t = it->second;
    if (t.grid != toolbox_.tab) {
      tap(toolbox_.tabs[t.grid]);
      frames(30);
      toolbox_.tab = t.grid;
    }
    double& offset = toolbox_.offset[t.grid];
    const double lowest = -std::max(0.0, toolbox_.contentHeight[t.grid] - toolbox_.viewHeight);
    if (t.y + offset < 330 || t.y + offset > 1380) {
      const double want = std::clamp(800 - t.y, lowest, 0.0);
      while (std::abs(want - offset) > 0.5) {
        const double d = std::clamp(want - offset, -800.0, 800.0);
        drag({1817.5, 800 - d / 2}, {1817.5, 800 + d / 2}, 10);
        offset += d;
      }
      frames(2);
    }
    return Xy{t.x, t.y + offset};
  }
  // The apparatus `cls` dragged off its tile and let go at `to`: first
  // sideways out of the toolbox (a drag that starts upright scrolls the
  // grid instead), then to `to`.
  bool fromToolbox(const std::string& cls, Xy to) {
    const auto t = tile(cls);
    if (!t) return false;
    const int before = lab.command({{"cmd", "state"}})["undo"].get<int>();
    Json pts = path(*t, {t->x - 250, t->y}, 6);
    for (auto& p : path({t->x - 250, t->y}, to, 14)) pts.push_back(p);
    lab.command({{"cmd", "drag"}, {"points", pts}});
    frames(2);
    return lab.command({{"cmd", "state"}})["undo"].get<int>() > before;
  }
  // The arrow on the toolbox's left edge slides it out of the way.
  void foldToolbox() {
    tap({1577, 862});
    frames(40);
  }

  std::vector<Json> bodies(const std::string& cls) { return bodiesOfClass(lab, cls); }
  Json body(const std::string& cls) { return bodyOf(lab, cls); }
  // Every text shown on the stage (inside visible parents): the bench, its
  // popups and menus, the toolbox.
  std::vector<std::string> shownTexts() { return textsUnder(lab.command({{"cmd", "tree"}})["tree"]); }
  // Every text the apparatus on the bench show (not their popups): a much
  // shorter walk, for readings taken again and again.
  std::vector<std::string> benchTexts() {
    return textsUnder(lab.command({{"cmd", "tree"}, {"root", "equipmentContainer"}})["tree"]);
  }
  bool showsText(const std::string& text) { return contains(shownTexts(), text); }
  bool benchShows(const std::string& text) { return contains(benchTexts(), text); }
  // The first text on the bench that begins with `prefix`.
  std::optional<std::string> benchTextStartingWith(const std::string& prefix) {
    for (auto& t : benchTexts())
      if (t.rfind(prefix, 0) == 0) return t;
    return std::nullopt;
  }
  std::vector<Json> nodesOfClass(const std::string& cls) {
    return nodesWhere(lab, [&](const Json& n) { return n.value("class", std::string()) == cls; });
  }
  // The shown text field reading exactly `text` (on the bench only, when
  // `benchOnly`); null when none.
  Json textNode(const std::string& text, bool benchOnly = false) {
    Json request{{"cmd", "tree"}};
    if (benchOnly) request["root"] = "equipmentContainer";
    std::vector<Json> found;
    nodesWhere(
        lab.command(request)["tree"],
        [&](const Json& n) {
          return n.value("visible", true) && n.contains("text") && n["text"].is_string() &&
                 n["text"] == text && n.value("class", std::string()) == "TextField";
        },
        found);
    return found.empty() ? Json() : found.front();
  }

  // The opened paper tape (its display class `tapeClass`: "HpaperTicker"
  // or "VpaperTicker") read as a student reads it: its two markers drawn
  // out past the first and the last dot (they stop on the dots), a tap
  // between them for its menu, its speed scale chosen there; the "a=…" it
  // then shows, or nothing (with the step that failed in `why`).
  std::optional<std::string> tapeAcceleration(const std::string& tapeClass, std::string& why) {
    auto fail = [&](const char* step) {
      why = step;
      return std::optional<std::string>();
    };
    auto markers = tapeMarkers(tapeClass);
    if (markers.size() != 2) return fail("the tape shows no two markers");
    drag(markers[0], {markers[0].x - 600, markers[0].y}, 8);
    drag(markers[1], {markers[1].x + 600, markers[1].y}, 8);
    markers = tapeMarkers(tapeClass);
    if (markers.size() != 2) return fail("the markers went");
    tap({(markers[0].x + markers[1].x) / 2, markers[0].y});
    const Json speed = textNode("Speed");
    if (!speed.is_object()) return fail("the tape's menu offers no speed scale");
    tap(centreOf(speed));
    frames(3);
    auto shown = benchTextStartingWith("a=");
    if (!shown) return fail("the tape shows no acceleration");
    return shown;
  }

  // With LB_LESSON_SHOTS set, the bench as a 1024 × 768 picture `name`.png there.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("LB_LESSON_SHOTS"))
      lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
  }
  int stop() { return lab.stop(); }

  LabbenchProcess lab;

 private:
  // The opened tape's two markers (named "tapeMarker"; a tape shown smaller
  // to fit the bench has smaller markers), left first.
  std::vector<Xy> tapeMarkers(const std::string& tapeClass) {
    std::vector<Xy> out;
    const auto tapes = nodesOfClass(tapeClass);
    if (tapes.empty() || !tapes.front().contains("children")) return out;
    for (const auto& c : tapes.front()["children"])
      if (c.value("name", std::string()) == "tapeMarker") out.push_back(centreOf(c));
    if (out.size() == 2 && out[1].x < out[0].x) std::swap(out[0], out[1]);
    return out;
  }
  void fromToolBarMenu(int button, Xy item) {
    tap(toolBarButton(button));
    frames(20);
    tap(item);
    frames(30);
  }
  // A tile's centre with its grid unscrolled and shown, and its grid (0 the
  // first tab's, 1 the second's).
  struct Tile {
    double x = 0, y = 0;
    int grid = 0;
  };
  struct Toolbox {
    bool read = false;
    std::map<std::string, Tile> tiles;
    Xy tabs[2];
    double contentHeight[2] = {0, 0}, viewHeight = 0, offset[2] = {0, 0};
    int tab = 0;
  } toolbox_;
  void readToolbox() {
    toolbox_.read = true;
    const Json tree = lab.command({{"cmd", "tree"}})["tree"];
    std::vector<Json> grids, tabs;
    nodesWhere(
        tree,
        [](const Json& n) {
          const std::string c = n.value("class", std::string());
          return c == "EquipmentToolNavigationBasic" || c == "EquipmentToolNavigationSenior";
        },
        grids);
    // The tab bar's buttons: 100 high at the toolbox's top.
    nodesWhere(
        tree,
        [](const Json& n) {
          return n.value("class", std::string()) == "ToggleButton" && n.contains("bounds") &&
                 std::abs(n["bounds"][1].get<double>() - 110) < 1 &&
                 std::abs(n["bounds"][3].get<double>() - 100) < 1;
        },
        tabs);
    for (std::size_t i = 0; i < tabs.size() && i < 2; ++i) toolbox_.tabs[i] = centreOf(tabs[i]);
    for (std::size_t g = 0; g < grids.size() && g < 2; ++g) {
      const Json& grid = grids[g];
      toolbox_.viewHeight = grid["bounds"][3].get<double>();
      // Its first child holds the tiles: its height is the grid's content.
      if (grid.contains("children") && !grid["children"].empty())
        toolbox_.contentHeight[g] = grid["children"][0]["bounds"][3].get<double>();
      // A grid that is not shown stands to the right of the shown one.
      const double shift = grid["bounds"][0].get<double>() - grids[0]["bounds"][0].get<double>();
      std::vector<Json> icons;
      nodesWhere(
          grid, [](const Json& n) { return n.value("class", std::string()) == "EquipmentIcon"; }, icons);
      for (const auto& icon : icons) {
        const std::string name = icon.value("name", std::string());
        if (name.empty() || toolbox_.tiles.count(name)) continue;
        const Xy c = centreOf(icon);
        toolbox_.tiles[name] = Tile{c.x - shift, c.y, int(g)};
      }
    }
  }
  static std::vector<std::string> textsUnder(const Json& root) {
    std::vector<std::string> out;
    visibleTexts(root, out);
    return out;
  }
  static bool contains(const std::vector<std::string>& all, const std::string& text) {
    for (auto& t : all)
      if (t == text) return true;
    return false;
  }
  static void visibleTexts(const Json& node, std::vector<std::string>& out) {
    if (!node.is_object() || !node.value("visible", true)) return;
    if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
      out.push_back(node["text"]);
    if (node.contains("children"))
      for (auto& c : node["children"]) visibleTexts(c, out);
  }
};

}  // namespace labbench::e2e
