/*
 * Drives the queue with a clock that moves by hand: advancing it makes timers due, and the
 * callbacks run inside the next update. No test has to wait for real time.
 */
#include <gtest/gtest.h>

#include "platform/core/TimerQueue.h"

using namespace platform::core;

TEST(TimerQueue, OneShotFiresOnceWhenDue) {
  ManualClock clock;
  TimerQueue q(clock);
  int fired = 0;
  q.setTimeout(1000, [&] { ++fired; });
  // One millisecond early must not fire; exactly 1000 must.
  clock.advance(999);
  q.update();
  EXPECT_EQ(fired, 0);
  clock.advance(1);
  q.update();
  q.update();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(q.size(), 0u);
}

TEST(TimerQueue, RepeatingCountsAndCancel) {
  ManualClock clock;
  TimerQueue q(clock);
  int ticks = 0, limited = 0;
  auto id = q.setInterval(10000, [&] { ++ticks; });
  // The last argument limits the timer to three runs, after which further updates leave it alone.
  q.setInterval(100, [&] { ++limited; }, {}, 3);
  for (int i = 0; i < 30; ++i) {
    clock.advance(1000);
    q.update();
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(limited, 3);
  q.cancel(id);
  clock.advance(20000);
  q.update();
  EXPECT_EQ(ticks, 3);
  q.cancel(12345);  // unknown: harmless
}

TEST(TimerQueue, NeverFiresIntoADestroyedOwner) {
  ManualClock clock;
  TimerQueue q(clock);
  int fired = 0;
  auto owner = std::make_shared<int>(1);
  q.setTimeout(10, [&] { ++fired; }, owner);
  q.setInterval(10, [&] { ++fired; }, owner);
  // Passing the owner must not keep it alive: the queue has to notice that it is gone and drop
  // both timers without calling them.
  owner.reset();
  clock.advance(50);
  q.update();
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(q.size(), 0u);
}

// All three timers are due in one update and run by due time, not by the order they were set. The
// first cancels the second and adds a timer with no delay, which has to wait so that a callback
// cannot prolong the update it runs in.
TEST(TimerQueue, DueOrderAndChangesFromCallbacks) {
  ManualClock clock;
  TimerQueue q(clock);
  std::string order;
  TimerQueue::Id second = 0;
  q.setTimeout(30, [&] { order += 'c'; });
  q.setTimeout(10, [&] {
    order += 'a';
    q.cancel(second);                            // cancelled before its turn
    q.setTimeout(0, [&] { order += 'n'; });      // waits for the next update
  });
  // The first callback captures this id by reference, so it sees the value assigned here.
  second = q.setTimeout(20, [&] { order += 'b'; });
  clock.advance(100);
  q.update();
  EXPECT_EQ(order, "ac");
  q.update();
  EXPECT_EQ(order, "acn");
}
