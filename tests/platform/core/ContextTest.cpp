/*
 * Checks how the Context keeps objects by type until a reset, and that log lines reach an
 * installed sink.
 */
#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/core/Log.h"

using namespace platform::core;

namespace {
struct Counter {
  int n = 0;
};
// Leaves its tag in a string when destroyed, which makes the order of destruction visible. The
// string must outlive it.
struct Tracker {
  std::string* out = nullptr;
  char tag = '?';
  ~Tracker() {
    if (out) *out += tag;
  }
};
struct First : Tracker {};
struct Second : Tracker {};
template <class T>
std::shared_ptr<T> tracker(std::string& out, char tag) {
  auto t = std::make_shared<T>();
  t->out = &out;
  t->tag = tag;
  return t;
}
}  // namespace

TEST(Context, InstancesLiveUntilResetNewestDestroyedFirst) {
  Context& ctx = Context::current();
  ctx.instance<Counter>().n = 5;
  EXPECT_EQ(ctx.instance<Counter>().n, 5);
  std::string order;
  // The test keeps no reference of its own, so the reset is what destroys the trackers.
  ctx.put(tracker<First>(order, 'a'));
  ctx.put(tracker<Second>(order, 'b'));
  ctx.reset();
  EXPECT_EQ(order, "ba");
  // Must come before the next instance call, which creates a new Counter; find does not.
  EXPECT_EQ(ctx.find<Counter>(), nullptr);
  EXPECT_EQ(ctx.instance<Counter>().n, 0);
  ctx.reset();
}

TEST(Context, LogGoesToTheInstalledSink) {
  auto sink = std::make_shared<MemoryLogSink>();
  log::setSink(sink);
  log::write("one - two");
  EXPECT_EQ(sink->text(), "one - two\n");
  Context::current().reset();
}
