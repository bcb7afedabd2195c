// Event delivery: bubbling order, stopping, listeners added and removed
// while an event is delivered, payloads, stage events and enter-frame order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {

// Follows events through a small tree and records who heard them, in order, in a log of strings.
// Most of the tests use the chain built here, stage, outer, inner, leaf, so a bubbling event from
// the leaf passes through each level. The tests then stop events, change listeners or the tree
// during delivery, throw from a listener, and move branches on and off the stage. Clearing the log
// between dispatches keeps each expectation to one event.
struct Tree {
  std::shared_ptr<Stage> stage = Stage::create();
  std::shared_ptr<Sprite> outer = Sprite::create();
  std::shared_ptr<Sprite> inner = Sprite::create();
  std::shared_ptr<Quad> leaf = Quad::create(10, 10);
  Tree() {
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
  }
};

TEST(EventTest, BubblesFromTheTargetUpAndStopsWhereAsked) {
  Tree t;
  std::vector<std::string> log;
  // Makes a listener that logs its name, with a star where the current target is also the original
  // target. The name is captured by value because the parameter is gone once the listener is
  // returned.
  auto note = [&](const char* who) {
    return [&log, who](Event& e) {
      log.push_back(std::string(who) + (e.currentTarget() == e.target() ? "*" : ""));
    };
  };
  t.stage->addEventListener("poke", note("stage"));
  t.outer->addEventListener("poke", note("outer"));
  t.inner->addEventListener("poke", note("inner1"));
  t.inner->addEventListener("poke", note("inner2"));
  t.leaf->addEventListener("poke", note("leaf"));

  t.leaf->dispatchEventWith("poke", true);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf*", "inner1", "inner2", "outer", "stage"}));

  log.clear();
  t.leaf->dispatchEventWith("poke", false);  // not bubbling: the target only
  EXPECT_EQ(log, (std::vector<std::string>{"leaf*"}));

  log.clear();
  auto stop = t.inner->addEventListener("poke", [](Event& e) { e.stopPropagation(); });
  t.leaf->dispatchEventWith("poke", true);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf*", "inner1", "inner2"}));  // inner's listeners all run
  // The id returned on adding takes off this one listener and leaves inner's other two.
  t.inner->removeEventListener("poke", stop);

  log.clear();
  // With the old listeners gone, the immediate stop is inner's first, so both the later listener
  // on inner and the ancestors stay silent.
  t.inner->removeEventListeners("poke");
  t.inner->addEventListener("poke", [](Event& e) { e.stopImmediatePropagation(); });
  t.inner->addEventListener("poke", note("inner-late"));
  t.leaf->dispatchEventWith("poke", true);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf*"}));
}

TEST(EventTest, ListenersChangedDuringDeliveryAndTheChainIsFixedAtTheStart) {
  Tree t;
  std::vector<std::string> log;
  // Filled in only after the first listener is added. That listener holds it by reference, so it
  // reads the real id when the event is delivered.
  EventDispatcher::ListenerId second = 0;
  t.leaf->addEventListener("poke", [&](Event&) {
    log.push_back("first");
    t.leaf->removeEventListener("poke", second);  // not called any more, even now
    t.leaf->addEventListener("poke", [&](Event&) { log.push_back("added"); });  // from the next event on
    t.inner->removeFromParent();                                                // the chain stays
  });
  second = t.leaf->addEventListener("poke", [&](Event&) { log.push_back("second"); });
  t.outer->addEventListener("poke", [&](Event&) { log.push_back("outer"); });
  t.leaf->dispatchEventWith("poke", true);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "outer"}));
  log.clear();
  // The first listener runs again and adds another "added" listener, which again waits for the
  // next event; that is why only one "added" is logged.
  t.leaf->dispatchEventWith("poke", true);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));  // inner left outer: no "outer"
  EXPECT_TRUE(t.leaf->hasEventListener("poke"));
  EXPECT_FALSE(t.leaf->hasEventListener("other"));
}

TEST(EventTest, CustomEventsCarryTheirDataAndAThrowingListenerDoesNotStopOthers) {
  auto q = Quad::create(1, 1);
  std::string got;
  // Added first, so it throws before the next listener runs. The exception must not leave the
  // dispatch, or the text below would stay empty.
  q->addEventListener("title", [](Event&) { throw std::runtime_error("broken listener"); });
  q->addEventListener("title", [&](Event& e) { got = e.data().value().toString(); });
  q->dispatchEventWith("title", false, core::Body("摆长 50 cm"));
  EXPECT_EQ(got, "摆长 50 cm");
}

TEST(EventTest, StageEventsReachEveryDescendantOnceAndOnlyOnTheStage) {
  auto stage = Stage::create();
  auto box = Sprite::create();
  auto part = Quad::create(1, 1);
  box->addChild(part);
  std::vector<std::string> log;
  for (auto [obj, name] : {std::pair<DisplayObject*, std::string>{box.get(), "box"}, {part.get(), "part"}}) {
    // The name is copied into the listener, since the loop's own variable is gone by the time the
    // event comes.
    obj->addEventListener(Event::ADDED_TO_STAGE,
                          [&log, name = name](Event&) { log.push_back(name + "+stage"); });
    obj->addEventListener(Event::REMOVED_FROM_STAGE,
                          [&log, name = name](Event&) { log.push_back(name + "-stage"); });
  }
  box->addEventListener(Event::ADDED, [&](Event& e) {
    // The target check lets only the box's own addition into the log, not that of a descendant
    // whose event passes through.
    if (e.target() == box.get()) log.push_back("box added");
  });
  auto loose = Sprite::create();
  loose->addChild(box);  // not on the stage: only "added"
  EXPECT_EQ(log, (std::vector<std::string>{"box added"}));
  log.clear();
  stage->addChild(loose);
  // Only the parent was attached, yet both descendants hear of it, the container before its child.
  EXPECT_EQ(log, (std::vector<std::string>{"box+stage", "part+stage"}));
  log.clear();
  loose->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"box-stage", "part-stage"}));
}

TEST(EventTest, EnterFrameGoesToTheStageFirstThenTheTreeInOrder) {
  Tree t;
  std::vector<std::string> log;
  double passed = 0;
  t.leaf->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
    log.push_back("leaf");
    // The cast is unchecked; it relies on enter-frame events being sent as EnterFrameEvent.
    passed = static_cast<EnterFrameEvent&>(e).passedMs();
  });
  t.outer->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    log.push_back("outer");
    // A child added now waits for the next frame.
    auto late = Quad::create(1, 1);
    late->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("late"); });
    t.outer->addChild(late);
  });
  t.stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("stage1"); });
  t.stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("stage2"); });
  t.stage->advanceTime(16.667);
  // The leaf registered first and the stage last, so the order comes from the tree and not from
  // when listeners were added.
  EXPECT_EQ(log, (std::vector<std::string>{"stage1", "stage2", "outer", "leaf"}));
  EXPECT_DOUBLE_EQ(passed, 16.667);
  log.clear();
  // Without this, outer would add one more late child each frame. The one already added now runs
  // after the leaf, because it comes after inner in outer's child list.
  t.outer->removeEventListeners(Event::ENTER_FRAME);
  t.stage->advanceTime(16.667);
  EXPECT_EQ(log, (std::vector<std::string>{"stage1", "stage2", "leaf", "late"}));
}

}  // namespace
}  // namespace platform::display
