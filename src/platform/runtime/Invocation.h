#pragma once
// Invocation: the program's invocation events. Each brings an argument list:
// the start invocation carries the command line (less the switches `main`
// consumes itself, see CommandLine); later ones come from invoke(). Nothing
// is delivered before start-up has finished (startUpDone(), once "START_UP"
// has returned), so that the world exists when "-p" opens a file; from then
// on the queued invocations go out in update(), on the next frame, to every
// listener in subscription order.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform::runtime {

class Invocation {
 public:
  using Arguments = std::vector<std::string>;
  using Listener = std::function<void(const Arguments& arguments)>;
  using Id = int;

  static Invocation& instance();

  Id subscribe(Listener listener);
  void unsubscribe(Id id);

  // The start invocation's arguments (also an empty list is delivered).
  void setStartArguments(Arguments arguments);
  // A later invocation.
  void invoke(Arguments arguments);
  // Start-up is over: deliveries may begin with the next update().
  void startUpDone() { ready_ = true; }
  bool ready() const { return ready_; }
  // Once per frame: delivers what is queued, once start-up is done.
  void update();

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  std::deque<Arguments> queue_;
  bool startQueued_ = false;
  bool ready_ = false;
  Id next_ = 1;
};

}  // namespace platform::runtime
