/*
 * Drives the touch manager with simulated fingers and tool switches, then checks which tool is
 * current, which body is selected and what is left of an unfinished drawing. The tools are looked
 * up in the manager by name and cast to their own types to read their records. The selection and
 * the latest touch are state shared by the tools, so the order of switching, pressing and lifting
 * decides each result.
 */
#include <gtest/gtest.h>

#include "mech/manager/tool/BaseToolManager.h"
#include "mech/manager/tool/BaseToolVO.h"
#include "mech/manager/tool/CircleToolManager.h"
#include "mech/manager/tool/DragToolManager.h"
#include "mech/tools/ToolFixture.h"

using namespace mechtest;
using platform::display::TouchPhase;

namespace {
class TouchManagerTest : public ToolFixture {};
}  // namespace

TEST_F(TouchManagerTest, SwitchingTable) {
  EXPECT_EQ(tm().getCurrentToolStatus(), "drag");
  auto box = benchBox(600, 600);
  tool("circle");
  tap(600, 600);
  ASSERT_EQ(tm().selectBM.lock(), box);

  struct Case {
    const char* state;
    const char* type;
    const char* toolAfter;
    bool selectionKept;
    bool error;
  } cases[] = {
      {"circle", "", "circle", true, false},  // the current tool: nothing
      {"circle", "no", "circle", true, false},
      {"circle", "no2", "circle", true, false},  // only the drag tool lets go on "no2"
      {"nope", "", "circle", true, true},
      {"rect", "noclear", "rect", true, false},
      {"drag", "", "drag", false, false},  // a full switch drops the selection
  };
  // The rows share one manager, so each starts with the tool and selection the row before it left.
  // The last row must stay last: it drops the selection that the earlier rows expect to be kept.
  for (const auto& c : cases) {
    auto error = tm().changeTouchState(c.state, c.type);
    EXPECT_EQ(tm().getCurrentToolStatus(), c.toolAfter) << c.state << "/" << c.type;
    EXPECT_EQ(tm().selectBM.lock() == box, c.selectionKept) << c.state << "/" << c.type;
    EXPECT_EQ(error.has_value(), c.error) << c.state;
    if (c.error) {
      EXPECT_EQ(*error, std::string("没有") + c.state + "状态");
    }
  }
  // Exactly one tool listens to the bench.
  int running = 0;
  // Adding up the running flags catches both a tool left listening after a switch and a switch
  // that started none.
  for (const char* name : {"drag", "circle", "rect"})
    running += std::dynamic_pointer_cast<mech::BaseToolManager>(tm().retrieveManager(name))->running();
  EXPECT_EQ(running, 1);
  // A name already taken is refused, so the first "drag" manager stays registered.
  EXPECT_FALSE(tm().registerManager("drag", mech::CircleToolManager::create()));
  EXPECT_FALSE(tm().retrieveManager("nope"));
}

TEST_F(TouchManagerTest, AFingerHeldThroughASwitchIsIgnoredToItsEnd) {
  tool("circle");
  touch(1, TouchPhase::Began, 500, 500);
  // 100 units from the press is well past the 30 of a tap, so the tool has a shape to preview.
  touch(1, TouchPhase::Moved, 600, 500);
  auto circleTool = std::dynamic_pointer_cast<mech::CircleToolManager>(tm().retrieveManager("circle"));
  ASSERT_EQ(circleTool->records().size(), 1u);
  // Keeps the shape alive after the switch empties the records, so that its parent can still be
  // checked.
  auto preview = circleTool->records().begin()->second->shape;
  EXPECT_TRUE(preview->parent());
  tool("rect");
  EXPECT_FALSE(preview->parent()) << "the preview disappears at once";
  EXPECT_TRUE(circleTool->records().empty());
  // The finger never lifted, so its remaining phases arrive while "rect" is current. They must not
  // start a rectangle there.
  touch(1, TouchPhase::Moved, 700, 600);
  touch(1, TouchPhase::Ended, 700, 600);
  EXPECT_TRUE(BenchDouble::added.empty());
}

TEST_F(TouchManagerTest, SelectionOnRelease) {
  auto selectable = benchBox(400, 400);
  auto plain = benchBox(900, 400, 100, 100, false);
  auto other = benchBox(400, 900);
  struct Case {
    const char* tool;
    double x0, y0, x1, y1;
    std::shared_ptr<mech::MechanicsBase> before, after;
  } cases[] = {
      {"drag", 400, 400, 400, 400, nullptr, selectable},      // a tap selects (outline only)
      {"circle", 400, 400, 410, 410, nullptr, selectable},    // within 30 units is a tap
      {"circle", 1500, 300, 1500, 300, selectable, nullptr},  // empty space deselects
      {"rect", 900, 400, 900, 400, selectable, nullptr},      // an unselectable body deselects
      {"rect", 400, 400, 460, 400, nullptr, nullptr},         // a drag is no tap
      {"drag", 1500, 300, 1500, 300, selectable, nullptr},
      {"rect", 400, 900, 460, 900, selectable, selectable},   // nor is a drag from another body
      {"circle", 1500, 300, 1560, 300, selectable, nullptr},  // empty space, even when dragged
  };
  for (const auto& c : cases) {
    tool(c.tool);
    // Set after the tool is chosen, because a full switch can drop the selection and spoil the
    // row's starting state.
    tm().selectBM = c.before;
    drag({{c.x0, c.y0}, {c.x1, c.y1}});
    EXPECT_EQ(tm().selectBM.lock(), c.after) << c.tool << " " << c.x0 << "," << c.y0 << " → " << c.x1;
  }
  // A press under a drawing tool on the selected body (without a move tool)
  // draws nothing and keeps the selection.
  tool("circle");
  tm().selectBM = selectable;
  drag({{400, 400}, {400, 400}});
  EXPECT_EQ(tm().selectBM.lock(), selectable);
  (void)plain;
  (void)other;
}

TEST_F(TouchManagerTest, TheLatestTouchAndItsPressPointAreShared) {
  touch(1, TouchPhase::Began, 300, 300);
  touch(2, TouchPhase::Began, 800, 350);
  // The second press replaces the first one's point, although finger 1 is still down.
  EXPECT_EQ(tm().selectObj.downP, (platform::phys::Vec2{800, 350}));
  auto latest = tm().toolVO.lock();
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->v2, (platform::phys::Vec2{800, 350}));
  touch(1, TouchPhase::Ended, 300, 300);
  touch(2, TouchPhase::Ended, 800, 350);
  // Once both fingers are up, no record of either may remain.
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::BaseToolManager>(tm().currentTool())->records().empty());
}
