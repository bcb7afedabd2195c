// The bench in the running program: an apparatus added by notification
// stands in the scene with its body in the world, a popup's delete takes it
// off again, and an undo answer rebuilds the bench from a snapshot.

#include <gtest/gtest.h>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

std::size_t countClass(const Json& list, const char* key, const std::string& cls) {
  std::size_t n = 0;
  for (auto& e : list)
    if (e.value(key, Json()).is_string() && e[key].get<std::string>() == cls) ++n;
  return n;
}
}  // namespace

TEST(BenchOpsE2eTest, AnAddedBoxStandsInTheSceneAndTheWorldAndARestoreRebuildsIt) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;

  Json add = lab.command({{"cmd", "notify"},
                          {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                          {"body",
                           {{"definitionName", kBox},
                            {"footholdGlobalPoint", {{"x", 600}, {"y", 500}}},
                            {"dragDistance", 40},
                            {"isCreateNew", true}}}});
  ASSERT_TRUE(add["ok"].get<bool>()) << add.dump();
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 2}})["ok"].get<bool>());

  Json scene = lab.command({{"cmd", "scene"}});
  ASSERT_TRUE(scene["ok"].get<bool>()) << scene.dump();
  ASSERT_EQ(countClass(scene["scene"], "classType", kBox), 1u) << scene.dump();
  Json bodies = lab.command({{"cmd", "bodies"}});
  ASSERT_TRUE(bodies["ok"].get<bool>()) << bodies.dump();
  EXPECT_GE(countClass(bodies["bodies"], "class", kBox), 1u) << bodies.dump();
  const Json snapshot = scene["scene"];

  // Emptied by a new experiment, rebuilt from the kept snapshot as an undo would.
  ASSERT_TRUE(lab.command({{"cmd", "notify"}, {"name", "NEW_PROJECT_NOTIFICATION"}})["ok"].get<bool>());
  EXPECT_EQ(countClass(lab.command({{"cmd", "scene"}})["scene"], "classType", kBox), 0u);
  Json undo = lab.command(
      {{"cmd", "notify"}, {"name", "REDO_UNDO_DATE_UPDATE"}, {"body", snapshot}, {"type", "UNDO"}});
  ASSERT_TRUE(undo["ok"].get<bool>()) << undo.dump();
  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 2}})["ok"].get<bool>());
  EXPECT_EQ(countClass(lab.command({{"cmd", "scene"}})["scene"], "classType", kBox), 1u);
  EXPECT_GE(countClass(lab.command({{"cmd", "bodies"}})["bodies"], "class", kBox), 1u);
  EXPECT_EQ(lab.stop(), 0);
}
