// The Hooke's-law lesson (docs/lessons.md) as a student does it: the
// ceiling mount and the hook spring dragged off the toolbox, the spring
// carried up by its upper block onto the mount's hook, its level line
// switched on in its popup, a 50 g hooked weight carried up onto its
// bottom hook; the spring stretches by m·g/k on the rulers (4.9 mm at the
// 100 N/m its popup shows), and the weight made 100 g in its popup
// doubles the stretch.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/Carrying.h"
#include "support/Lesson.h"

using namespace labbench::e2e;
using Json = nlohmann::json;

namespace {

constexpr const char* kMount = "cn.com.mirelo.mech.view::Furredceiling2";
constexpr const char* kMountHook = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
constexpr const char* kLower = "cn.com.mirelo.mech.view::GouSpringBottom";
constexpr const char* kUpper = "cn.com.mirelo.mech.view.gouSpring::GouSpringTop";
constexpr const char* kTopHook = "cn.com.mirelo.mech.view.gouSpring::GouSTop";
constexpr const char* kBottomHook = "cn.com.mirelo.mech.view.gouSpring::GouSBottom";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";
// The rulers' 3 px a millimetre.
constexpr double kPxPerMm = 3;

// The spring's length between its blocks (px), averaged over a second so
// that what is left of a swing cancels.
double length(Lesson& s) {
  double sum = 0;
  for (int i = 0; i < 30; ++i) {
    s.frames(2);
    sum += distance(s.body(kLower), s.body(kUpper));
  }
  return sum / 30;
}

}  // namespace

TEST(LessonHookesLawE2eTest, TheStretchIsMgOverKAndDoublesWithTheLoad) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kMount, {1024, 250}));
  // The spring's tile is held by its top: let go there, it lies under the mount.
  ASSERT_TRUE(s.fromToolbox(kLower, {1000, 1000}));
  s.frames(60);
  const Json upper = s.body(kUpper);
  ASSERT_TRUE(upper.is_object());
  carryUpOnto(s.lab, upper, nearest(s.lab, kTopHook, upper), kMountHook);
  s.frames(150);
  const Json mountHook = nearest(s.lab, kMountHook, s.body(kMount));
  EXPECT_NEAR(s.body(kUpper)["x"].get<double>(), mountHook["x"].get<double>(), 10) << "hung from the mount";

  // The popup (a double tap on the coil) shows the stiffness and the level line's switch.
  const Xy coil{(at(s.body(kLower)).x + at(s.body(kUpper)).x) / 2,
                (at(s.body(kLower)).y + at(s.body(kUpper)).y) / 2};
  s.doubleTap(coil);
  s.frames(20);
  EXPECT_TRUE(s.showsText("100N/m")) << "the popup shows the stiffness";
  auto toggles = s.nodesOfClass("QxMechToggleSwitch");
  ASSERT_EQ(toggles.size(), 1u) << "the level line's switch";
  s.tap(centreOf(toggles[0]));
  s.frames(5);
  s.tap({300, 1300});  // the popup closes
  s.frames(30);
  const double unloaded = length(s);

  // A 50 g hooked weight carried up onto the bottom hook.
  ASSERT_TRUE(s.fromToolbox(kWeight, {1060, 1300}));
  s.frames(40);
  const Json w = s.body(kWeight);
  ASSERT_TRUE(w.is_object());
  carryUpOnto(s.lab, w, nearest(s.lab, kWeightHook, w), kBottomHook);
  s.frames(250);
  double stretched[2] = {};
  stretched[0] = (length(s) - unloaded) / kPxPerMm;
  // Its popup (a double tap on it) makes it 100 g.
  s.doubleTap(at(s.body(kWeight)));
  s.frames(20);
  const Json hundred = s.textNode("100g");
  ASSERT_TRUE(hundred.is_object()) << "the weight's popup offers 100 g";
  s.tap(centreOf(hundred));
  s.tap({300, 1300});
  s.frames(250);
  stretched[1] = (length(s) - unloaded) / kPxPerMm;
  s.foldToolbox();
  s.shot("hookes-law");
  // 50 g at 9.8 m/s² on 100 N/m: 4.9 mm; 100 g: 9.8 mm.
  std::printf("stretch with 50 g: %.2f mm, with 100 g: %.2f mm\n", stretched[0], stretched[1]);
  EXPECT_NEAR(stretched[0], 4.9, 0.05);
  EXPECT_NEAR(stretched[1], 9.8, 0.1);
  EXPECT_EQ(s.stop(), 0);
}
