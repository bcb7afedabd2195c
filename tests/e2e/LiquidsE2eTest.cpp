// Liquids as a user takes them: a beaker and an overflow cup with its pail
// from the toolbox onto the bench, an aluminium block dropped into each;
// the beaker's readout rises by the block's volume, the cup stays full and
// its pail catches what the block displaced; the saved experiment opens
// with the containers as first filled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/Languages.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

using labbench::e2e::texts;

namespace {
constexpr const char* kBeaker = "cn.com.mirelo.mech.view::WaterBeaker";
constexpr const char* kCup = "cn.com.mirelo.mech.view::OverflowCup";
constexpr const char* kPail = "cn.com.mirelo.mech.view::LittlePail";
constexpr const char* kBlock = "cn.com.mirelo.mech.view.aluminum::FiftyLvblock";

// The texts on the stage ending in "mL", in drawing order.
std::vector<std::string> volumes(LabbenchProcess& lab) {
  std::vector<std::string> all, out;
  texts(lab.command({{"cmd", "tree"}})["tree"], all);
  for (auto& t : all)
    if (t.size() > 2 && t.substr(t.size() - 2) == "mL") out.push_back(t);
  return out;
}
Json add(LabbenchProcess& lab, const char* cls, double x, double y) {
  return labbench::e2e::addApparatus(lab, cls, x, y);
}
Json body(LabbenchProcess& lab, const char* cls) {
  const Json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.value("class", std::string()) == cls) return b;
  return Json();
}
bool has(const std::vector<std::string>& list, const std::string& s) {
  for (auto& t : list)
    if (t == s) return true;
  return false;
}
// With LB_SHOTS set, a picture of the bench for a person to look at.
void shot(LabbenchProcess& lab, const std::string& name) {
  if (const char* dir = std::getenv("LB_SHOTS"))
    lab.command({{"cmd", "screenshot"}, {"path", std::string(dir) + "/" + name + ".png"}});
}
}  // namespace

class LiquidsE2eTest : public labbench::e2e::InEachLanguage {};

TEST_P(LiquidsE2eTest, ADroppedBlockRaisesTheBeakerAndFillsThePailAndTheFileKeepsThemFilled) {
  const char* lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang}, &error)) << error;
  lab.command({{"cmd", "frames"}, {"n", 30}});
  ASSERT_TRUE(add(lab, kBeaker, 500, 1000)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kCup, 1200, 1000)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 120}});
  EXPECT_TRUE(has(volumes(lab), "70mL"));
  EXPECT_TRUE(has(volumes(lab), "85mL"));
  // The pail dropped with its side hook on the cup's spout.
  const Json cup = body(lab, kCup);
  ASSERT_TRUE(cup.is_object());
  ASSERT_TRUE(add(lab, kPail, cup["x"].get<double>() + 238, cup["y"].get<double>() + 98)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 60}});
  EXPECT_TRUE(has(volumes(lab), "0mL"));
  shot(lab, std::string("liquids_empty_") + lang);

  ASSERT_TRUE(add(lab, kBlock, 500, 500)["ok"].get<bool>());
  ASSERT_TRUE(add(lab, kBlock, cup["x"].get<double>(), 500)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 400}});
  // 50 g of aluminium (2.7 g/cm³) is 18.5 mL, its hook a little more.
  auto v = volumes(lab);
  bool risen = false;
  for (auto& t : v)
    if (t != "85mL" && t != "0mL") risen = risen || (std::stod(t) > 87 && std::stod(t) < 92);
  EXPECT_TRUE(risen) << ::testing::PrintToString(v);
  EXPECT_TRUE(has(v, "85mL")) << "the cup stays full";
  bool caught = false;
  for (auto& t : v)
    if (t != "85mL") caught = caught || (std::stod(t) > 17 && std::stod(t) <= 20);
  EXPECT_TRUE(caught) << "the pail caught what the block displaced: " << ::testing::PrintToString(v);
  shot(lab, std::string("liquids_dipped_") + lang);

  const auto copy = lab.saveExperimentCopy(std::string("liquids_") + lang);
  ASSERT_FALSE(copy.empty()) << "no experiment file in " << lab.storage();
  EXPECT_EQ(lab.stop(), 0);

  LabbenchProcess again;
  ASSERT_TRUE(again.start({"-p", copy.string()}, &error)) << error;
  again.command({{"cmd", "frames"}, {"n", 5}});
  auto back = volumes(again);
  EXPECT_TRUE(has(back, "85mL")) << "the cup comes back full";
  EXPECT_EQ(again.stop(), 0);
  std::filesystem::remove(copy);
}
LB_IN_EACH_LANGUAGE(LiquidsE2eTest);
