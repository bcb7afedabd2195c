// The bench: its layers, which shell a touch takes, bench drags and their
// bounds, the stacking tiers and the wire pass, attachment trees, the
// snapshot at every touch end and the hover cursor report.

#include <gtest/gtest.h>

#include <fstream>

#include "mech/base/PhysicsBase.h"
#include "physics/bench/BenchFixture.h"
#include "physics/data/VersionData.h"
#include "physics/events/TEvent.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/DynamicSprite.h"
#include "physics/view/equipment/StackTiers.h"
#include "platform/display/Juggler.h"
#include "platform/display/NativeStage.h"

namespace bench_test {
namespace {

using physics::AppStr;
using physics::StackTiers;

class BodyViewTest : public BenchFixture {};

TEST_F(BodyViewTest, TheBlackboardStandsBelowTheHeaderInTheCircuitCategories) {
  for (const char* category : {"1", "6"}) {
    SCOPED_TRACE(category);
    std::string path = ::testing::TempDir() + "/version" + category + ".xml";
    std::ofstream(path) << "<root><cateid>" << category << "</cateid></root>";
    physics::VersionData::getInstance().readFrom(path);
    auto circuitBench = physics::BodyView::create();
    EXPECT_EQ(circuitBench->circuitDiagramView->y(), AppStr::HEADER_VIEW_HEIGHT() + 30);
  }
}

TEST_F(BodyViewTest, SevenLayersInOrder) {
  ASSERT_EQ(bench->numChildren(), 7);
  EXPECT_EQ(bench->getChildAt(1), bench->hardwareContainer);
  EXPECT_EQ(bench->getChildAt(2), bench->equipmentContainer);
  EXPECT_EQ(bench->getChildAt(3), bench->otherContainer);
  EXPECT_EQ(bench->getChildAt(4), bench->circuitDiagramView);
  EXPECT_EQ(bench->getChildAt(5), bench->equipmentToolView);
  EXPECT_EQ(bench->getChildAt(6), bench->settingToolViewDisplay);
  // The mechanics bench starts clear: its board waits slid away above.
  EXPECT_EQ(bench->circuitDiagramView->y(), -bench->circuitDiagramView->height());
  EXPECT_EQ(bench->equipmentToolView->x(), 2048 - 474);
  EXPECT_EQ(bench->getBounds(bench.get()).width, 2048);

  // A toolbox handed over later takes the stand-in's place.
  auto toolbox = platform::display::Sprite::create();
  bench->setEquipmentToolView(toolbox);
  EXPECT_EQ(bench->getChildAt(5), toolbox);
  EXPECT_EQ(toolbox->y(), AppStr::HEADER_VIEW_HEIGHT());

  auto wrapped = platform::display::Sprite::create();
  bench->add_hardware(wrapped);
  ASSERT_EQ(bench->hardwareContainer->numChildren(), 1);
  auto holder = std::dynamic_pointer_cast<physics::DynamicSprite>(bench->hardwareContainer->getChildAt(0));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->component(), wrapped);
}

TEST_F(BodyViewTest, BlackboardSlidesOutOfSightAndBack) {
  auto& board = *bench->circuitDiagramView;
  board.addChild(platform::display::Quad::create(900, 300));
  auto& juggler = platform::display::Juggler::instance();
  const double home = AppStr::HEADER_VIEW_HEIGHT() + 30;
  bench->hideCircuitDiagramView(false);
  juggler.advanceTime(0.1);
  EXPECT_LT(board.y(), home);
  EXPECT_GT(board.y(), -300);
  juggler.advanceTime(0.1);
  EXPECT_DOUBLE_EQ(board.y(), -300);
  // A slide in replaces a running slide out.
  bench->hideCircuitDiagramView(false);
  bench->hideCircuitDiagramView(true);
  juggler.advanceTime(0.25);
  EXPECT_DOUBLE_EQ(board.y(), home);
}

TEST_F(BodyViewTest, EveryTouchEndRecordsOneSnapshot) {
  auto g = Gadget::make("A");
  place(g, 500, 500);
  tap(1500, 1200);  // empty bench: the touch surface
  ASSERT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 1u);
  EXPECT_EQ(recorder->types[0], AppStr::SAVE_RESTORE_UNDO);
  ASSERT_EQ(recorder->bodies[0].size(), 1u);
  EXPECT_EQ(recorder->bodies[0][0]["x"].toNumber(), 500);
  EXPECT_FALSE(bench->currentSelectEquipmentShell());

