// Drawing on the bench as a user does: choose the rectangle tool, drag out
// a box, let it fall onto the floor; undo takes it away, redo brings it back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>
#include <vector>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {
// bodiesOf compares the class by its full string, so this has to match what the program reports
// exactly, package and "::" included.
constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

// Asks the running program for its bodies and keeps those of one class, in the order reported. An
// answer without "bodies" gives an empty list, the same result as a bench with none of that class.
std::vector<Json> bodiesOf(LabbenchProcess& lab, const std::string& cls) {
  Json answer = lab.command({{"cmd", "bodies"}});
  std::vector<Json> out;
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", "") == cls) out.push_back(b);
  return out;
}
}  // namespace

TEST(DrawingToolsE2eTest, ADrawnBoxFallsToTheFloorAndUndoAndRedoTakeItAwayAndBack) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;

  // The tool has to be chosen before the drag, since the same drag means something else under
  // another tool.
  ASSERT_TRUE(
      lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "rect"}})["ok"].get<bool>());
  // The first and last points are opposite corners: 600,600 to 800,700 gives a box 200 wide and
  // 100 high. Pairs that start with a number become JSON arrays, while those that start with a
  // string become object members.
  Json drag = lab.command({{"cmd", "drag"}, {"points", {{600, 600}, {700, 650}, {800, 700}}}});
  ASSERT_TRUE(drag["ok"].get<bool>()) << drag.dump();
  auto boxes = bodiesOf(lab, kBox);
  // Stops the test here on a wrong count, because the lines below index the first element.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["type"], "dynamic");
  // The middle of the box: (600 + 800) / 2 = 700.
  EXPECT_NEAR(boxes[0]["x"].get<double>(), 700, 1);

  ASSERT_TRUE(lab.command({{"cmd", "frames"}, {"n", 120}})["ok"].get<bool>());
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  boxes = bodiesOf(lab, kBox);
  ASSERT_EQ(boxes.size(), 1u);
  // y grows downwards and is the box's middle: the floor's top lies 100 above H, and half the
  // height of 100 is 50.
  EXPECT_NEAR(boxes[0]["y"].get<double>(), H - 100 - 50, 3) << "it rests on the floor";
  EXPECT_NEAR(boxes[0]["vy"].get<double>(), 0, 5);
  EXPECT_GE(lab.command({{"cmd", "state"}})["undo"].get<int>(), 1);

  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "UNDO"}});
  // Frames advance only on request here, so a few are run before the bodies are read again.
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_TRUE(bodiesOf(lab, kBox).empty()) << "undo removes the drawn box";
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "RESTORE"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(bodiesOf(lab, kBox).size(), 1u) << "redo brings it back";

  // Saved with the experiment, it is there when the program opens the file.
  const auto copy = lab.saveExperimentCopy("drawn_box");
  // The path is handed to the second process, so an empty one ends the test first.
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_EQ(bodiesOf(again, kBox).size(), 1u) << "the opened experiment holds the box";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}

TEST(DrawingToolsE2eTest, ADrawnCircleRollsOnTheFloorAndComesBackOnRedo) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "circle"}});
  // Unlike the box, the circle is centred on the pressed point, and the drag's length is its
  // radius: 960 - 900 = 60. Hence x is expected at 900, not at the drag's middle, 930.
  ASSERT_TRUE(
      lab.command({{"cmd", "drag"}, {"points", {{900, 500}, {930, 500}, {960, 500}}}})["ok"].get<bool>());
  const char* kCircle = "cn.com.mirelo.mech.view::Circle";
  auto circles = bodiesOf(lab, kCircle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0]["x"].get<double>(), 900, 1);
  lab.command({{"cmd", "frames"}, {"n", 120}});
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  circles = bodiesOf(lab, kCircle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0]["y"].get<double>(), H - 100 - 60, 3) << "radius 60 on the floor";
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "UNDO"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_TRUE(bodiesOf(lab, kCircle).empty());
  lab.command({{"cmd", "notify"}, {"name", "UNDO_RESTORE_COMMAND"}, {"type", "RESTORE"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(bodiesOf(lab, kCircle).size(), 1u);

  // The drag tool pulls the circle up and lets go; the program still ends cleanly.
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "drag"}});
  // Read anew after the redo, so that the drag starts on the circle where it now is.
  const double y = bodiesOf(lab, kCircle)[0]["y"].get<double>();
  ASSERT_TRUE(
      lab.command(
             {{"cmd", "drag"}, {"points", {{900, y}, {900, y - 200}, {900, y - 400}}}, {"frames", 20}})["ok"]
          .get<bool>());
  // Smaller y is higher. The drag goes up 400, but a rise of over 50 is enough.
  EXPECT_LT(bodiesOf(lab, kCircle)[0]["y"].get<double>(), y - 50) << "the drag lifted the circle";
  EXPECT_EQ(lab.stop(), 0);
}

TEST(DrawingToolsE2eTest, NumberedTouchRequestsFormOneTouchThatDrawsABox) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({}, &error)) << error;
  lab.command({{"cmd", "notify"}, {"name", "changeToolStatus"}, {"body", "rect"}});
  // Every request carries the client's next id; the finger stays the same.
  const std::vector<std::tuple<const char*, double, double>> steps = {
      {"began", 600, 600}, {"moved", 700, 650}, {"moved", 800, 700}, {"ended", 800, 700}};
  // The same corners as the first test's drag, sent phase by phase with a frame run after each.
  for (const auto& [phase, x, y] : steps) {
    ASSERT_TRUE(lab.command({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}})["ok"].get<bool>());
    lab.command({{"cmd", "frames"}, {"n", 1}});
  }
  // Exactly one box shows that the four requests were joined into a single gesture.
  EXPECT_EQ(bodiesOf(lab, kBox).size(), 1u);
  EXPECT_EQ(lab.stop(), 0);
}
