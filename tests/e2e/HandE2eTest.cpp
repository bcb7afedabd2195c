// Controls a hand uses, through touches: the experiment menu's "create
// experiment" asks first while the bench holds changes, as New does; the
// beam balance's rider starts on 0 g and follows a drag along the beam;
// a tap into a number field selects its value, so typing replaces it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

// Drives a running lab through JSON commands and judges it by what it reports back. The fixture
// starts a fresh process for each test; the test then puts an apparatus on the bench, looks up the
// node to be touched in the scene tree and sends a tap or a drag to the centre of its bounds.
// Results come from a new query after some frames have run, since a node or record fetched earlier
// is a copy that doesn't follow the bench.
struct Xy {
  double x, y;
};

// Bounds hold left, top, width and height, so {100, 200, 40, 20} gives (120, 210).
Xy centreOf(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}

void tap(LabbenchProcess& lab, Xy at) {
  lab.command({{"cmd", "tap"}, {"x", at.x}, {"y", at.y}});
  lab.command({{"cmd", "frames"}, {"n", 20}});
}

// The nodes showing exactly `text`.
std::vector<Json> showing(LabbenchProcess& lab, const std::string& text) {
  return labbench::e2e::nodesWhere(lab, [&](const Json& n) { return n.value("text", std::string()) == text; });
}

Json recordOf(LabbenchProcess& lab, const std::string& cls) {
  // The answer needs a name of its own: the loop below runs over a reference into it, which a
  // temporary wouldn't keep alive.
  const Json answer = lab.command({{"cmd", "scene"}});
  for (const auto& r : answer["scene"])
    if (r.value("classType", std::string()) == cls) return r;
  // A null value stands for no such record; the balance test tells it apart with is_object().
  return Json();
}

class HandE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed start ends SetUp here and googletest skips the test body, but TearDown still runs.
    ASSERT_TRUE(lab.start({}, &error)) << error;
    lab.command({{"cmd", "frames"}, {"n", 30}});
    lab.command({{"cmd", "notify"}, {"name", "playOrPauseProxy"}});
  }
  void TearDown() override { EXPECT_EQ(lab.stop(), 0); }
  LabbenchProcess lab;
};

constexpr const char* kWeight = "cn.com.mirelo.mech.view.weight::FiveWeight";

}  // namespace

TEST_F(HandE2eTest, CreateExperimentInTheExperimentMenuAsksFirstWhileTheBenchHoldsChanges) {
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kWeight, 700, 600)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 5}});
  ASSERT_GT(lab.command({{"cmd", "state"}})["undo"].get<int>(), 0) << "a change not yet saved";
  // The tool bar's experiment button (the seventh of nine), then its menu's first item.
  const double H = lab.command({{"cmd", "state"}})["H"].get<double>();
  const double barLeft = (2048 - (9 * 84 + 8 * 10.5)) / 2;
  // The bar is 9 × 84 + 8 × 10.5 = 840 wide, so it starts at x = 604; six steps of 94.5 (a button
  // and its gap) plus half a button give x = 1213.
  tap(lab, {barLeft + 6 * 94.5 + 42, H - 50});
  // The menu item's label has a space inside and the confirming button's has none; as showing()
  // compares whole texts, the two lookups can't be confused.
  const auto item = showing(lab, "新 建");
  ASSERT_FALSE(item.empty()) << "the experiment menu is open";
  tap(lab, centreOf(item.front()));
  EXPECT_TRUE(labbench::e2e::bodyOf(lab, kWeight).is_object()) << "one tap loses nothing";
  const auto confirm = showing(lab, "新建");
  ASSERT_FALSE(confirm.empty()) << "it asks first";
  tap(lab, centreOf(confirm.front()));
  EXPECT_TRUE(labbench::e2e::bodyOf(lab, kWeight).is_null()) << "the confirmed new bench is empty";
}

TEST_F(HandE2eTest, TheBalancesRiderStartsOnZeroAndFollowsADragAlongTheBeam) {
  constexpr const char* kBalance = "cn.com.mirelo.mech.view::Balance";
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBalance, 700, 600)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 30}});
  const Json before = recordOf(lab, kBalance);
  ASSERT_TRUE(before.is_object());
  EXPECT_DOUBLE_EQ(before["_youbiaox"].get<double>(), -117) << "the scale's 0 g";
  // The rider: the first picture group on the beam (the beam is the third group of the balance).
  const auto balance = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("class", std::string()) == "Balance"; });
  ASSERT_EQ(balance.size(), 1u);
  std::vector<Json> groups;
  for (const auto& c : balance.front()["children"])
    if (c.value("class", std::string()) == "Sprite") groups.push_back(c);
  ASSERT_GE(groups.size(), 3u);
  Json rider;
  for (const auto& c : groups[2]["children"])
    if (c.value("class", std::string()) == "Sprite") {
      rider = c;
      break;
    }
  ASSERT_TRUE(rider.is_object());
  const Xy from = centreOf(rider);
  Json pts = Json::array();
  // Eleven points 10 px apart make a level drag of 100 px, which should take the rider from -117
  // to -17.
  for (int i = 0; i <= 10; ++i) pts.push_back({from.x + 10 * i, from.y});
  lab.command({{"cmd", "drag"}, {"points", pts}});
  lab.command({{"cmd", "frames"}, {"n", 5}});
  EXPECT_NEAR(recordOf(lab, kBalance)["_youbiaox"].get<double>(), -17, 3) << "moved with the finger";
}

TEST_F(HandE2eTest, ATapIntoANumberFieldSelectsItsValueSoTypingReplacesIt) {
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, "cn.com.mirelo.mech.view::TwoPendulum", 1024, 768)["ok"].get<bool>());
  lab.command({{"cmd", "frames"}, {"n", 10}});
  const auto fields = labbench::e2e::nodesWhere(lab, [](const Json& n) {
    return n.value("class", std::string()) == "TextInput" && n.value("text", std::string()) == "50";
  });
  ASSERT_FALSE(fields.empty()) << "the pendulums' mass fields";
  tap(lab, centreOf(fields.front()));
  lab.command({{"cmd", "text"}, {"text", "80"}});
  lab.command({{"cmd", "frames"}, {"n", 2}});
  // Comparing the whole text rules out digits merely added to the old value: 5080 or 8050 wouldn't
  // match.
  const auto typed = labbench::e2e::nodesWhere(lab, [](const Json& n) {
    return n.value("class", std::string()) == "TextInput" && n.value("text", std::string()) == "80";
  });
  EXPECT_EQ(typed.size(), 1u) << "the typed value replaced the old one";
}
