// Deferred disposal, the overlap test, the stage picture and the carousel drag.

#include <gtest/gtest.h>

#include <cstdlib>

#include "physics/data/AppStr.h"
#include "physics/utils/GpuDispose.h"
#include "physics/utils/GpuHitTestObject.h"
#include "physics/utils/LoopDrag.h"
#include "physics/utils/StageBitmapData.h"
#include "platform/core/Context.h"
#include "support/HeadlessApp.h"
#include "platform/display/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"

namespace {

using platform::display::Quad;
using platform::display::Sprite;

// Points at the running fixture's log from SetUp to TearDown and is null outside that span, so an
// object disposed late writes nothing.
std::vector<std::string>* gLog = nullptr;

// A container that writes its name into the log when disposed.
class Counted : public Sprite {
 public:
  static std::shared_ptr<Counted> named(std::string n) {
    auto c = std::shared_ptr<Counted>(new Counted());
    c->setName(std::move(n));
    return c;
  }
  // The name goes into the log before the base class runs, so a parent's entry would come before
  // that of anything its own disposal disposes in turn.
  void dispose() override {
    if (gLog) gLog->push_back(name());
    Sprite::dispose();
  }
};

class DisplayUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    stage = platform::display::Stage::create(2048, 1536);
    physics::AppStr::gpuStage() = stage.get();
    gLog = &log;
  }
  void TearDown() override {
    // Cleared before the context is reset and before the member log is destroyed. A Counted
    // disposed from here on finds null, not a pointer to a dead vector.
    gLog = nullptr;
    platform::core::Context::current().reset();
  }
  // One frame of a sixtieth of a second, given in milliseconds (about 16.67). The juggler further
  // down is advanced in seconds instead.
  void frame() { stage->advanceTime(1000.0 / 60); }
  std::shared_ptr<platform::display::Stage> stage;
  std::vector<std::string> log;
};

TEST_F(DisplayUtilsTest, GpuDisposeTakesOneObjectPerFrameInOrder) {
  for (const char* n : {"a", "b", "c"}) {
    auto holder = Sprite::create();
    holder->addChild(Counted::named(n));
    // The local holder goes at the end of each turn, so the queue has to keep the child alive
    // until its frame comes; the names expected below depend on it.
    physics::GpuDispose::disposeAll(holder);
  }
  EXPECT_TRUE(log.empty());  // nothing before the next frame
  EXPECT_TRUE(stage->hasEventListener("enterFrame"));
  frame();
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(physics::GpuDispose::pending(), 0u);
  frame();  // the listener goes on the frame after the last
  EXPECT_FALSE(stage->hasEventListener("enterFrame"));
}

TEST_F(DisplayUtilsTest, GpuDisposeOfAContainerDisposesItsDescendantsNotItself) {
  auto box = Counted::named("box");
  auto child = Counted::named("child");
  auto grandchild = Counted::named("grandchild");
  child->addChild(grandchild);
  box->addChild(child);
  box->addChild(Counted::named("second"));
  physics::GpuDispose::disposeAll(box);
  // One frame is enough for all three descendants. The "one object per frame" of the test above is
  // therefore the container handed to disposeAll, not each thing inside it.
  frame();
  // Depth first: child, then what child holds, then its sibling. "box" is absent because the
  // container itself is left undisposed.
  EXPECT_EQ(log, (std::vector<std::string>{"child", "grandchild", "second"}));
}

TEST_F(DisplayUtilsTest, HitTestNeedsAPositiveOverlap) {
  auto a = Quad::create(100, 100, 0xFF0000);
  auto b = Quad::create(100, 100, 0x00FF00);
  stage->addChild(a);
  stage->addChild(b);
  b->setX(100);  // shares an edge
  EXPECT_FALSE(physics::GpuHitTestObject::hitTestObject(*a, *b));
  // a covers x 0 to 100 and b now starts at 99, which leaves an overlap one unit wide; at 100 the
  // overlap had width 0.
  b->setX(99);
  EXPECT_TRUE(physics::GpuHitTestObject::hitTestObject(*a, *b));
}

