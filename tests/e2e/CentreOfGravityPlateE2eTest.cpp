// The centre-of-gravity plate as a user takes it, in both languages: from
// the toolbox onto the bench, carried up by hand until its hook A takes a
// ceiling mount's hook; hanging there it draws its red plumb line straight
// down from A, and the line runs through the centre of mass of the plate
// and its hooks; taken off again, the line stays on the plate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Carrying.h"
#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::addApparatus;
using labbench::e2e::bodiesOfClass;
using labbench::e2e::bodyOf;
using labbench::e2e::carryUpOnto;
using labbench::e2e::LabbenchProcess;
using labbench::e2e::nearest;
using labbench::e2e::nodesWhere;
using Json = nlohmann::json;

namespace {

constexpr const char* kMount = "cn.com.mirelo.mech.view::Furredceiling2";
constexpr const char* kMountHook = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
constexpr const char* kPlate = "cn.com.mirelo.mech.view.plasticplate::IrregularPlasticplate";
constexpr const char* kPlateHook = "cn.com.mirelo.mech.view.plasticplate::IPHook";
// Hook A, in plate coordinates (px, y down).
constexpr double kAx = -145.95, kAy = -102;

void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LB_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}
// The centroid of the plate's outline, in plate coordinates: where its own
// mass is centred.
std::pair<double, double> outlineCentroid() {
  const double p[][2] = {{-200.7, -32.55}, {-139.95, 117}, {171.05, 115}, {198.05, 43}, {114.05, -118}, {-154.95, -118}};
  double a = 0, cx = 0, cy = 0;
  for (int i = 0; i < 6; ++i) {
    const auto& u = p[i];
    const auto& v = p[(i + 1) % 6];
    const double c = u[0] * v[1] - v[0] * u[1];
    a += c;
    cx += (u[0] + v[0]) * c;
    cy += (u[1] + v[1]) * c;
  }
  return {cx / (3 * a), cy / (3 * a)};
}
// The world x of the centre of mass of the plate and its six hooks.
double centreOfMassX(LabbenchProcess& lab) {
  const Json plate = bodyOf(lab, kPlate);
  const auto [gx, gy] = outlineCentroid();
  const double r = plate["rotation"];
  double m = plate["mass"], sx = m * (plate["x"].get<double>() + gx * std::cos(r) - gy * std::sin(r));
  for (auto& h : bodiesOfClass(lab, kPlateHook)) {
    m += h["mass"].get<double>();
    sx += h["mass"].get<double>() * h["x"].get<double>();
  }
  return sx / m;
}
// The shapes of the plumb lines drawn on the plate.
std::vector<Json> plumbLines(LabbenchProcess& lab) {
  std::vector<Json> out;
  for (auto& line : nodesWhere(lab, [](const Json& n) { return n.value("class", std::string()) == "PlasLine"; }))
    for (auto& c : line["children"])
      if (c.value("class", std::string()) == "Canvas") out.push_back(c);
  return out;
}

}  // namespace

class CentreOfGravityPlateE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(CentreOfGravityPlateE2eTest, HungByAHookItsPlumbLineRunsThroughItsCentreOfMass) {
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  frames(lab, 30);
  ASSERT_TRUE(addApparatus(lab, kMount, 1024, 250)["ok"].get<bool>());
  ASSERT_TRUE(addApparatus(lab, kPlate, 1170, 1100)["ok"].get<bool>());
  frames(lab, 90);
  const Json plate = bodyOf(lab, kPlate);
  ASSERT_TRUE(plate.is_object());
  ASSERT_EQ(bodiesOfClass(lab, kPlateHook).size(), 6u);
  EXPECT_TRUE(plumbLines(lab).empty()) << "no line before it hangs";
  const Json a = nearest(lab, kPlateHook, Json{{"x", plate["x"].get<double>() + kAx}, {"y", plate["y"].get<double>() + kAy}});
  // Held by the point of hook A, the plate hangs from the finger as it will from the hook.
  carryUpOnto(lab, a, a, kMountHook, 0);
  frames(lab, 600);  // the plate damps its own swing
  shot(lab, std::string("plate_") + lang);

  const Json mountHook = nearest(lab, kMountHook, bodyOf(lab, kMount));
  const Json hookA = nearest(lab, kPlateHook, mountHook);
  EXPECT_LT(labbench::e2e::distance(hookA, mountHook), 20) << "hook A holds on the mount's hook";
  auto lines = plumbLines(lab);
  ASSERT_EQ(lines.size(), 1u) << "one plumb line, from the hook it hangs by";
  // The line turns with the plate, so its stage bounds are those of its
  // slanted local box: their centre is the line's midpoint.
  const auto& b = lines[0]["bounds"];
  const double lineX = b[0].get<double>() + b[2].get<double>() / 2;
  const double lineY = b[1].get<double>() + b[3].get<double>() / 2;
  EXPECT_NEAR(lineX, hookA["x"].get<double>(), 2) << "straight down from the hook";
  EXPECT_GT(lineY - hookA["y"].get<double>(), 75) << "down to the plate's far edge";
  EXPECT_NEAR(lineX, centreOfMassX(lab), 2) << "through the centre of mass of the plate and its hooks";

  // Lifted straight up off the hook and carried aside: the line stays on the plate.
  const Json p = bodyOf(lab, kPlate);
  const double px = p["x"], py = p["y"];
  Json pts = Json::array();
  for (int i = 0; i <= 20; ++i) pts.push_back({px, py - 4.0 * i});
  for (int i = 1; i <= 30; ++i) pts.push_back({px - 10.0 * i, py - 80});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  frames(lab, 240);
  EXPECT_GT(labbench::e2e::distance(nearest(lab, kPlateHook, mountHook), mountHook), 40) << "taken off";
  EXPECT_EQ(plumbLines(lab).size(), 1u) << "the line stays";
  shot(lab, std::string("plate_off_") + lang);
  EXPECT_EQ(lab.stop(), 0);
}
LB_IN_EACH_LANGUAGE(CentreOfGravityPlateE2eTest);
