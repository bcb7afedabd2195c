#pragma once
// WriteQueue: file writes done by one worker thread, in the order they were
// handed in, so that a busy disk (a flush that waits for it) never holds up
// the frame. Each write's outcome comes back on the thread that polls
// deliver(), in the same order. The queue ends only after every write it
// holds is done: nothing handed in is lost when the program ends.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/runtime/IoResult.h"

namespace platform::runtime {

class WriteQueue {
 public:
  using Work = std::function<IoResult()>;
  using Done = std::function<void(const IoResult&)>;

  WriteQueue();
  // Waits for the writes still held (their outcomes are not told).
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  // Hands a write to the worker; `done` is told its outcome by a later
  // deliver() or finish().
  void submit(Work work, Done done);
  // Tells the outcomes of the writes done so far, oldest first; returns
  // without waiting.
  void deliver();
  // Waits until every write handed in is on the disk (or failed), without
  // telling outcomes: a read after it sees what was written.
  void wait() const;
  // wait(), then deliver().
  void finish();
  // Writes handed in whose outcome has not been told.
  bool busy() const;

 private:
  struct Job {
    Work work;
    Done done;
    IoResult result = IoResult::success();
    bool finished = false;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job came, or the end
  mutable std::condition_variable idle_;  // the waiters: a job finished
  // Oldest first; the worker does the first unfinished one.
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::runtime
