// The light-ray pen as a user meets it: taken from the toolbox, its beam
// runs straight to the wall; a polygon drawn on the floor in front of it
// turns the beam up to the ceiling; the experiment saved and opened again
// still has its pen, and the ceiling mounts come from the toolbox with
// their hooks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::addApparatus;
using labbench::e2e::bodiesOfClass;
using labbench::e2e::bodyOf;
using labbench::e2e::LabbenchProcess;
using labbench::e2e::nodesWhere;
using Json = nlohmann::json;

namespace {

constexpr const char* kPen = "cn.com.mirelo.mech.view::RayPen";

void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
void touch(LabbenchProcess& lab, const char* phase, double x, double y) {
  lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
}
// The bounds {x, y, w, h} of the pen's beam layer: the Canvas under the pen.
std::vector<double> beamBounds(LabbenchProcess& lab) {
  auto pens = nodesWhere(lab, [](const Json& n) { return n["class"] == "RayPen"; });
  if (pens.empty()) return {};
  for (auto& c : pens.front()["children"])
    if (c["class"] == "Canvas") return c["bounds"].get<std::vector<double>>();
  return {};
}

}  // namespace

TEST(OpticsE2eTest, ThePenShinesOffADrawnPolygonAndComesBackOpened) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  frames(lab, 30);
  ASSERT_TRUE(addApparatus(lab, kPen, 500, 1230)["ok"].get<bool>());
  frames(lab, 5);
  auto b = beamBounds(lab);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_GT(b[2], 1200) << "to the right wall";
  EXPECT_LT(b[3], 10) << "a horizontal beam";

  // A right triangle on the floor, its slanted face towards the pen.
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "poly"}});
  const std::vector<std::pair<double, double>> corners{{900, 1430}, {1300, 1430}, {1300, 1030}, {900, 1430}};
  touch(lab, "began", corners[0].first, corners[0].second);
  for (std::size_t k = 1; k < corners.size(); ++k)
    for (int i = 1; i <= 20; ++i)
      touch(lab, "moved", corners[k - 1].first + (corners[k].first - corners[k - 1].first) * i / 20,
            corners[k - 1].second + (corners[k].second - corners[k - 1].second) * i / 20);
  touch(lab, "ended", corners.back().first, corners.back().second);
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  frames(lab, 60);
  b = beamBounds(lab);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_GT(b[3], 800) << "turned up to the ceiling";
  EXPECT_LT(b[0] + b[2], 1400) << "no longer reaches the right wall";

  for (const char* mount : {"cn.com.mirelo.mech.view::Furredceiling", "cn.com.mirelo.mech.view::Furredceiling2"})
    ASSERT_TRUE(addApparatus(lab, mount, 1700, 300)["ok"].get<bool>());
  frames(lab, 30);
  EXPECT_EQ(bodiesOfClass(lab, "cn.com.mirelo.mech.view.ceiling::CeilHook").size(), 1u);
  EXPECT_EQ(bodyOf(lab, "cn.com.mirelo.mech.view::Furredceiling")["type"], "kinematic");

  const auto copy = lab.saveExperimentCopy("optics");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  frames(again, 10);
  EXPECT_EQ(bodyOf(again, kPen)["type"], "kinematic");
  b = beamBounds(again);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_GT(b[3], 800) << "the reopened polygon is still a mirror";
  EXPECT_TRUE(bodyOf(again, "cn.com.mirelo.mech.view::Furredceiling2").is_object());
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
