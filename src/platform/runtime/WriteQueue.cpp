#include "platform/runtime/WriteQueue.h"

#include <exception>
#include <utility>
#include <vector>

namespace platform::runtime {

WriteQueue::WriteQueue() : worker_([this] { run(); }) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void WriteQueue::submit(Work work, Done done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{std::move(work), std::move(done)});
  }
  wake_.notify_all();
}

void WriteQueue::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Job* next = nullptr;
    for (Job& job : jobs_)
      if (!job.finished) {
        next = &job;
        break;
      }
    if (!next) {
      // Stops only once every job handed in is done.
      if (stopping_) return;
      wake_.wait(lock);
      continue;
    }
    // A deque keeps its elements in place while others are added at the
    // end; the frame thread removes only finished ones.
    Work work = std::move(next->work);
    lock.unlock();
    IoResult result = IoResult::failure("the write did not run");
    try {
      result = work();
    } catch (const std::exception& e) {
      result = IoResult::failure(e.what());
    }
    lock.lock();
    next->result = std::move(result);
    next->finished = true;
    idle_.notify_all();
  }
}

void WriteQueue::deliver() {
  std::vector<std::pair<Done, IoResult>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!jobs_.empty() && jobs_.front().finished) {
      ready.emplace_back(std::move(jobs_.front().done), std::move(jobs_.front().result));
      jobs_.pop_front();
    }
  }
  // Outside the lock: a listener may hand in another write.
  for (auto& [done, result] : ready)
    if (done) done(result);
}

void WriteQueue::wait() const {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] {
    for (const Job& job : jobs_)
      if (!job.finished) return false;
    return true;
  });
}

void WriteQueue::finish() {
  wait();
  deliver();
}

bool WriteQueue::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !jobs_.empty();
}

}  // namespace platform::runtime