  // A mechanics apparatus (no bench drag, no raise) is neither moved nor raised.
  auto mech = Gadget::make("Mech");
  mech->setCannotSystemDrag(true);
  mech->setCantToTop(true);
  auto mechShell = place(mech, 100, 100);
  place(Gadget::make("Above"), 1000, 1000);
  drag({{150, 150}, {250, 250}, {350, 350}});
  EXPECT_EQ(mechShell->x(), 100);
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "Mech", "Above"}));
  EXPECT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 2u);

  // The snapshot of a touch end is taken after the bench's own drag step.
  drag({{550, 550}, {650, 560}});
  ASSERT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 3u);
  EXPECT_EQ(recorder->bodies.back()[2]["x"].toNumber(), 600);
}

TEST_F(BodyViewTest, BenchDragMovesByTheFingerAndTellsTheApparatus) {
  auto g = Gadget::make();
  auto shell = place(g, 500, 500);
  drag({{550, 550}, {560, 570}, {600, 600}});
  EXPECT_EQ(shell->x(), 550);
  EXPECT_EQ(shell->y(), 550);
  ASSERT_EQ(g->offsets.size(), 2u);
  EXPECT_EQ(g->offsets[0], std::make_pair(10.0, 20.0));
  EXPECT_EQ(g->offsets[1], std::make_pair(40.0, 30.0));
}

// A drag that leaves an item (without a drag rectangle or bounds of its
// own) under the header ends with all of it in reach, a margin inside;
// the drag's own bounds keep it on the stage.
TEST_F(BodyViewTest, ADragEndsWithAllOfTheItemInReach) {
  const double top = AppStr::HEADER_VIEW_HEIGHT(), margin = physics::BenchScene::kReachMargin;
  // Where the finger takes the shell's corner, and where the shell ends.
  const std::tuple<double, double, double, double> cases[] = {
      {300, 20, 300, top + margin}, {-300, 400, 0, 400}, {600, 500, 600, 500}};
  for (const auto& [toX, toY, x, y] : cases) {
    SetUp();
    auto shell = place(Gadget::make("G", 200, 100), 400, 400);
    drag({{410, 410}, {toX + 10, toY + 10}});
    EXPECT_EQ(shell->x(), x) << toX << ", " << toY;
    EXPECT_EQ(shell->y(), y) << toX << ", " << toY;
    TearDown();
  }
}

