#pragma once
// NativeProcess: a program started with an argument vector (never through a
// shell, so no argument can change what runs). Its standard output and
// error arrive as text through handlers, and its exit through another, all
// from poll(), which the owner calls once per frame.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::runtime {

class NativeProcess {
 public:
  struct Handlers {
    std::function<void(int exitCode)> onExit;  // -1 when killed by a signal
    std::function<void(const std::string& text)> onStdout;
    std::function<void(const std::string& text)> onStderr;
  };

  // Starts `executable` (a path; a bare name is looked up on PATH) with
  // `arguments`. None when it does not exist or cannot start; `error` then
  // says why.
  static std::shared_ptr<NativeProcess> start(const std::string& executable,
                                              const std::vector<std::string>& arguments, Handlers handlers,
                                              std::string* error = nullptr);
  // The first PATH entry that holds an executable `name`, or "".
  static std::string findOnPath(const std::string& name);

  ~NativeProcess();
  NativeProcess(const NativeProcess&) = delete;
  NativeProcess& operator=(const NativeProcess&) = delete;

  // Reads what the process wrote and notices its exit; never waits.
  void poll();
  bool running() const { return running_; }
  int exitCode() const { return exitCode_; }
  pid_t pid() const { return pid_; }
  // Ends the process (SIGTERM); its exit is reported by a later poll().
  void terminate();

 private:
  NativeProcess(pid_t pid, int out, int err, Handlers handlers);
  bool drain(int& fd, const std::function<void(const std::string&)>& handler);

  pid_t pid_;
  int out_;
  int err_;
  Handlers handlers_;
  bool running_ = true;
  bool exitReported_ = false;
  int exitCode_ = 0;
};

}  // namespace platform::runtime
