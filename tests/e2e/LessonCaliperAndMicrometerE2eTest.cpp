// The caliper-and-micrometer lesson (docs/lessons.md) as a student does
// it: the vernier caliper dragged off the toolbox, its jaw opened, a box
// 90 units (30 mm) wide drawn between the jaws, the jaw closed on it and
// the lock pressed: it reads 30.0 mm, and its hint "Lock to read" is gone.
// The micrometer dragged off the toolbox shows its hint; its lock lever
// tapped, it reads 0.000 mm with its anvil and spindle closed.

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

TEST(LessonCaliperAndMicrometerE2eTest, TheCaliperReadsTheBoxAndTheMicrometerReadsZeroClosed) {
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
  EXPECT_TRUE(s.showsText("Lock to read")) << "the caliper's hint";

  s.drag({face + 150, gripY}, {face + 350, gripY}, 20);
  s.frames(10);
  // A box 90 units (30 mm) wide on the floor between the jaws.
  s.tool("rect");
  s.lab.command({{"cmd", "drag"}, {"points", {{face + 25, floor - 150}, {face + 70, floor - 100}, {face + 115, floor - 2}}}});
  s.tool("drag");
  s.frames(60);
  const double open = at(s.body(kJaw)).x;
  s.drag({open + 150, gripY}, {open + 150 - 210, gripY}, 21);
  s.frames(30);
  const double jaw = at(s.body(kJaw)).x;
  EXPECT_NEAR(jaw - face, 90, 1.5) << "the jaw stopped at the box";
  s.tap({jaw + 83.5 + 22, f.y + 41 - 35 + 22});  // the lock
  s.frames(3);
  EXPECT_TRUE(s.showsText("30.0mm")) << "the locked caliper reads the box";
  EXPECT_FALSE(s.showsText("Lock to read")) << "the hint is gone for good";

  // The micrometer, higher up; its hint, then its lock lever.
  ASSERT_TRUE(s.fromToolbox(kMicrometer, {1100, 500}));
  s.frames(5);
  const Xy m = at(s.body(kMicrometer));
  EXPECT_TRUE(s.showsText("Slide up or down on the thimble or the ratchet; lock to read")) << "the micrometer's hint";
  s.foldToolbox();
  s.shot("caliper-and-micrometer-hints");
  s.tap({m.x - 63, m.y - 94});
  s.frames(3);
  EXPECT_TRUE(s.showsText("0.000 mm")) << "closed, it reads zero";
  s.shot("caliper-and-micrometer");
  EXPECT_EQ(s.stop(), 0);
}
