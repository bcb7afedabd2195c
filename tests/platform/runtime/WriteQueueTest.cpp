// The write queue: writes run on its worker in the order handed in, their
// outcomes come back only through deliver(), and the queue does not end
// before the writes it holds.

#include "platform/runtime/WriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::runtime {
namespace {

TEST(WriteQueueTest, WritesRunInOrderAndAreToldOnlyWhenDelivered) {
  WriteQueue queue;
  std::vector<int> ran;  // touched by the worker only until finish()
  std::vector<std::string> told;
  std::atomic<bool> go{false};
  queue.submit(
      [&] {
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ran.push_back(1);
        return IoResult::success();
      },
      [&](const IoResult& r) { told.push_back(r ? "1 ok" : "1 failed"); });
  queue.submit([&] { ran.push_back(2); return IoResult::failure("full"); },
               [&](const IoResult& r) { told.push_back(r ? "2 ok" : "2 " + r.error()); });
  queue.submit([&]() -> IoResult { throw std::runtime_error("no room"); },
               [&](const IoResult& r) { told.push_back(r ? "3 ok" : "3 " + r.error()); });
  queue.deliver();
  EXPECT_TRUE(told.empty()) << "the first write is held";
  EXPECT_TRUE(queue.busy());
  go = true;
  queue.wait();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(told.empty()) << "waiting tells nothing";
  queue.deliver();
  EXPECT_EQ(told, (std::vector<std::string>{"1 ok", "2 full", "3 no room"}));
  EXPECT_FALSE(queue.busy());
}

TEST(WriteQueueTest, TheQueueEndsOnlyAfterItsWrites) {
  auto count = std::make_shared<std::atomic<int>>(0);
  {
    WriteQueue queue;
    for (int i = 0; i < 3; ++i)
      queue.submit(
          [count] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++*count;
            return IoResult::success();
          },
          {});
  }
  EXPECT_EQ(*count, 3);
}

}  // namespace
}  // namespace platform::runtime
