// The caliper-and-micrometer lesson (docs/lessons.md) as a student does
// it: the vernier caliper dragged off the toolbox, its jaw opened, a box
// 90 units (30 mm) wide drawn between the jaws, the jaw closed on it and
// the lock pressed: it reads 30.0 mm, and its hint "Lock to read" is gone.
// The micrometer dragged off the toolbox shows its hint; locked closed it
// reads 0.000 mm; opened with a finger held on its thimble, closed on a
// box 15 units wide drawn on a slab fixed while the world is paused,
// finished with the ratchet and locked, it reads 5.000 mm.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kCaliper = "cn.com.mirelo.mech.view.vernier::VernierCaliper";
constexpr const char* kJaw = "cn.com.mirelo.mech.view.vernier::VernierTop";
constexpr const char* kMicrometer = "cn.com.mirelo.mech.view.micrometer::SpiralMicrometer";

}  // namespace

TEST(LessonCaliperAndMicrometerE2eTest, BothReadTheWidthOfTheBoxTheyClose) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  const double floor = s.command({{"cmd", "state"}})["H"].get<double>() - 100;
  // Let go low on the bench, its lower jaws just above the floor.
  ASSERT_TRUE(s.fromToolbox(kCaliper, {500, floor - 306}));
  s.frames(5);
  const Xy f = at(s.body(kCaliper));
  const double face = f.x + 56, gripY = f.y + 41 + 60;
  EXPECT_NEAR(at(s.body(kJaw)).x, face, 0.5) << "closed";
  EXPECT_TRUE(s.benchShows("Lock to read")) << "the caliper's hint";
  s.shot("caliper-hint");

  s.drag({face + 150, gripY}, {face + 350, gripY}, 20);
  s.frames(10);
  // A box 90 units (30 mm) wide on the floor between the jaws.
  s.boxTool();
  s.lab.command({{"cmd", "drag"},
                 {"points", {{face + 25, floor - 150}, {face + 70, floor - 100}, {face + 115, floor - 2}}}});
  s.handTool();
  s.frames(60);
  const double open = at(s.body(kJaw)).x;
  s.drag({open + 150, gripY}, {open + 150 - 210, gripY}, 21);
  s.frames(30);
  const double jaw = at(s.body(kJaw)).x;
  EXPECT_NEAR(jaw - face, 90, 1.5) << "the jaw stopped at the box";
  s.tap({jaw + 83.5 + 22, f.y + 41 - 35 + 22});  // the lock
  s.frames(3);
  EXPECT_TRUE(s.benchShows("30.0mm")) << "the locked caliper reads the box";
  EXPECT_FALSE(s.benchShows("Lock to read")) << "the hint is gone for good";

  // The micrometer, higher up; its hint, then its lock lever: closed, it reads zero.
  ASSERT_TRUE(s.fromToolbox(kMicrometer, {1100, 500}));
  s.frames(5);
  const Xy m = at(s.body(kMicrometer));
  EXPECT_TRUE(s.benchShows("Slide up or down on the thimble or the ratchet; lock to read"))
      << "the micrometer's hint";
  s.foldToolbox();
  s.shot("caliper-and-micrometer-hints");
  const Xy lock{m.x - 63, m.y - 94};
  s.tap(lock);
  s.frames(3);
  EXPECT_TRUE(s.benchShows("0.000 mm")) << "closed, it reads zero";
  s.tap(lock);

  // A finger held below the thimble opens it (after half a second, 0.96 mm
  // a second); one held above closes it.
  const auto rollers = s.nodesOfClass("Roller");
  ASSERT_EQ(rollers.size(), 2u) << "the thimble and the ratchet";
  const auto& tb = rollers[0]["bounds"];
  const double tx = tb[0].get<double>() + tb[2].get<double>() / 2, ttop = tb[1].get<double>(),
               tbottom = ttop + tb[3].get<double>();
  auto hold = [&](double y, int frames) {
    s.touch("began", {tx, (ttop + tbottom) / 2});
    s.touch("moved", {tx, y});
    s.frames(frames);
    s.touch("ended", {tx, y});
  };
  hold(tbottom + 20, 400);
  // With the world paused, a slab drawn under the spindle and fixed, and
  // on it a box 15 units (5 mm) wide and 24 high, against the anvil's face.
  const double anvil = m.x - 243, lineY = m.y - 87.5;
  s.playOrPause();
  s.boxTool();
  s.lab.command({{"cmd", "drag"},
                 {"points", {{anvil - 20, lineY + 12}, {anvil + 30, lineY + 22}, {anvil + 80, lineY + 32}}}});
  s.fixTool();
  ASSERT_EQ(s.toolName(), "fixed");
  s.tap({anvil + 30, lineY + 22});
  s.boxTool();
  s.lab.command(
      {{"cmd", "drag"}, {"points", {{anvil + 2, lineY - 12}, {anvil + 9, lineY}, {anvil + 17, lineY + 12}}}});
  s.handTool();
  s.playOrPause();
  s.frames(30);
  hold(ttop - 20, 450);
  // The ratchet turned a little more: it slips once the spindle holds.
  const auto& rb = rollers[1]["bounds"];
  const double rx = rb[0].get<double>() + rb[2].get<double>() / 2,
               rbottom = rb[1].get<double>() + rb[3].get<double>();
  s.touch("began", {rx, rbottom - 5});
  for (int k = 1; k <= 20; ++k) s.touch("moved", {rx, rbottom - 5 - 2.0 * k});
  s.touch("ended", {rx, rbottom - 45});
  s.frames(5);
  s.tap(lock);
  s.frames(3);
  const auto read = s.benchTextStartingWith("5.");
  std::printf("the micrometer reads %s\n", read ? read->c_str() : "nothing");
  EXPECT_TRUE(s.benchShows("5.000 mm")) << "the 15-unit box is 5.000 mm";
  s.shot("caliper-and-micrometer");
  EXPECT_EQ(s.stop(), 0);
}
