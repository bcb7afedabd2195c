// The mercury tube, the circular-motion animations and the looping
// demonstrations in the running program: each is added from the toolbox's
// notification; the tube is swung, carried into the trough and tilted by
// drags, the demonstrator shows its start button; the bench rebuilt from its
// snapshot (an undo) gives the same records back, the tube still dipped.

#include <gtest/gtest.h>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

const char* const kPrefix = "cn.com.mirelo.mech.view::";

Json ofClass(const Json& scene, const std::string& cls) {
  Json out = Json::array();
  for (auto& e : scene)
    if (e.value("classType", Json()).is_string() && e["classType"].get<std::string>() == kPrefix + cls)
      out.push_back(e);
  return out;
}

// The stage bounds [x, y, w, h] of the first display of class `cls`.
Json boundsOf(const Json& node, const std::string& cls) {
  if (node.value("class", std::string()) == cls) return node["bounds"];
  for (auto& c : node.value("children", Json::array()))
    if (auto b = boundsOf(c, cls); !b.is_null()) return b;
  return nullptr;
}

TEST(DemonstrationClipsE2eTest, TheTubeIsDippedAndEachDemonstrationComesBackFromItsSnapshot) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  auto add = [&](const std::string& cls, double x, double y) {
    Json a = lab.command({{"cmd", "notify"},
                          {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                          {"body",
                           {{"definitionName", kPrefix + cls},
                            {"footholdGlobalPoint", {{"x", x}, {"y", y}}},
                            {"dragDistance", x == 0 ? -1 : 0},
                            {"isCreateNew", true}}}});
    ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  };
  add("Torricelli", 0, 0);  // at its own foothold
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 5}})["ok"].get<bool>());
  const Json b = boundsOf(lab.command({{"cmd", "tree"}})["tree"], "Torricelli");
  ASSERT_TRUE(b.is_array()) << "on the stage";
  // Its origin: the cover reaches 7 left of it, the carry hint 100 above.
  const double ox = b[0].get<double>() + 7, oy = b[1].get<double>() + 100;
  const double cx = ox + 700, cy = oy + 200;  // the tube's centre
  auto drag = [&](Json points) {
    ASSERT_TRUE(lab.command({{"cmd", "drag"}, {"points", points}})["ok"].get<bool>());
  };
  drag({{cx, cy + 150}, {cx + 150, cy}, {cx, cy - 150}});                     // upside down
  drag({{cx, cy + 218}, {cx - 200, cy + 168}, {cx - 400, cy + 118}});         // into the trough
  drag({{ox + 310, oy - 10}, {ox + 410, oy + 130}, {ox + 510, oy + 170}});    // tilted
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 5}})["ok"].get<bool>());
  EXPECT_TRUE(labbench::e2e::shows(lab, "76cm水银柱"));

  add("CentripetalForce", 500, 400);
  add("CentryfugalCar", 1300, 300);
  add("DryingBarrel", 1300, 1000);
  add("RollingPendulum", 300, 900);
  add("TanJQLQY", 900, 900);
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 60}})["ok"].get<bool>());
  EXPECT_TRUE(labbench::e2e::shows(lab, "开始"));
  const Json snapshot = lab.command({{"cmd", "scene"}})["scene"];
  const std::vector<std::string> classes = {"Torricelli",   "CentripetalForce", "CentryfugalCar",
                                            "DryingBarrel", "RollingPendulum",  "TanJQLQY"};
  for (const auto& cls : classes) EXPECT_EQ(ofClass(snapshot, cls).size(), 1u) << cls << snapshot.dump();
  EXPECT_EQ(ofClass(snapshot, "Torricelli")[0].value("tubeState", -1), 1) << "in the trough";

  ASSERT_TRUE(lab.command({{"cmd", "notify"}, {"name", "NEW_PROJECT_NOTIFICATION"}})["ok"].get<bool>());
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 2}})["ok"].get<bool>());
  for (const auto& cls : classes) EXPECT_EQ(ofClass(lab.command({{"cmd", "scene"}})["scene"], cls).size(), 0u);
  Json undo = lab.command(
      {{"cmd", "notify"}, {"name", "REDO_UNDO_DATE_UPDATE"}, {"body", snapshot}, {"type", "UNDO"}});
  ASSERT_TRUE(undo["ok"].get<bool>()) << undo.dump();
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 30}})["ok"].get<bool>());
  const Json back = lab.command({{"cmd", "scene"}})["scene"];
  for (const auto& cls : classes) EXPECT_EQ(ofClass(back, cls), ofClass(snapshot, cls)) << cls;
  EXPECT_TRUE(labbench::e2e::shows(lab, "76cm水银柱"));
  EXPECT_EQ(lab.stop(), 0);
}

}  // namespace
