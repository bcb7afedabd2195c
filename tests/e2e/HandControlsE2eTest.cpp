// Controls a hand works on the bench: the hammer-and-plate's hammer raised
// by a drag on its bar strikes the plate when let go, and the balls fly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kHammerAndPlate = "cn.com.mirelo.mech.view::VerticalDrop";
constexpr const char* kBall = "cn.com.mirelo.mech.view.verticalDrop::Ball";

}  // namespace

TEST(HandControlsE2eTest, TheHammerRaisedByADragOnItsBarStrikesWhenLetGo) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  auto frames = [&](int n) { lab.command({{"cmd", "frames"}, {"n", n}}); };
  frames(30);
  labbench::e2e::addApparatus(lab, kHammerAndPlate, 1000, 700);
  frames(60);
  const auto balls = labbench::e2e::bodiesOfClass(lab, kBall);
  ASSERT_EQ(balls.size(), 2u);

  // Plate and hammer are both bars; the hammer is the one with the wide
  // head. It hangs from a pivot near its top; the bar is taken near its
  // head and swung up to the right, away from the plate, on an arc about
  // the pivot.
  auto bars = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("class", "") == "Bai"; });
  ASSERT_EQ(bars.size(), 2u);
  const Json& hammerNode = bars[0]["bounds"][2] > bars[1]["bounds"][2] ? bars[0] : bars[1];
  const auto& b = hammerNode["bounds"];
  const double left = b[0].get<double>(), top = b[1].get<double>(), w = b[2].get<double>(), h = b[3].get<double>();
  const double px = left + w / 2, py = top + 40;           // near the pivot
  const double r = h * 0.75;                               // on the bar, towards the head
  Json points = Json::array();
  for (int i = 0; i <= 12; ++i) {
    const double a = 0.06 * i;  // radians from hanging
    points.push_back({px + r * std::sin(a), py + r * std::cos(a)});
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    lab.command({{"cmd", "touch"}, {"phase", i == 0 ? "began" : "moved"}, {"x", points[i][0]}, {"y", points[i][1]}});
    frames(1);
  }
  lab.command({{"cmd", "touch"}, {"phase", "ended"}, {"x", points.back()[0]}, {"y", points.back()[1]}});
  frames(120);
  const auto after = labbench::e2e::bodiesOfClass(lab, kBall);
  ASSERT_EQ(after.size(), 2u);
  // Held, the balls keep their places on the plate whatever moves the set-up;
  // struck, one is thrown aside and the other falls: the span between them changes.
  auto span = [](const std::vector<Json>& two) {
    return std::hypot(two[0]["x"].get<double>() - two[1]["x"].get<double>(),
                      two[0]["y"].get<double>() - two[1]["y"].get<double>());
  };
  EXPECT_GT(std::abs(span(after) - span(balls)), 30) << "the strike let the balls go";
  EXPECT_EQ(lab.stop(), 0);
}
