// What a hand must reach: a toolbox item, dropped at the toolbox's default
// point and at the corners of the bench, leaves all it shows (its controls
// and panels) below the header, left of the open toolbox and on the stage;
// the toolbox's grid scrolls from a drag that starts on the blank space
// between its tiles, and a tap on a tile still adds its item.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

struct Box {
  double x, y, w, h;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

Box boxOf(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

// The box of what a node shows: its visible pictures (a hidden part, with
// all in it, a light beam, drawn on to where it ends, and a picture of no
// size left out); none when it shows nothing.
void unitePictures(const Json& node, std::optional<Box>& into) {
  if (!node.value("visible", true) || node.value("name", std::string()) == "beam") return;
  if (node.contains("children") && !node["children"].empty()) {
    for (const auto& child : node["children"]) unitePictures(child, into);
    return;
  }
  const Box b = boxOf(node);
  if (b.w <= 0 && b.h <= 0) return;
  if (!into) {
    into = b;
    return;
  }
  const double l = std::min(into->x, b.x), t = std::min(into->y, b.y);
  into = Box{l, t, std::max(into->right(), b.right()) - l, std::max(into->bottom(), b.bottom()) - t};
}

std::vector<Json> ofClass(LabbenchProcess& lab, const std::string& cls) {
  return labbench::e2e::nodesWhere(lab, [&](const Json& n) { return n.value("class", std::string()) == cls; });
}

// The toolbox items, by the names of their tiles.
std::vector<std::string> catalogue(LabbenchProcess& lab) {
  std::vector<std::string> items;
  for (const auto& tile : ofClass(lab, "EquipmentIcon")) {
    const std::string name = tile.value("name", std::string());
    if (!name.empty() && std::find(items.begin(), items.end(), name) == items.end()) items.push_back(name);
  }
  return items;
}

class ReachE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(lab.start({}, &error)) << error;
    lab.command({{"cmd", "frames"}, {"n", 30}});
    lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
    H = lab.command({{"cmd", "state"}})["H"].get<double>();
    const auto header = labbench::e2e::nodesWhere(
        lab, [](const Json& n) { return n.value("name", std::string()) == "headerViewContainer"; });
    top = header.empty() ? 0 : boxOf(header.front()).bottom();
    const auto box = ofClass(lab, "EquipmentToolView");
    right = box.empty() ? 2048 : boxOf(box.front()).x;
  }
  void TearDown() override { EXPECT_EQ(lab.stop(), 0); }

  // Every item alone at (x, y) (or those of `only`), dropped as a drag out
  // of the toolbox drops it (`tap`: as a tap on its tile puts it; both ask
  // for the reach placement): what of it lies out of reach.
  std::vector<std::string> outOfReach(double x, double y, bool tap, std::vector<std::string> only = {}) {
    std::vector<std::string> out;
    for (const auto& item : only.empty() ? catalogue(lab) : only) {
      lab.command({{"cmd", "notify"}, {"name", "CLEAR_PROJECT_NOTIFICATION"}});
      lab.command({{"cmd", "notify"},
                   {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                   {"body",
                    {{"definitionName", item},
                     {"footholdGlobalPoint", {{"x", x}, {"y", y}}},
                     {"dragDistance", tap ? -1 : 20},
                     {"isCreateNew", true},
                     {"keepWithinReach", true}}}});
      lab.command({{"cmd", "frames"}, {"n", 2}});
      Json tree = lab.command({{"cmd", "tree"}})["tree"];
      // An item wider than the reach beside the open toolbox slides it
      // away: measured once it has come to rest, then the toolbox is opened again.
      const double edge = toolboxLeft(tree);
      if (edge != right) {
        lab.command({{"cmd", "frames"}, {"n", kSlideFrames}});
        tree = lab.command({{"cmd", "tree"}})["tree"];
      }
      if (auto what = outside(tree, toolboxLeft(tree))) out.push_back(item + " " + *what);
      if (edge != right) {
        std::vector<Json> tab;
        labbench::e2e::nodesWhere(
            tree, [](const Json& n) { return n.value("class", std::string()) == "EquipmentToolView"; }, tab);
        for (const auto& part : tab.empty() ? Json::array() : tab.front()["children"])
          if (part.value("class", std::string()) == "Quad") {
            const Box b = boxOf(part);
            lab.command({{"cmd", "tap"}, {"x", b.x + b.w / 2}, {"y", b.y + b.h / 2}});
          }
        lab.command({{"cmd", "frames"}, {"n", kSlideFrames}});
        EXPECT_EQ(toolboxLeft(lab.command({{"cmd", "tree"}})["tree"]), right) << "the toolbox opens again";
      }
    }
    return out;
  }
  // The first shell of the tree that shows something out of reach, with
  // the toolbox's left edge at `edge`.
  std::optional<std::string> outside(const Json& tree, double edge) const {
    std::vector<Json> shells;
    labbench::e2e::nodesWhere(
        tree, [](const Json& n) { return n.value("class", std::string()) == "EquipmentShell"; }, shells);
    for (const auto& shell : shells) {
      std::optional<Box> shown;
      unitePictures(shell, shown);
      if (!shown) continue;
      const Box b = *shown;
      if (b.x < -1 || b.y < top - 1 || b.right() > edge + 1 || b.bottom() > H + 1)
        return "[" + std::to_string(int(b.x)) + ", " + std::to_string(int(b.y)) + ", " + std::to_string(int(b.w)) +
               " x " + std::to_string(int(b.h)) + "]";
    }
    return std::nullopt;
  }
  static double toolboxLeft(const Json& tree) {
    std::vector<Json> box;
    labbench::e2e::nodesWhere(
        tree, [](const Json& n) { return n.value("class", std::string()) == "EquipmentToolView"; }, box);
    return box.empty() ? 2048 : boxOf(box.front()).x;
  }
  // The toolbox's slide (0.4 s) and a little more, in frames.
  static constexpr int kSlideFrames = 28;

  static std::string lines(const std::vector<std::string>& list) {
    std::string all;
    for (const auto& l : list) all += "  " + l + "\n";
    return all;
  }

  LabbenchProcess lab;
  double H = 1536, top = 0, right = 2048;
};

}  // namespace