TEST_F(BodyViewTest, DragBounds) {
  struct Case {
    const char* what;
    std::optional<Rectangle> rect, bound;
    double toX, toY;  // where the finger takes the shell's corner
    double x, y;      // where the shell ends
  };
  const double H = AppStr::H();
  const Case cases[] = {
      {"past the left edge stops at 0", {}, {}, -300, 400, 0, 400},
      {"past the right and bottom edges stops a width inside", {}, {}, 2500, H + 50, 2048 - 200, H - 100},
      {"a 50 × 50 part kept on screen: the rest may leave on the right", Rectangle{0, 0, 50, 50},
       Rectangle{0, 0, 2048, H}, 2030, 400, 1998, 400},
      {"the same part at the left edge", Rectangle{0, 0, 50, 50}, Rectangle{0, 0, 2048, H}, -300, 400, 0,
       400},
      {"a part inside the apparatus may take the rest off the left", Rectangle{150, 0, 50, 50},
       Rectangle{0, 0, 2048, H}, -300, -50, -150, 0},
      {"own bounds", {}, Rectangle{100, 100, 800, 600}, 2000, 50, 700, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    auto g = Gadget::make("G", 200, 100);
    g->rect = c.rect;
    g->bound = c.bound;
    auto shell = place(g, 400, 400);
    drag({{410, 410}, {c.toX + 10, c.toY + 10}});
    EXPECT_EQ(shell->x(), c.x);
    EXPECT_EQ(shell->y(), c.y);
    TearDown();
  }
}

TEST_F(BodyViewTest, AnApparatusThatTakesOverMidDragIsLetGo) {
  auto g = Gadget::make();
  auto shell = place(g, 500, 500);
  touch(TouchPhase::Began, 550, 550);
  touch(TouchPhase::Moved, 560, 550);
  EXPECT_EQ(shell->x(), 510);
  g->setCannotSystemDrag(true);
  touch(TouchPhase::Moved, 600, 550);
  g->setCannotSystemDrag(false);
  touch(TouchPhase::Moved, 700, 550);
  EXPECT_EQ(shell->x(), 510) << "let go for the rest of the touch";
  touch(TouchPhase::Ended, 700, 550);
  drag({{560, 550}, {580, 550}});
  EXPECT_EQ(shell->x(), 530) << "the next touch takes it again";
}

TEST_F(BodyViewTest, PickingRules) {
  // An untouchable apparatus is passed over for the one below it.
  auto low = Gadget::make("Low");
  auto lowShell = place(low, 100, 100);
  auto ghost = Gadget::make("Ghost");
  ghost->setTouchable(false);
  auto ghostShell = place(ghost, 100, 100);
  ghostShell->setTouchable(true);
  // Visibility and touchability do not hide a shell's content from the geometric test,
  // but the touch itself must hit something in the equipment container.
  touch(TouchPhase::Began, 150, 150);
  EXPECT_EQ(bench->currentSelectEquipmentShell(), lowShell);
  EXPECT_EQ(stack(), (std::vector<std::string>{"Ghost", "Low"}));
  touch(TouchPhase::Ended, 150, 150);

  // checkCannotDragFun: nothing taken, nothing raised, and the walk ends there.
  auto stop = Gadget::make("Stop");
  stop->cannotDragFun = true;
  place(stop, 400, 400);
  auto under = place(Gadget::make("Under"), 400, 400);
  bench->equipmentContainer->setChildIndex(under.get(), 1);
  touch(TouchPhase::Began, 450, 450);
  EXPECT_FALSE(bench->currentSelectEquipmentShell());
  EXPECT_EQ(stack(), (std::vector<std::string>{"Under", "Ghost", "Low", "Stop"}));
  touch(TouchPhase::Ended, 450, 450);

  // cannotSystemDrag without cantToTop: raised, not taken.
  auto sys = Gadget::make("Sys");
  sys->setCannotSystemDrag(true);
  auto sysShell = place(sys, 800, 800);
  place(Gadget::make("Top"), 1500, 100);
  drag({{850, 850}, {900, 900}});
  EXPECT_EQ(stack().back(), "Sys");
  EXPECT_EQ(sysShell->x(), 800);
}

TEST_F(BodyViewTest, WiresAreTakenByTheirEndsAndStayOnTop) {
  auto wire = Gadget::make("ElecWire", 300, 40);
  wire->typeId = "ELEC_WIRE";
  wire->wire = true;
  auto handle = platform::display::Quad::create(20, 20);
  handle->setName("h1_mc");
  wire->addChild(handle);
  auto wireShell = place(wire, 100, 100);
  place(Gadget::make("U1"), 100, 300);
  place(Gadget::make("U2"), 600, 300);

  // On an end handle: taken for nothing, neither dragged nor raised.
  drag({{105, 105}, {205, 205}});
  EXPECT_EQ(wireShell->x(), 100);
  EXPECT_EQ(stack(), (std::vector<std::string>{"ElecWire", "U1", "U2"}));

  // Raising any apparatus puts every wire back on top.
  tap(150, 350);
  EXPECT_EQ(stack(), (std::vector<std::string>{"U2", "U1", "ElecWire"}));
  // On its body a wire is raised like any apparatus, but never dragged.
  drag({{300, 120}, {400, 220}});
  EXPECT_EQ(wireShell->x(), 100);
}

TEST_F(BodyViewTest, TierPassOfTheTable) {
  struct Case {
    const char* what;
    std::vector<std::string> stack;  // bottom first
    std::string touched;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"a base sinks below the tier-2 shells in row order, the untiered above",
       {"Plate", "U", "ZDTable", "ZPaoMo"},
       "ZPaoMo",
       {"ZPaoMo", "ZDTable", "Plate", "U"}},
      {"tier mates gather beneath by row",
       {"ZPaoMo", "Plate", "LXZhiJia", "U", "SandRectPlane"},
       "SandRectPlane",
       {"ZPaoMo", "LXZhiJia", "SandRectPlane", "Plate", "U"}},
      {"lower tiers keep their places; shells above stay",
       {"ZPaoMo", "U", "Plate", "V"},
       "Plate",
       {"ZPaoMo", "Plate", "U", "V"}},
      {"higher tiers by row, then stacking order",
       {"Com_Lboard", "ZDTable", "KulunBalance", "U", "SalverPlane", "Com_Lboard", "Plate"},
       "Plate",
       {"KulunBalance", "ZDTable", "Plate", "Com_Lboard", "Com_Lboard", "SalverPlane", "U"}},
      {"a tiered shell at the bottom stays", {"SpacedCoil", "U"}, "SpacedCoil", {"SpacedCoil", "U"}},
      {"an untiered shell goes to the top", {"U", "Plate", "V"}, "U", {"Plate", "V", "U"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::shared_ptr<physics::EquipmentShell> target;
    double x = 10;
    for (const auto& name : c.stack) {
      auto shell = place(Gadget::make(name, 50, 50), x, 10);
      if (name == c.touched && !target) target = shell;
      x += 60;
    }
    tap(target->x() + 25, 35);
    EXPECT_EQ(stack(), c.after);
    // The touch surface keeps its slot below the shells.
    EXPECT_EQ(bench->equipmentContainer->getChildAt(0), surface);
    TearDown();
  }
}

TEST_F(BodyViewTest, TierTable) {
  ASSERT_EQ(StackTiers::TS_arr().size(), 38u);
  EXPECT_EQ(StackTiers::find("WoodSlopesPlane")->tier, 1);
  EXPECT_EQ(StackTiers::find("SpacedCoil")->row, 21u);
  EXPECT_EQ(StackTiers::find("SpacedCoil")->tier, 2);
  EXPECT_EQ(StackTiers::find("SupportHaveMagnets")->row, 37u);
  EXPECT_FALSE(StackTiers::find("Box"));
  EXPECT_FALSE(StackTiers::find("plate")) << "names match exactly";
}

TEST_F(BodyViewTest, AttachmentTreesMoveFreelyAndRestackTogether) {
  auto root = mech::PhysicsBase::create();
  auto part = mech::PhysicsBase::create();
  root->addChild(platform::display::Quad::create(100, 100));
  part->addChild(platform::display::Quad::create(50, 50));
  auto wrap = [&](const std::shared_ptr<mech::PhysicsBase>& item, double x, double y) {
    auto shell = physics::EquipmentShell::create();
    item->container = bench->equipmentContainer;
    shell->setComponent(item);
    item->realer = shell;
    shell->addChild(item);
    shell->setX(x);
    shell->setY(y);
    bench->equipmentContainer->addChild(shell);
    return shell;
  };
  auto rootShell = wrap(root, 100, 100);
  auto partShell = wrap(part, 1000, 100);
  auto other = place(Gadget::make("Other"), 600, 600);
  root->addElement(part);
  part->setFreezz(true);  // stays attached when touched

  // No bounds for a tree; its parts follow by the same offsets.
  drag({{150, 150}, {-250, 150}});
  EXPECT_EQ(rootShell->x(), -300);
  EXPECT_EQ(partShell->x(), 600);

  // Touching an element re-stacks the whole tree on top: the root, then its elements.
  bench->equipmentContainer->setChildIndex(other.get(), bench->equipmentContainer->numChildren() - 1);
  bench->sortDepth(part);
  auto shells = bench->getEquipmentShellArray();
  ASSERT_EQ(shells.size(), 3u);
  EXPECT_EQ(shells[0], other);
  EXPECT_EQ(shells[1], rootShell);
  EXPECT_EQ(shells[2], partShell);
}

TEST_F(BodyViewTest, BindingAfterADragDisposesTheShell) {
  auto g = Gadget::make();
  g->binds = true;
  auto shell = place(g, 500, 500);
  tap(550, 550);  // no drag: no binding
  EXPECT_EQ(bench->getEquipmentShellArray().size(), 1u);
  drag({{550, 550}, {600, 600}});
  EXPECT_TRUE(bench->getEquipmentShellArray().empty());
  ASSERT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 2u);
  EXPECT_EQ(recorder->bodies.back().size(), 0u);
}

TEST_F(BodyViewTest, HoverReportsCursorKindChanges) {
  platform::display::NativeStage native;
  AppStr::nativeStage() = &native;
  std::vector<int> kinds;
  native.addEventListener(physics::TEvent::NATIVE_WINDOW_SHOW_HAND2, [&](platform::display::Event& e) {
    auto* t = dynamic_cast<physics::TEvent*>(&e);
    ASSERT_TRUE(t);
    kinds.push_back(t->data["handType"].toInt());
  });
  bench->setEquipmentToolView(
      platform::display::Quad::create(474, AppStr::H() - AppStr::HEADER_VIEW_HEIGHT()));
  place(Gadget::make("A"), 100, 100);
  place(Gadget::make("B"), 300, 100);
  auto hand = Gadget::make("Hand");
  hand->hand = 2;
  place(hand, 500, 100);
  auto hover = [&](double x, double y) {
    touch(TouchPhase::Hover, x, y, platform::display::TouchProcessor::kMouseId);
  };

  hover(150, 150);    // onto an apparatus
  hover(350, 150);    // another of the same kind: nothing
  hover(550, 150);    // the second kind
  hover(1000, 1000);  // empty bench
  hover(2000, 500);   // onto the toolbox (outside the equipment): nothing
  hover(150, 150);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(bench->handType(), 1);
  EXPECT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 0u);
  AppStr::nativeStage() = nullptr;
}

}  // namespace
}  // namespace bench_test
