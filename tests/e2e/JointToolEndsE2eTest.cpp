// Joints placed where a spring or a rope ends, as a user places them: two
// drawn boxes on a paused bench, a spring between them and one into empty
// space; the bearing tool tapped on the spring's end over a box pins that
// box, the fixed tool tapped on its other end welds the other box, and a
// tap on the free end, or on an end on the floor (which cannot move), says
// in a prompt why no joint is made. A rope let go on a box's edge, or just
// outside it (its chain ends short of the finger), is tied to that box, and
// a bearing tapped on its pin holds what lies there.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/Hand.h"
#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";
constexpr const char* kLink = "cn.com.mirelo.mech.view::RopeNode";
constexpr const char* kNothingUnder = "这里没有可以连接的物体";
constexpr const char* kNotMovable = "只能连接可以运动的物体";

struct Joint {
  std::string cls;
  Json body1, body2;  // view ids; null for the world
  double x, y;
};

// The joint views of the bench's snapshot, in record order.
std::vector<Joint> joints(LabbenchProcess& lab) {
  std::vector<Joint> out;
  const Json answer = lab.command({{"cmd", "scene"}});
  for (auto& r : answer["scene"]) {
    const std::string cls = r.value("classType", std::string());
    if (cls.rfind("cn.com.mirelo.mech.joint::", 0) != 0) continue;
    out.push_back({cls.substr(cls.find("::") + 2), r["body1ID"], r["body2ID"], r["vec2"]["x"].get<double>(),
                   r["vec2"]["y"].get<double>()});
  }
  return out;
}

class JointToolEndsE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(lab.start({}, &error)) << error;
    hand.frames(30);
    hand.pause();
    hand.tool("rect");
    hand.drag({{500, 500}, {600, 550}, {700, 600}});
    hand.drag({{1000, 500}, {1100, 550}, {1200, 600}});
    for (auto& b : labbench::e2e::bodiesOfClass(lab, kBox))
      (b["x"].get<double>() < 800 ? boxA : boxB) = b["id"].get<std::string>();
    ASSERT_FALSE(boxA.empty());
    ASSERT_FALSE(boxB.empty());
  }
  void TearDown() override { EXPECT_EQ(lab.stop(), 0); }

  LabbenchProcess lab;
  labbench::e2e::Hand hand{lab};
  std::string boxA, boxB;
};

}  // namespace

TEST_F(JointToolEndsE2eTest, ABearingOrAWeldOnASpringsEndHoldsTheBoxThereAndAFreeEndSaysWhyNot) {
  hand.tool("spring");
  hand.drag({{600, 550}, {800, 550}, {1100, 550}});
  hand.drag({{600, 520}, {800, 400}, {900, 300}});
  ASSERT_EQ(joints(lab).size(), 2u) << "two springs";

  // On the spring's end over box B the bearing pins box B to the world.
  hand.tool("bearing");
  hand.tap(1100, 550);
  auto made = joints(lab);
  ASSERT_EQ(made.size(), 3u) << "the bearing is made on the spring's end";
  EXPECT_EQ(made.back().cls, "BearingJointView");
  EXPECT_TRUE(made.back().body1.is_null());
  EXPECT_EQ(made.back().body2, boxB);
  EXPECT_NEAR(made.back().x, 1100, 1);

  // On the free end nothing lies under the handle: a prompt, no joint.
  hand.tap(900, 300);
  EXPECT_TRUE(labbench::e2e::shows(lab, kNothingUnder));
  EXPECT_EQ(joints(lab).size(), 3u);
  hand.frames(70);  // the prompt hides

  // On a spring's end on the floor, which cannot move: a prompt, no joint.
  hand.tool("spring");
  hand.drag({{520, 590}, {460, 1000}, {400, 1480}});
  ASSERT_EQ(joints(lab).size(), 4u) << "a spring to the floor";
  hand.tool("bearing");
  hand.tap(400, 1480);
  EXPECT_TRUE(labbench::e2e::shows(lab, kNotMovable));
  EXPECT_EQ(joints(lab).size(), 4u);
  hand.frames(70);

  // The fixed tool on the springs' shared start over box A welds box A.
  hand.tool("fixed");
  hand.tap(600, 550);
  made = joints(lab);
  ASSERT_EQ(made.size(), 5u) << "the weld is made on the springs' ends";
  EXPECT_EQ(made.back().cls, "WeldJointVIew");
  EXPECT_EQ(made.back().body2, boxA);
}

TEST_F(JointToolEndsE2eTest, ARopeLetGoOnABoxsEdgeIsTiedToItAndABearingOnItsPinHoldsWhatIsThere) {
  // From box A to 10 px inside box B's left edge, and to 4 px outside it (a
  // finger on its drawn edge): eight links each, the chain ends 20 and 6 px
  // short of the finger, outside box B.
  hand.tool("rope");
  for (const double y : {530.0, 570.0}) {
    const double finger = y < 550 ? 1010 : 996;
    SCOPED_TRACE(finger);
    Json points = Json::array();
    for (int i = 0; i <= 18; ++i) points.push_back({650 + (finger - 650) * i / 18, y});
    hand.drag(points);
    const auto made = joints(lab);
    ASSERT_EQ(made.size(), y < 550 ? 9u : 18u) << "eight links: the start pin, seven between, the end pin";
    EXPECT_EQ(made.back().body2, boxB) << "the rope's end is tied to box B";
    EXPECT_NEAR(made.back().x, 1000, 2) << "where its edge was met";
  }

  // A bearing on the pin holds what lies under the marker.
  std::set<std::string> links;
  for (auto& b : labbench::e2e::bodiesOfClass(lab, kLink)) links.insert(b["id"].get<std::string>());
  auto made = joints(lab);
  const Joint pin = made.back();
  hand.tool("bearing");
  hand.tap(pin.x, pin.y);
  made = joints(lab);
  ASSERT_EQ(made.size(), 19u) << "the bearing is made on the rope's pin";
  EXPECT_EQ(made.back().cls, "BearingJointView");
  const Json held = made.back().body2;
  EXPECT_TRUE(held == boxB || (held.is_string() && links.count(held.get<std::string>())))
      << "it holds the rope's last link or box B, not a marker: " << held;
}
