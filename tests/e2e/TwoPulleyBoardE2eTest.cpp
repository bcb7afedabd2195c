// The two-pulley board as a user takes it, in both languages: onto the bench;
// the twist button pins the cart, shown twisted, while the hooks hang empty;
// a 50 g weight on the right hook frees it and pulls it right; the saved file
// opens with the weight hooked again. (Equal loads are checked on the board
// alone: a weight carried by hand takes longer to hang than the other takes
// to pull the cart to the board's end.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Carrying.h"
#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;
using labbench::e2e::addApparatus;
using labbench::e2e::bodiesOfClass;
using labbench::e2e::nodesWhere;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::Crownblockboard";
constexpr const char* kHook = "cn.com.mirelo.mech.view.hockcode::HockGouBottom";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";
constexpr const char* kWeightHook = "cn.com.mirelo.mech.view.hockcode::HockGouTop";

void frames(LabbenchProcess& lab, int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
double num(const Json& b, const char* k) { return b[k].get<double>(); }

// The board's record: where the cart and the hooks stand on it.
Json record(LabbenchProcess& lab) {
  const Json answer = lab.command({{"cmd", "scene"}});
  for (auto& r : answer["scene"])
    if (r.value("classType", std::string()) == kBoard) return r;
  return Json();
}
double cartX(LabbenchProcess& lab) { return record(lab)["cart"]["x"].get<double>(); }
// The cart's speed along the board over n frames (px/s).
double cartSpeed(LabbenchProcess& lab, int n = 6) {
  const double x0 = cartX(lab);
  frames(lab, n);
  return (cartX(lab) - x0) * 60 / n;
}
// The board's hook on one side: the lower hook nearest the board's end.
Json hookOn(LabbenchProcess& lab, const Json& frame, double side) {
  Json best;
  const double x = num(frame, "x") + side * 450;
  for (auto& h : bodiesOfClass(lab, kHook))
    if (!best.is_object() || std::abs(num(h, "x") - x) < std::abs(num(best, "x") - x)) best = h;
  return best;
}
// Carries a new 50 g weight from the floor up onto a hook, its top hook
// just under the hook's point.
void hang(LabbenchProcess& lab, const Json& hook, double fromX) {
  labbench::e2e::hangNewWeight(lab, kWeight, kWeightHook, hook, fromX, 14);
}
void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LB_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}

}  // namespace

class TwoPulleyBoardE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(TwoPulleyBoardE2eTest, TwistedCartIsFreedByALoadAndTheFileHooksItAgain) {
  const char* lang = GetParam();
  const std::string label = std::string(lang) == "zh_CN" ? "扭转小车" : "Twist cart";
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  frames(lab, 30);
  ASSERT_TRUE(addApparatus(lab, kBoard, 1024, 420)["ok"].get<bool>());
  frames(lab, 120);  // the hooks fall onto their strings
  const Json frame = labbench::e2e::bodyOf(lab, kBoard);
  ASSERT_TRUE(frame.is_object() && record(lab).is_object());
  const double x0 = cartX(lab);
  EXPECT_NEAR(x0, 0, 1) << "the cart stands mid-board";

  auto buttons = nodesWhere(lab, [&](const Json& n) {
    std::vector<std::string> t;
    labbench::e2e::texts(n, t);
    return n.value("class", std::string()) == "Button" && std::find(t.begin(), t.end(), label) != t.end();
  });
  ASSERT_EQ(buttons.size(), 1u) << "the twist button reads " << label;
  const auto& r = buttons[0]["bounds"];
  lab.command({{"cmd", "tap"},
               {"x", r[0].get<double>() + r[2].get<double>() / 2},
               {"y", r[1].get<double>() + r[3].get<double>() / 2}});
  frames(lab, 60);
  shot(lab, std::string("twopulley_twisted_") + lang);
  EXPECT_NEAR(cartX(lab), x0, 0.5) << "pinned while the hooks hang empty";

  // A weight on the right frees the cart and pulls it right.
  hang(lab, hookOn(lab, frame, 1), 1500);
  frames(lab, 20);
  EXPECT_GT(cartSpeed(lab), 5);
  frames(lab, 120);
  shot(lab, std::string("twopulley_pulled_") + lang);
  auto weights = bodiesOfClass(lab, kWeight);
  ASSERT_EQ(weights.size(), 1u);
  const double hungY = num(weights[0], "y") - num(frame, "y");

  const auto copy = lab.saveExperimentCopy(std::string("twopulley_") + lang);
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string(), "--set", std::string("lang=") + lang}, &error)) << error;
  frames(again, 60);
  // The weight hangs on its hook again, not on the floor.
  frames(again, 10);
  const Json back = labbench::e2e::bodyOf(again, kBoard);
  ASSERT_TRUE(back.is_object());
  weights = bodiesOfClass(again, kWeight);
  ASSERT_EQ(weights.size(), 1u);
  EXPECT_NEAR(num(weights[0], "y") - num(back, "y"), hungY, 30) << "hooked, not fallen";
  EXPECT_LT(std::abs(num(weights[0], "vy")), 100);
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
LB_IN_EACH_LANGUAGE(TwoPulleyBoardE2eTest);