// Three items of width 100 over a background of width 300 at x 0.
class LoopDragTest : public DisplayUtilsTest {
 protected:
  void SetUp() override {
    DisplayUtilsTest::SetUp();
    bg = Quad::create(300, 50, 0);
    for (int i = 0; i < 3; ++i) items.push_back(Quad::create(100, 50, 0));
    // Puts the item's centre at 150, the middle of the 300-wide background. The other two stay at
    // x 0 until a move places them beside it.
    items[0]->setX(100);
    drag = physics::LoopDrag::create(bg, items[0], items, 0, [this](const auto& c) { completed = c; });
  }
  std::shared_ptr<Quad> bg;
  std::vector<physics::LoopDrag::ItemPtr> items;
  std::shared_ptr<physics::LoopDrag> drag;
  physics::LoopDrag::ItemPtr completed;
};

TEST_F(LoopDragTest, ItemsFormARing) {
  EXPECT_EQ(drag->back(items[0]), items[2]);
  EXPECT_EQ(drag->front(items[2]), items[0]);
  EXPECT_FALSE(items[1]->name().empty());
}

TEST_F(LoopDragTest, SmallMovesWaitThenTheWholeDistanceCounts) {
  drag->began({150, 10});
  drag->moved({154, 10});
  EXPECT_EQ(items[0]->x(), 100);  // 4 units: nothing
  drag->moved({155, 10});
  EXPECT_EQ(items[0]->x(), 105);  // the whole 5 since the start
  EXPECT_EQ(items[2]->x(), 5);    // back neighbour placed on its left
  // The front neighbour starts where the current item ends: 105 plus its width of 100.
  EXPECT_EQ(items[1]->x(), 205);
  EXPECT_EQ(drag->direction(), "right");
}

TEST_F(LoopDragTest, PassingTheCentreHandsOverAndReleaseSnaps) {
  drag->began({150, 10});
  drag->moved({172, 10});  // item centre 172: at the centre plus 22 only after this move
  EXPECT_EQ(drag->current(), items[0]);
  // The handover judges the position the previous move left, a centre of 172, so it happens one
  // move late. items[2] takes over because it is the neighbour coming in from the left.
  drag->moved({180, 10});
  EXPECT_EQ(drag->current(), items[2]);
  drag->ended();
  ASSERT_TRUE(drag->snap());
  EXPECT_DOUBLE_EQ(drag->snap()->totalTime(), 0.3);
  // Just past the 0.3 second tween, so it finishes and its completion callback has filled
  // completed.
  platform::display::Juggler::instance().advanceTime(0.31);
  EXPECT_EQ(completed, items[2]);
  EXPECT_DOUBLE_EQ(items[2]->x(), 100);
}

TEST_F(LoopDragTest, ButtonsStepAround) {
  // "left" brings in the front neighbour and "right" the back one, so the pair returns to the
  // start; another word changes nothing.
  drag->buttonTriggered("left");
  EXPECT_EQ(drag->current(), items[1]);
  drag->buttonTriggered("right");
  EXPECT_EQ(drag->current(), items[0]);
  drag->buttonTriggered("up");
  EXPECT_EQ(drag->current(), items[0]);
}

TEST(StageBitmapDataTest, PictureOfTheStageAtAScale) {
  platform::core::Context::current().reset();
  test_support::HeadlessApp application;
  ASSERT_TRUE(application.open());
  physics::AppStr::H() = 1536;
  physics::AppStr::gpuStage() = &application.stage();
  auto pic = physics::StageBitmapData::getStageBitmapData(0.15);
  // 2048 × 0.15 is 307.2 and 1536 × 0.15 is 230.4; the fractions are dropped.
  EXPECT_EQ(pic.width, 307);
  EXPECT_EQ(pic.height, 230);
  EXPECT_EQ(pic.at(3, 3) >> 8, 0xFFFFFFu);  // white where nothing is drawn
  // The stage belongs to the application, so the global pointer is cleared before the application
  // closes.
  physics::AppStr::gpuStage() = nullptr;
  application.close();
  platform::core::Context::current().reset();
}

}  // namespace
