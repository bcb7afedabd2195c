#pragma once
// What the lesson tests (docs/lessons.md) share: the lab started as a
// student finds it, and the touches a student makes: an apparatus dragged
// off its toolbox tile (the tab chosen and the grid scrolled first, as a
// finger does), taps, drags and held touches, the toolbox folded away; and
// the questions a test asks of the bench afterwards. With LB_LESSON_SHOTS
// set to a folder, `shot` writes a picture of the bench there (the
// pictures of docs/lessons/ are made so).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    if (const char* l = std::getenv("LB_LESSON_LANG"); !lang && l && *l) args = {"--set", std::string("lang=") + l};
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
  void drag(Xy from, Xy to, int steps = 10) { lab.command({{"cmd", "drag"}, {"points", path(from, to, steps)}}); }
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
  // A drawing tool of the tool bar's menus (as its button chooses it).
  void tool(const char* name) { lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", name}}); }

  // The toolbox tile of `cls`: its tab chosen and the grid scrolled until
  // the tile is in view; null when the toolbox has none.
  Json tile(const std::string& cls) {
    auto find = [&] {
      auto tiles = nodesWhere(lab, [&](const Json& n) {
        return n.value("class", std::string()) == "EquipmentIcon" && n.value("name", std::string()) == cls;
      });
      return tiles.empty() ? Json() : tiles.front();
    };
    Json t = find();
    if (!t.is_object()) return t;
    const auto tabs = nodesWhere(lab, [](const Json& n) { return n.value("class", std::string()) == "ToggleButton"; });
    const double left = t["bounds"][0].get<double>();
    if ((left >= 2048 || left < 1574) && tabs.size() >= 2) {
      tap(centreOf(tabs[left >= 2048 ? 1 : 0]));
      frames(30);
      t = find();
    }
    // The blank column between the grid's two columns of tiles scrolls it.
    for (int i = 0; i < 12 && t.is_object(); ++i) {
      const double cy = centreOf(t).y;
      if (cy >= 330 && cy <= 1380) break;
      const double dy = std::clamp(800 - cy, -800.0, 800.0);
      drag({1817.5, 800 - dy / 2}, {1817.5, 800 + dy / 2}, 10);
      frames(40);
      t = find();
    }
    return t;
  }
  // The apparatus `cls` dragged off its tile and let go at `to`.
  bool fromToolbox(const std::string& cls, Xy to) {
    const Json t = tile(cls);
    if (!t.is_object()) return false;
    const int before = lab.command({{"cmd", "state"}})["undo"].get<int>();
    drag(centreOf(t), to, 20);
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
  // Every text shown on the stage (inside visible parents).
  std::vector<std::string> shownTexts() {
    std::vector<std::string> out;
    visibleTexts(lab.command({{"cmd", "tree"}})["tree"], out);
    return out;
  }
  bool showsText(const std::string& text) {
    for (auto& t : shownTexts())
      if (t == text) return true;
    return false;
  }
  // The first shown text that begins with `prefix`.
  std::optional<std::string> shownStartingWith(const std::string& prefix) {
    for (auto& t : shownTexts())
      if (t.rfind(prefix, 0) == 0) return t;
    return std::nullopt;
  }
  std::vector<Json> nodesOfClass(const std::string& cls) {
    return nodesWhere(lab, [&](const Json& n) { return n.value("class", std::string()) == cls; });
  }
  // The shown text node reading exactly `text`; null when none.
  Json textNode(const std::string& text) {
    auto found = nodesWhere(lab, [&](const Json& n) {
      return n.value("visible", true) && n.contains("text") && n["text"].is_string() && n["text"] == text &&
             n.value("class", std::string()) == "TextField";
    });
    return found.empty() ? Json() : found.front();
  }

  // With LB_LESSON_SHOTS set, the bench as a 1024 × 768 picture `name`.png there.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("LB_LESSON_SHOTS"))
      lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
  }
  int stop() { return lab.stop(); }

  LabbenchProcess lab;

 private:
  static void visibleTexts(const Json& node, std::vector<std::string>& out) {
    if (!node.is_object() || !node.value("visible", true)) return;
    if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
      out.push_back(node["text"]);
    if (node.contains("children"))
      for (auto& c : node["children"]) visibleTexts(c, out);
  }
};

}  // namespace labbench::e2e
