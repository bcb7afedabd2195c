// A drawn box's popup as a user works it: Delete takes the box off the bench
// and closes the popup, and one undo brings the box back as it was; the
// popup also goes when its box leaves the bench by an undo, a new
// experiment or an opened one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBox = "cn.com.mirelo.mech.view::Box";

// Every helper goes through the one lab process, and the queries ask it afresh on each call, so a
// result kept from before a step still describes the bench before that step.
struct Lab {
  LabbenchProcess lab;
  void frames(int n) { lab.command({{"cmd", "frames"}, {"n", n}}); }
  // A null body and an empty type are left out of the request. False and an empty array are not
  // null, so both are sent. Five frames run before returning, so the caller can query the outcome
  // straight away.
  void notify(const std::string& name, const Json& body = Json(), const std::string& type = "") {
    Json r = {{"cmd", "notify"}, {"name", name}};
    if (!body.is_null()) r["body"] = body;
    if (!type.empty()) r["type"] = type;
    lab.command(r);
    frames(5);
  }
  void doubleTap(double x, double y) {
    for (int i = 0; i < 2; ++i) {
      lab.command({{"cmd", "tap"}, {"x", x}, {"y", y}});
      frames(1);
    }
    frames(5);
  }
  // A node without the key reads as an empty string, so it cannot match a non-empty value.
  std::vector<Json> nodes(const std::string& key, const std::string& value) {
    return labbench::e2e::nodesWhere(lab, [&](const Json& n) { return n.value(key, "") == value; });
  }
  bool popupOpen() { return !nodes("class", "Callout").empty(); }
  std::vector<Json> boxes() { return labbench::e2e::bodiesOfClass(lab, kBox); }
};

}  // namespace

TEST(PopupDeleteAndCloseE2eTest, DeleteIsOneUndoStepAndThePopupGoesWithItsApparatus) {
  Lab t;
  std::string error;
  ASSERT_TRUE(t.lab.start({}, &error)) << error;
  t.frames(30);
  t.notify("playOrPause", false);
  t.notify("changeToolStatus", "rect");
  // The drag's middle point, (1300, 660), is where the double taps below land. Each inner pair
  // starts with a number, so the JSON library builds an array of points, not an object.
  t.lab.command({{"cmd", "drag"}, {"points", {{1200, 600}, {1300, 660}, {1400, 720}}}});
  t.frames(5);
  t.notify("changeToolStatus", "drag");
  ASSERT_EQ(t.boxes().size(), 1u);
  // Copied before the delete, to compare with the box that the undo restores.
  const Json drawn = t.boxes()[0];

  t.doubleTap(1300, 660);
  ASSERT_TRUE(t.popupOpen());
  auto del = t.nodes("name", "delBtn");
  ASSERT_FALSE(del.empty());
  const auto& b = del[0]["bounds"];
  // Bounds hold left, top, width and height, so left plus half the width and top plus half the
  // height hit the button's middle.
  t.lab.command({{"cmd", "tap"}, {"x", b[0].get<double>() + b[2].get<double>() / 2},
                 {"y", b[1].get<double>() + b[3].get<double>() / 2}});
  t.frames(5);
  EXPECT_TRUE(t.boxes().empty()) << "Delete takes the box off";
  EXPECT_FALSE(t.popupOpen()) << "and its popup with it";

  t.notify("UNDO_RESTORE_COMMAND", Json(), "UNDO");
  auto back = t.boxes();
  ASSERT_EQ(back.size(), 1u) << "one undo brings the box back";
  for (const char* key : {"x", "y"}) EXPECT_NEAR(back[0][key].get<double>(), drawn[key].get<double>(), 1e-6) << key;

  struct Leaving {
    const char* how;
    const char* name;
    Json body;
    const char* type;
  };
  const Leaving ways[] = {
      {"an undo", "UNDO_RESTORE_COMMAND", Json(), "UNDO"},
      {"a new experiment", "NEW_PROJECT_NOTIFICATION", Json(), ""},
      {"an opened experiment", "UPDATE_EQUIPMENT_CONTAINER_NOTIFICATION", Json::array(), ""},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // The first pass uses the box the undo above restored, so its own undo takes back the drawing.
    // Each pass must leave the bench empty, so the later ones draw a new box.
    if (t.boxes().empty()) {
      t.notify("changeToolStatus", "rect");
      t.lab.command({{"cmd", "drag"}, {"points", {{1200, 600}, {1300, 660}, {1400, 720}}}});
      t.frames(5);
      t.notify("changeToolStatus", "drag");
    }
    ASSERT_EQ(t.boxes().size(), 1u);
    t.doubleTap(1300, 660);
    ASSERT_TRUE(t.popupOpen());
    t.notify(way.name, way.body, way.type);
    EXPECT_TRUE(t.boxes().empty());
    EXPECT_FALSE(t.popupOpen());
  }
  EXPECT_EQ(t.lab.stop(), 0);
}
