// Drawing on the bench as a user does: choose the rectangle tool, drag out
// a box, let it fall onto the floor; undo takes it away, redo brings it back.

#include <gtest/gtest.h>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

std::vector<Json> bodiesOf(LabbenchProcess& lab, const std::string& cls) {
  Json answer = lab.command({{"cmd", "bodies"}});
  std::vector<Json> out;
  for (auto& b : answer["bodies"])
    if (b.value("class", "") == cls) out.push_back(b);
  return out;
}
}  // namespace

TEST(DrawingToolsE2eTest, ADrawnBoxFallsToTheFloorAndUndoAndRedoTakeItAwayAndBack) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;

  ASSERT_TRUE(
      lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "rect"}})["ok"].get<bool>());
  Json drag = lab.command({{"cmd", "drag"}, {"points", {{600, 600}, {700, 650}, {800, 700}}}});
  ASSERT_TRUE(drag["ok"].get<bool>()) << drag.dump();
  auto boxes = bodiesOf(lab, kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["type"], "dynamic");
  EXPECT_NEAR(boxes[0]["x"].get<double>(), 700, 1);

  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 120}})["ok"].get<bool>());
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  boxes = bodiesOf(lab, kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["y"].get<double>(), H - 100 - 50, 3) << "it rests on the floor";
  EXPECT_NEAR(boxes[0]["vy"].get<double>(), 0, 5);
  EXPECT_GE(lab.command({{"cmd", "state"}})["undo"].get<int>(), 1);

  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "UNDO"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_TRUE(bodiesOf(lab, kBox).empty()) << "undo removes the drawn box";
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "RESTORE"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(bodiesOf(lab, kBox).size(), 1u) << "redo brings it back";
  EXPECT_EQ(lab.stop(), 0);
}
