// The lab table, the wedge, the egg and the stone as a user meets them: a
// table from the toolbox with a board and a trolley on it, dragged across
// the bench carrying the board; the egg tapped onto the middle of the
// stage; a stone dragged over a beaker's wall and let go, which drops it
// inside; then the experiment saved and opened again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::bodyOf;
using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kDesk = "cn.com.mirelo.mech.view::QxDesk";
constexpr const char* kBoard = "cn.com.mirelo.mech.view::LongBoard";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";
constexpr const char* kWedge = "cn.com.mirelo.mech.view::WoodPad";
constexpr const char* kEgg = "cn.com.mirelo.mech.view::Egg";
constexpr const char* kStone = "cn.com.mirelo.mech.view::Stonesg";
constexpr const char* kBeaker = "cn.com.mirelo.mech.view::WaterBeaker";

struct Xy {
  double x, y;
};

Json add(LabbenchProcess& lab, const char* cls, Xy at) {
  return labbench::e2e::addApparatus(lab, cls, at.x, at.y);
}
Xy at(const Json& body) { return {body["x"].get<double>(), body["y"].get<double>()}; }
void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
void touch(LabbenchProcess& lab, const char* phase, Xy p) {
  lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", p.x}, {"y", p.y}});
}
// A finger pressed at the first point, moved along the others a step a
// frame (`steps` to each), held still a moment, then let go.
void dragSlowly(LabbenchProcess& lab, const std::vector<Xy>& path, int steps) {
  touch(lab, "began", path.front());
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Xy from = path[k - 1], to = path[k];
    for (int i = 1; i <= steps; ++i) {
      touch(lab, "moved", {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
      frames(lab, 1);
    }
  }
  frames(lab, 10);
  touch(lab, "ended", path.back());
}

}  // namespace

TEST(LabTableE2eTest, ATableCarriesItsBoardAndAStoneDropsIntoABeaker) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  frames(lab, 30);
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();

  ASSERT_TRUE(add(lab, kDesk, {500, 1000})["ok"].get<bool>());
  frames(lab, 2);
  const Xy desk = at(bodyOf(lab, kDesk));
  ASSERT_TRUE(add(lab, kBoard, {desk.x + 60, desk.y - 142 - 45})["ok"].get<bool>());
  frames(lab, 30);
  ASSERT_TRUE(add(lab, kCar, {desk.x + 100, desk.y - 142 - 41 - 50})["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kWedge, {desk.x - 380, desk.y - 142 - 48})["ok"].get<bool>());
  frames(lab, 60);
  const Xy board0 = at(bodyOf(lab, kBoard)), car0 = at(bodyOf(lab, kCar));
  EXPECT_NEAR(board0.y, desk.y - 141.95 - 38, 2) << "the board lies on the table";
  EXPECT_EQ(at(bodyOf(lab, kDesk)).y, desk.y) << "the table does not fall";

  // The table dragged 150 to the right and 60 up, by a leg.
  dragSlowly(lab, {{desk.x - 300, desk.y - 100}, {desk.x - 150, desk.y - 160}}, 30);
  frames(lab, 30);
  const Xy desk1 = at(bodyOf(lab, kDesk)), board1 = at(bodyOf(lab, kBoard)), car1 = at(bodyOf(lab, kCar));
  EXPECT_NEAR(desk1.x - desk.x, 150, 5);
  EXPECT_NEAR(desk1.y - desk.y, -60, 5);
  EXPECT_NEAR(board1.x - board0.x, desk1.x - desk.x, 3) << "the board travelled with the table";
  EXPECT_LT(std::abs(car1.x - car0.x), 40) << "the trolley was not carried along";
  EXPECT_EQ(bodyOf(lab, kDesk)["type"], "kinematic") << "let go, it stands again";

  // The egg by a tap on its tile: mid-stage.
  ASSERT_TRUE(add(lab, kEgg, {300, 300})["ok"].get<bool>());
  const Xy egg = at(bodyOf(lab, kEgg));
  EXPECT_NEAR(egg.x, 1024, 15);
  EXPECT_NEAR(egg.y, H / 2, 15);

  // A beaker, and a stone lifted and let go lying on its left wall.
  ASSERT_TRUE(add(lab, kBeaker, {1420, 1100})["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kStone, {1150, 1200})["ok"].get<bool>());
  frames(lab, 90);
  const Json beaker = bodyOf(lab, kBeaker);
  const double wallX = beaker["x"].get<double>() - 140, rim = beaker["y"].get<double>() - 200;
  const Xy stone0 = at(bodyOf(lab, kStone));
  dragSlowly(lab, {stone0, {stone0.x, rim - 120}, {wallX, rim + 10}}, 20);
  frames(lab, 120);
  const Xy stone1 = at(bodyOf(lab, kStone));
  EXPECT_GT(stone1.x, wallX + 40) << "dropped inside, past the wall";
  EXPECT_LT(stone1.x, wallX + 280);
  EXPECT_GT(stone1.y, rim) << "below the rim, in the liquid";

  const auto copy = lab.saveExperimentCopy("labtable");
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  frames(again, 10);
  for (const char* cls : {kDesk, kBoard, kCar, kWedge, kEgg, kStone}) EXPECT_TRUE(bodyOf(again, cls).is_object()) << cls;
  EXPECT_NEAR(at(bodyOf(again, kDesk)).x, desk1.x, 1e-3);
  EXPECT_EQ(bodyOf(again, kDesk)["type"], "kinematic");
  EXPECT_NEAR(at(bodyOf(again, kStone)).x, stone1.x, 20) << "still in the beaker";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
