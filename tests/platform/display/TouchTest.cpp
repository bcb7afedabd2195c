// Touch phases, targets, hover and taps from scripted input, through the
// same processor the mouse and fingers use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchProcessor.h"

namespace platform::display {
namespace {

// A stage with two squares in a container shifted by 100. In stage units left covers x 100 to 600
// and right 1100 to 1600, both y 0 to 500, and the tests pick their touch points from these
// ranges. The stage must stay declared before the processor, which is built from it.
struct Bench {
  std::shared_ptr<Stage> stage = Stage::create(2048, 1536);
  std::shared_ptr<Sprite> container = Sprite::create();
  std::shared_ptr<Quad> left = Quad::create(500, 500), right = Quad::create(500, 500);
  TouchProcessor touches{*stage};
  Bench() {
    right->setX(1000);
    container->addChild(left);
    container->addChild(right);
    container->setX(100);
    stage->addChild(container);
  }
};

// Writes the touches on one object as "id:phase", each followed by a space, which the expected
// strings therefore carry at their end as well.
std::string describe(const TouchEvent& e, const DisplayObject& on) {
  std::string s;
  for (auto& t : e.getTouches(on)) s += std::to_string(t->id()) + ":" + toString(t->phase()) + " ";
  return s;
}

TEST(TouchTest, TwoFingersKeepTheirTargetsAndReportEachOthersPhases) {
  Bench b;
  std::vector<std::string> atContainer, atLeft;
  b.container->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
    atContainer.push_back(describe(static_cast<TouchEvent&>(e), *b.container));
  });
  b.left->addEventListener(
      TouchEvent::TOUCH, [&](Event& e) { atLeft.push_back(describe(static_cast<TouchEvent&>(e), *b.left)); });

  b.touches.enqueue(1, TouchPhase::Began, 200, 200);   // on left
  b.touches.enqueue(2, TouchPhase::Began, 1200, 200);  // on right, same moment
  // enqueue() only stores input and process() delivers it at the given time. Both presses go
  // through one call, so the container gets them in a single event.
  b.touches.process(0);
  b.touches.enqueue(1, TouchPhase::Moved, 1300, 300);  // dragged over right: still left's
  // Finger 2 has no input in this round, yet the container's event still lists it, as stationary.
  b.touches.process(16);
  b.touches.enqueue(2, TouchPhase::Ended, 1200, 200);
  b.touches.enqueue(1, TouchPhase::Ended, 1300, 300);
  b.touches.process(32);

  // The container hears each moment once, though both children were touched.
  EXPECT_EQ(atContainer,
            (std::vector<std::string>{"1:began 2:began ", "1:moved 2:stationary ", "2:ended 1:ended "}));
  EXPECT_EQ(atLeft, (std::vector<std::string>{"1:began ", "1:moved ", "1:ended "}));
  // Ended touches are dropped once their round has been processed.
  EXPECT_TRUE(b.touches.touches().empty());
}

TEST(TouchTest, LocationsPreviousPositionsAndTaps) {
  Bench b;
  std::shared_ptr<Touch> last;
  b.left->addEventListener(TouchEvent::TOUCH,
                           [&](Event& e) { last = static_cast<TouchEvent&>(e).getTouch(*b.left); });
  b.touches.enqueue(7, TouchPhase::Began, 150, 40);
  b.touches.process(1000);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->target(), b.left);
  // Stage x 150 less the container's 100 gives 50 in the square's own coordinates.
  EXPECT_EQ(last->getLocation(*b.left), (Point{50, 40}));
  EXPECT_EQ(last->tapCount(), 1);
  b.touches.enqueue(7, TouchPhase::Moved, 170, 50);
  b.touches.process(1010);
  EXPECT_EQ(last->getPreviousLocation(*b.stage), (Point{150, 40}));
  // From (150, 40) to (170, 50) is a movement of (20, 10). The square is only shifted, not scaled,
  // so the numbers equal those on the stage.
  EXPECT_EQ(last->getMovement(*b.left), (Point{20, 10}));
  EXPECT_DOUBLE_EQ(last->timestamp(), 1010);
  b.touches.enqueue(7, TouchPhase::Ended, 170, 50);
  b.touches.process(1050);

  // A second press soon and near is a double tap; a late one starts again.
  b.touches.enqueue(7, TouchPhase::Began, 160, 45);
  // This press comes 200 after the first one and lies 10 and 5 units away from it.
  b.touches.process(1200);
  EXPECT_EQ(last->tapCount(), 2);
  b.touches.enqueue(7, TouchPhase::Ended, 160, 45);
  b.touches.enqueue(7, TouchPhase::Began, 160, 45);
  // The release and the third press share one round. That press is 400 after the second at the
  // same spot, so time alone resets the count.
  b.touches.process(1600);
  EXPECT_EQ(last->tapCount(), 1);
}

TEST(TouchTest, HoverFollowsThePointerAndTheLeftObjectHearsItGo) {
  Bench b;
  std::vector<std::string> log;
  // The lambda outlives the loop's bindings, so it copies the pointer and the name through init
  // captures.
  for (auto [q, name] : {std::pair<Quad*, const char*>{b.left.get(), "left"}, {b.right.get(), "right"}})
    q->addEventListener(TouchEvent::TOUCH, [&log, q = q, name = name](Event& e) {
      // An event without a hover touch on this object means the pointer has left it.
      auto t = static_cast<TouchEvent&>(e).getTouch(*q, TouchPhase::Hover);
      log.push_back(std::string(name) + (t ? " hover" : " out"));
    });
  b.touches.enqueue(TouchProcessor::kMouseId, TouchPhase::Hover, 200, 200);
  b.touches.process(0);
  b.touches.enqueue(TouchProcessor::kMouseId, TouchPhase::Hover, 1200, 200);
  b.touches.process(16);
  // The order matters: the newly entered object hears first, then the one left behind.
  EXPECT_EQ(log, (std::vector<std::string>{"left hover", "right hover", "left out"}));
}

TEST(TouchTest, UntouchableObjectsPassTouchesThroughAndStrayPhasesAreIgnored) {
  Bench b;
  int leftTouches = 0, stageTouches = 0;
  b.left->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++leftTouches; });
  b.stage->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++stageTouches; });
  // The press at (200, 200) would land on left. With left untouchable, it falls through to the
  // stage.
  b.left->setTouchable(false);
  b.touches.enqueue(3, TouchPhase::Began, 200, 200);
  b.touches.process(0);
  EXPECT_EQ(leftTouches, 0);
  EXPECT_EQ(stageTouches, 1);                         // the stage itself was hit
  b.touches.enqueue(9, TouchPhase::Moved, 200, 200);  // never began
  b.touches.enqueue(9, TouchPhase::Ended, 200, 200);
  b.touches.process(10);
  EXPECT_EQ(stageTouches, 1);

  // Without multi-touch, a second finger is ignored while the first is down.
  b.touches.setMultitouchEnabled(false);
  b.touches.enqueue(4, TouchPhase::Began, 1200, 200);
  b.touches.process(20);
  // Finger 3 was never lifted, so the one touch counted is that finger's, and finger 4 was not
  // added.
  EXPECT_EQ(b.touches.touches().size(), 1u);
}

}  // namespace
}  // namespace platform::display
