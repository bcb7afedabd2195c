// The friction lesson (docs/lessons.md) as a student does it: the long
// board dragged off the toolbox and fixed with the world paused, the world
// played, its friction read in its popup
// (0.32); the hooked wooden block laid on it and made 200 g in its popup;
// the spring scale zeroed with its knob, turned on its side in its popup
// and dragged onto the block's hook; its steady pull set to 1 in its
// popup: it drags the block along at an even speed and reads the sliding
// friction μ·m·g = 0.32 × 0.2 kg × 9.8 m/s² = 0.63 N.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::LongBoard";
constexpr const char* kBlock = "cn.com.mirelo.mech.view.wood::HookWood";
constexpr const char* kBlockHook = "cn.com.mirelo.mech.view.wood::WoodGou";
constexpr const char* kScale = "cn.com.mirelo.mech.view.sprintTool::SpringTension";

// The spring scale's reading ("0.62N"), in newtons; NAN when none is shown.
double reading(Lesson& s) {
  for (auto& t : s.benchTexts())
    if (t.size() > 1 && t.back() == 'N' && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-'))
      return std::atof(t.c_str());
  return NAN;
}
// The first slider of the open popup, its thumb dragged by `fraction` of its travel.
void slide(Lesson& s, double fraction) {
  const auto sliders = s.nodesOfClass("QxSlider");
  ASSERT_FALSE(sliders.empty());
  const auto& b = sliders.front()["bounds"];
  const double x = b[0].get<double>() + 20, y = b[1].get<double>() + 20;
  s.drag({x, y}, {x + fraction * b[2].get<double>(), y}, 8);
  s.frames(5);
}

}  // namespace

TEST(LessonFrictionE2eTest, ASteadyPullReadsMuMG) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", true, &error)) << error;

  // The board, fixed while the world is paused; its popup shows its friction.
  ASSERT_TRUE(s.fromToolbox(kBoard, {800, 900}));
  const Xy c = at(s.body(kBoard));
  s.fixTool();
  ASSERT_EQ(s.toolName(), "fixed");
  s.tap({c.x - 300, c.y + 10});
  s.handTool();
  s.playOrPause();
  s.frames(30);
  EXPECT_NEAR(at(s.body(kBoard)).y, c.y, 0.5) << "the board stays where it was fixed";
  s.doubleTap({c.x + 100, c.y + 10});
  s.frames(10);
  EXPECT_TRUE(s.showsText("Friction"));
  EXPECT_TRUE(s.showsText("0.32")) << "the board's friction";
  const double mu = 0.32;
  s.tap({600, 300});
  s.frames(10);

  // The block on the board, made 200 g (the mass slider to its end).
  ASSERT_TRUE(s.fromToolbox(kBlock, {700, c.y - 100}));
  s.frames(60);
  s.doubleTap(at(s.body(kBlock)));
  s.frames(20);
  slide(s, 1.2);
  EXPECT_TRUE(s.showsText("200.00g")) << "the block with its hook";
  s.tap({600, 300});
  s.frames(10);

  // The scale: zeroed by its knob, turned on its side (top to the right).
  ASSERT_TRUE(s.fromToolbox(kScale, {1200, 500}));
  s.frames(5);
  Xy h = at(s.body(kScale));
  s.lab.command({{"cmd", "drag"}, {"points", {{h.x, h.y - 195 + 44}, {h.x, h.y - 195 + 47}}}});
  s.frames(2);
  EXPECT_EQ(reading(s), 0) << "zeroed";
  s.doubleTap(h);
  s.frames(20);
  const auto turns = s.nodesOfClass("STrotateBtn");
  ASSERT_EQ(turns.size(), 4u) << "up, right, down, left";
  s.tap(centreOf(turns[1]));
  s.frames(5);
  s.tap({300, 300});
  s.frames(10);
  EXPECT_NEAR(s.body(kScale)["rotation"].get<double>(), M_PI / 2, 0.01) << "on its side";

  // Dragged by its housing until its hook (197 px to the left of the
  // housing's middle) lies on the block's hook.
  h = at(s.body(kScale));
  const Xy gou = at(s.body(kBlockHook));
  s.drag(h, {gou.x + 197.45 + 15, gou.y - 1.5}, 40);
  s.frames(10);
  h = at(s.body(kScale));
  EXPECT_NEAR(h.y, gou.y, 3) << "level with the block";

  // The steady pull: one step of its slider.
  s.doubleTap(h);
  s.frames(20);
  slide(s, 0.25);
  s.tap({300, 300});
  s.frames(120);
  double sum = 0;
  int n = 0;
  // The pointer quivers about the steady pull: its readings averaged.
  for (int i = 0; i < 40; ++i) {
    s.frames(7);
    const double r = reading(s);
    if (!std::isnan(r)) sum += r, ++n;
  }
  s.foldToolbox();
  s.shot("friction");
  ASSERT_GT(n, 30);
  const double mean = sum / n, law = mu * 0.2 * 9.8;
  std::printf("the scale reads %.3f N on average; μ·m·g = %.3f N\n", mean, law);
  EXPECT_GT(at(s.body(kBlock)).x, 900) << "the block slid along";
  EXPECT_NEAR(mean, law, 0.03 * law);
  EXPECT_EQ(s.stop(), 0);
}