// Items whose panels and controls used to lie out of reach: the coupled
// pendulums (their panel reached off the right edge, and high up their
// controls lay under the header) and the stopwatch (its readout off the
// left edge).
TEST_F(ReachE2eTest, ThePendulumsAndTheStopwatchKeepTheirPanelsAndControlsInReach) {
  const std::vector<std::string> items{"cn.com.mirelo.mech.view::TwoPendulum", "cn.com.mirelo.mech.view::Com_TimerNew"};
  for (auto [x, y, tap] : {std::tuple{1024.0, H / 2, true}, std::tuple{1400.0, top + 5, false},
                           std::tuple{5.0, top + 5, false}, std::tuple{right - 5, H - 5, false}}) {
    const auto out = outOfReach(x, y, tap, items);
    EXPECT_TRUE(out.empty()) << "at " << x << ", " << y << ":\n" << lines(out);
  }
}

// The whole catalogue, put by a tap on its tile at the default point and
// dropped in each corner of the bench; each place in four parts of the
// catalogue, so that every run stays short.
namespace {
enum Place { kDefaultPoint, kTopLeft, kTopRight, kBottomLeft, kBottomRight };
constexpr int kParts = 4;
}  // namespace

class EveryItemWithinReachE2eTest : public ReachE2eTest, public ::testing::WithParamInterface<std::tuple<Place, int>> {
 protected:
  // The items of this part of the catalogue.
  std::vector<std::string> part() {
    std::vector<std::string> items;
    const auto all = catalogue(lab);
    for (std::size_t i = std::size_t(std::get<1>(GetParam())); i < all.size(); i += kParts) items.push_back(all[i]);
    return items;
  }
};

TEST_P(EveryItemWithinReachE2eTest, LeavesAllItShowsWithinReach) {
  const Place place = std::get<0>(GetParam());
  const bool left = place == kTopLeft || place == kBottomLeft, high = place == kTopLeft || place == kTopRight;
  const double x = place == kDefaultPoint ? 1024 : left ? 5 : right - 5;
  const double y = place == kDefaultPoint ? H / 2 : high ? top + 5 : H - 5;
  const auto items = part();
  ASSERT_GT(items.size(), 20u) << "the catalogue was read";
  const auto out = outOfReach(x, y, place == kDefaultPoint, items);
  EXPECT_TRUE(out.empty()) << "at " << x << ", " << y << ", " << out.size() << " out of reach:\n" << lines(out);
}

namespace {
std::string placeName(const ::testing::TestParamInfo<std::tuple<Place, int>>& info) {
  static const char* const names[] = {"DefaultPoint", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
  return std::string(names[std::get<0>(info.param)]) + "_" + std::to_string(std::get<1>(info.param));
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Places, EveryItemWithinReachE2eTest,
                         ::testing::Combine(::testing::Values(kDefaultPoint, kTopLeft, kTopRight, kBottomLeft,
                                                              kBottomRight),
                                            ::testing::Range(0, kParts)),
                         placeName);

TEST_F(ReachE2eTest, TheToolboxGridScrollsFromADragOnTheBlankSpaceBetweenTiles) {
  const auto tiles = ofClass(lab, "EquipmentIcon");
  ASSERT_GT(tiles.size(), 4u);
  const Box first = boxOf(tiles[0]), second = boxOf(tiles[1]);
  // Between the first two tiles of the top row, and beside the first.
  const double gapX = (first.right() + second.x) / 2, y = first.y + first.h / 2;
  for (double startX : {gapX, first.x - 8}) {
    const double before = boxOf(ofClass(lab, "EquipmentIcon")[0]).y;
    Json pts = Json::array();
    for (int i = 0; i <= 10; ++i) pts.push_back({startX, y + 300 - 30 * i});
    lab.command({{"cmd", "drag"}, {"points", pts}});
    lab.command({{"cmd", "frames"}, {"n", 3}});
    const double after = boxOf(ofClass(lab, "EquipmentIcon")[0]).y;
    EXPECT_LT(after, before - 100) << "a drag from x " << startX << " scrolls the grid";
    // And back down for the next start.
    Json back = Json::array();
    for (int i = 0; i <= 10; ++i) back.push_back({gapX, y + 30 * i});
    lab.command({{"cmd", "drag"}, {"points", back}});
  }
  // A tap on a tile still adds its item.
  const auto again = ofClass(lab, "EquipmentIcon");
  const Box tile = boxOf(again[0]);
  lab.command({{"cmd", "tap"}, {"x", tile.x + tile.w / 2}, {"y", tile.y + tile.h / 2}});
  lab.command({{"cmd", "frames"}, {"n", 3}});
  EXPECT_GT(lab.command({{"cmd", "state"}})["undo"].get<int>(), 0) << "the tap added an item";
}
