// The Archimedes lesson (docs/lessons.md) as a student does it: the
// overflow cup (full to its spout, 85 mL) and the catch pail dragged off
// the toolbox, the pail hung on the spout, the 50 g aluminium block let go
// over the cup: the cup stays full, and the pail catches the water the
// block pushes aside, its own volume: 50 g / 2.7 g/cm³ = 18.5 mL, so the
// water's push on the block is 18.5 g × 9.8 m/s² = 0.18 N.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/Lesson.h"

using namespace labbench::e2e;

namespace {

constexpr const char* kCup = "cn.com.mirelo.mech.view::OverflowCup";
constexpr const char* kPail = "cn.com.mirelo.mech.view::LittlePail";
constexpr const char* kBlock = "cn.com.mirelo.mech.view.aluminum::FiftyLvblock";

// The shown texts ending in "mL".
std::vector<std::string> volumes(Lesson& s) {
  std::vector<std::string> out;
  for (auto& t : s.benchTexts())
    if (t.size() > 2 && t.substr(t.size() - 2) == "mL") out.push_back(t);
  return out;
}

}  // namespace

TEST(LessonArchimedesE2eTest, ThePailCatchesTheBlocksOwnVolume) {
  Lesson s;
  std::string error;
  ASSERT_TRUE(s.start("en_US", false, &error)) << error;
  ASSERT_TRUE(s.fromToolbox(kCup, {700, 1000}));
  s.frames(120);
  const Xy cup = at(s.body(kCup));
  EXPECT_TRUE(s.benchShows("85mL")) << "full to the spout";
  // The pail's side hook on the cup's spout.
  ASSERT_TRUE(s.fromToolbox(kPail, {cup.x + 238, cup.y + 98}));
  s.frames(60);
  EXPECT_TRUE(s.benchShows("0mL")) << "an empty pail";
  ASSERT_TRUE(s.fromToolbox(kBlock, {cup.x, 500}));
  s.frames(400);
  const auto v = volumes(s);
  double caught = -1;
  for (auto& t : v)
    if (t != "85mL") caught = std::stod(t);
  s.foldToolbox();
  s.shot("archimedes");
  std::printf("the pail caught %.1f mL\n", caught);
  EXPECT_TRUE(s.benchShows("85mL")) << "the cup stays full";
  // 50 g of aluminium is 18.5 mL; the hook under water adds up to 1 mL.
  EXPECT_GT(caught, 18.0) << ::testing::PrintToString(v);
  EXPECT_LE(caught, 19.5) << ::testing::PrintToString(v);
  EXPECT_EQ(s.stop(), 0);
}
