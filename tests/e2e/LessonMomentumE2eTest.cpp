// The momentum lesson (docs/lessons.md) as a student does it: the momentum
// set-up dragged off the toolbox, ball 1 launched alone (its dot is P),
// the set-up reset, the target ball put on its post and ball 1 launched
// again (their dots are M and N), the sheet shown. Both balls fall for the
// same time, so distance stands for speed: m1·OP = m1·OM + m2·O'N, and
// for the 15 g ball on the 5 g one, OM = OP / 2 and O'N = 3 OP / 2.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kMomentum = "cn.com.mirelo.mech.view::MomentumExp";

}  // namespace

TEST(LessonMomentumE2eTest, TheSheetsMarksKeepTheMomentum) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kMomentum, {700, 560}));
  s.frames(20);
  Json frame;
  for (auto& b : s.bodies(kMomentum))
    if (b.value("type", std::string()) == "kinematic") frame = b;
  ASSERT_TRUE(frame.is_object());
  const Xy X = at(frame);
  s.foldToolbox();
  s.shot("momentum-hints");
  auto launch = [&] {
    s.tap({X.x - 450, X.y - 10});
    s.frames(120);
  };
  launch();
  s.tap({X.x - 260, X.y - 25});  // Reset
  s.frames(30);
  s.tap({X.x - 84, X.y - 20});  // the target ball onto its post
  s.frames(30);
  launch();
  s.tap({X.x + 140, X.y + 305});  // Show
  s.frames(70);
  double x[5] = {};
  const char* marks[5] = {"O", "O'", "P", "M", "N"};
  for (int i = 0; i < 5; ++i) {
    const Json mark = s.textNode(marks[i], true);
    ASSERT_TRUE(mark.is_object()) << marks[i];
    x[i] = centreOf(mark).x;
  }
  s.shot("momentum");
  const double OP = x[2] - x[0], OM = x[3] - x[0], OpN = x[4] - x[1];
  const double m1 = 15, m2 = 5;
  std::printf("OP %.1f, OM %.1f, O'N %.1f: m1·OP %.0f, m1·OM + m2·O'N %.0f\n", OP, OM, OpN, m1 * OP,
              m1 * OM + m2 * OpN);
  EXPECT_NEAR(m1 * OM + m2 * OpN, m1 * OP, 0.03 * m1 * OP) << "the momentum is kept";
  // The textbook elastic collision: v1' = (m1 − m2)/(m1 + m2)·v, v2' = 2 m1/(m1 + m2)·v.
  EXPECT_NEAR(OM / OP, 0.5, 0.05);
  EXPECT_NEAR(OpN / OP, 1.5, 0.05);
  EXPECT_EQ(s.stop(), 0);
}
