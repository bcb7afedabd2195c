// The evacuated tube, the ideal double incline and the recorded paths in the
// running program: each added from the toolbox's notification stands in the
// scene, and the bench rebuilt from its snapshot (an undo) gives the same
// records back.

#include <gtest/gtest.h>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

// Gathers by exact, case-sensitive class name, in scene order. A record whose classType is absent
// or not a string is skipped, since the null default fails is_string(). With no match the result
// is an empty array, so size() is 0.
Json ofClass(const Json& scene, const std::string& cls) {
  Json out = Json::array();
  for (auto& e : scene)
    if (e.value("classType", Json()).is_string() && e["classType"].get<std::string>() == cls) out.push_back(e);
  return out;
}

}  // namespace

TEST(KinematicsDemosE2eTest, EachDemonstrationIsAddedRunsAndComesBackFromItsSnapshot) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  const std::vector<std::string> classes = {"cn.com.mirelo.mech.view::FreeFallMotion",
                                            "cn.com.mirelo.mech.view::GalileoExp",
                                            "cn.com.mirelo.mech.view::CurvilinearMotion"};
  for (const auto& cls : classes) {
    // All three are let go at the same point, so they share the bench while the frames run.
    Json add = lab.command({{"cmd", "notify"},
                            {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                            {"body",
                             {{"definitionName", cls},
                              {"footholdGlobalPoint", {{"x", 1024}, {"y", 768}}},
                              {"dragDistance", -1},
                              {"isCreateNew", true}}}});
    ASSERT_TRUE(add["ok"].get<bool>()) << add.dump();
  }
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 60}})["ok"].get<bool>());
  // Taken after the 60 frames, this one copy serves both as the undo's body and as the expected
  // result.
  const Json snapshot = lab.command({{"cmd", "scene"}})["scene"];
  for (const auto& cls : classes) EXPECT_EQ(ofClass(snapshot, cls).size(), 1u) << cls << snapshot.dump();

  ASSERT_TRUE(lab.command({{"cmd", "notify"}, {"name", "NEW_PROJECT_NOTIFICATION"}})["ok"].get<bool>());
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 2}})["ok"].get<bool>());
  // The bench must be empty here: otherwise records left from before would satisfy the last
  // comparison even if the undo did nothing.
  for (const auto& cls : classes) EXPECT_EQ(ofClass(lab.command({{"cmd", "scene"}})["scene"], cls).size(), 0u);
  Json undo = lab.command(
      {{"cmd", "notify"}, {"name", "REDO_UNDO_DATE_UPDATE"}, {"body", snapshot}, {"type", "UNDO"}});
  ASSERT_TRUE(undo["ok"].get<bool>()) << undo.dump();
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 30}})["ok"].get<bool>());
  const Json back = lab.command({{"cmd", "scene"}})["scene"];
  // Equality is exact, with no tolerance, so a field that changed during the 30 frames would fail.
  // Two empty arrays would also match; the count of one checked on the snapshot rules that out.
  for (const auto& cls : classes) EXPECT_EQ(ofClass(back, cls), ofClass(snapshot, cls)) << cls;
  EXPECT_EQ(lab.stop(), 0);
}
