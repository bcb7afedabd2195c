// The rubber-band apparatus as a user meets them: the launcher board taken
// from the toolbox, bands added with its button, its cart pulled back past
// the post and let go (the bands shoot it off), the count kept through a
// save and reopen; the band, the segmented band, the nail and the ring put
// beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::bodyOf;
using labbench::e2e::shows;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::LongBoardTM";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";

struct Xy {
  double x, y;
};

Json add(LabbenchProcess& lab, const char* cls, Xy at) {
  return labbench::e2e::addApparatus(lab, cls, at.x, at.y);
}
// The centre of the first node of the display tree with this name.
bool centreOf(const Json& node, const std::string& name, Xy& out) {
  if (node.value("name", std::string()) == name && node.contains("bounds")) {
    const auto& b = node["bounds"];
    out = {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
    return true;
  }
  if (node.contains("children"))
    for (auto& c : node["children"])
      if (centreOf(c, name, out)) return true;
  return false;
}
void shot(LabbenchProcess& lab, const char* name) {
  if (const char* dir = std::getenv("LABBENCH_BANDS_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name}});
}
std::string count(int n, bool english) { return english ? "Bands: " + std::to_string(n) : std::to_string(n) + " 根"; }

}  // namespace

TEST(BandsE2eTest, TheLauncherShootsItsCartAndKeepsItsBandCount) {
  LabbenchProcess lab;
  std::string error;
  std::vector<std::string> args;
  const char* lang = std::getenv("LABBENCH_BANDS_LANG");
  const bool english = lang && std::string(lang) == "en_US";
  if (lang) args = {"--set", std::string("lang=") + lang};
  ASSERT_TRUE(lab.start(args, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});

  ASSERT_TRUE(add(lab, kBoard, {1024, 1250})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});
  EXPECT_TRUE(shows(lab, count(1, english)));
  Xy addAt{};
  ASSERT_TRUE(centreOf(lab.command({{"cmd", "tree"}})["tree"], "button_addBtn", addAt));
  for (int i = 0; i < 3; ++i) {
    lab.command({{"cmd", "tap"}, {"x", addAt.x}, {"y", addAt.y}});
    lab.command({{"cmd", "frames"}, {"n", 2}});
  }
  EXPECT_TRUE(shows(lab, count(4, english)));
  EXPECT_FALSE(shows(lab, english ? "Delete" : "删除")) << "quick presses open no popup";

  // The other band apparatus beside it, in the air above.
  for (auto [cls, at] : {std::pair{"cn.com.mirelo.mech.view::QxRubberTest", Xy{300, 500}},
                         std::pair{"cn.com.mirelo.mech.view::RubberBand", Xy{700, 500}},
                         std::pair{"cn.com.mirelo.mech.view::Nail", Xy{1480, 1386}},
                         std::pair{"cn.com.mirelo.mech.view::Ring", Xy{1150, 400}}})
    ASSERT_TRUE(add(lab, cls, at)["ok"].get<bool>()) << cls;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  shot(lab, "ready.png");

  // The cart pulled back past the post to the stop and let go.
  const Json board = bodyOf(lab, kBoard), cart0 = bodyOf(lab, kCar);
  ASSERT_TRUE(board.is_object() && cart0.is_object());
  const Xy b{board["x"].get<double>(), board["y"].get<double>()};
  const Xy from{cart0["x"].get<double>(), cart0["y"].get<double>()};
  const Xy to{b.x - 140, from.y};
  Json pts = Json::array();
  for (int i = 0; i <= 20; ++i) pts.push_back({from.x + (to.x - from.x) * i / 20, from.y});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 1}});
  shot(lab, "pulled.png");
  lab.command({{"cmd", "frames"}, {"n", 20}});
  const Json cart1 = bodyOf(lab, kCar);
  ASSERT_TRUE(cart1.is_object());
  EXPECT_GT(cart1["x"].get<double>(), b.x + 100) << "the bands shot the cart past the post";
  shot(lab, "shot.png");

  const auto copy = lab.saveExperimentCopy("bands");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 10}});
  EXPECT_TRUE(bodyOf(again, kBoard).is_object());
  EXPECT_TRUE(shows(again, "4 根")) << "the band count is kept";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

// A band hooked on a nail, its other end put on a trolley's band anchor
// while slack, the cart then pulled away from the nail and let go: the
// stretched band pulls it back towards the nail.
TEST(BandsE2eTest, ABandFromANailPullsTheTrolley) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::LongBoard", {1000, 1300})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});
  // The board fixed where it lies, as a user fixes it.
  const Json board = bodyOf(lab, "cn.com.mirelo.mech.view::LongBoard");
  ASSERT_TRUE(board.is_object());
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "fixed"}});
  lab.command({{"cmd", "tap"}, {"x", board["x"].get<double>() + 300}, {"y", board["y"].get<double>() + 15}});
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  ASSERT_TRUE(add(lab, kCar, {900, 1300})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});
  const Json cart0 = bodyOf(lab, kCar);
  ASSERT_TRUE(cart0.is_object());
  const Xy anchor{cart0["x"].get<double>() + 43, cart0["y"].get<double>()};
  const Xy nailAnchor{anchor.x + 120, anchor.y - 10};
  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::Nail", {nailAnchor.x, nailAnchor.y + 5})["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 2}});
  ASSERT_TRUE(add(lab, "cn.com.mirelo.mech.view::QxRubberTest", nailAnchor)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});
  EXPECT_TRUE(shows(lab, "1条")) << "the nail holds the band";

  auto dragAlong = [&](Xy from, Xy to) {
    Json pts = Json::array();
    for (int i = 0; i <= 20; ++i)
      pts.push_back({from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20});
    lab.command({{"cmd", "drag"}, {"points", pts}});
  };
  // The free end onto the cart's anchor: the band is slack.
  const Json end = bodyOf(lab, "cn.com.mirelo.mech.view::RubberHock");
  ASSERT_TRUE(end.is_object());
  dragAlong({end["x"].get<double>(), end["y"].get<double>()}, anchor);
  lab.command({{"cmd", "frames"}, {"n", 10}});
  const Json rest = bodyOf(lab, kCar);
  EXPECT_NEAR(rest["x"].get<double>(), cart0["x"].get<double>(), 2) << "a slack band does not pull";
  // The cart pulled back 250 and let go.
  const Xy c{rest["x"].get<double>(), rest["y"].get<double>()};
  dragAlong(c, {c.x - 250, c.y});
  lab.command({{"cmd", "frames"}, {"n", 1}});
  shot(lab, "band-stretched.png");
  const double released = bodyOf(lab, kCar)["x"].get<double>();
  // Let go while still moving back, the cart stops and is pulled forward.
  double furthest = released;
  for (int i = 0; i < 10; ++i) {
    lab.command({{"cmd", "frames"}, {"n", 4}});
    furthest = std::max(furthest, bodyOf(lab, kCar)["x"].get<double>());
  }
  EXPECT_GT(furthest - released, 60) << "the stretched band pulled the cart towards the nail";
  shot(lab, "band-pulled.png");
  EXPECT_EQ(lab.stop(), 0);
}
