/*
 * Starts a child process with its output on two pipes and follows it without blocking. start()
 * resolves the file, spawns it and wraps the read ends in an object; the owner then calls poll(),
 * which drains both pipes, asks for the exit status and reports the exit once. The object owns the
 * descriptors, and -1 marks one already closed.
 */
#include "platform/runtime/NativeProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/ErrorBorder.h"

extern char** environ;

namespace platform::runtime {

std::string NativeProcess::findOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t begin = 0;
  // The bound is inclusive so that the last entry ends the loop cleanly: "/usr/bin:/bin" has 13
  // characters, begin goes 0, 9, 14, and 14 stops it. Empty entries are skipped, so they do not
  // stand for the current directory.
  while (begin <= dirs.size()) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(begin, end - begin);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      struct stat st {};
      // Directories can pass the X_OK test too, hence the check for a regular file.
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    begin = end + 1;
  }
  return {};
}

std::shared_ptr<NativeProcess> NativeProcess::start(const std::string& executable,
                                                    const std::vector<std::string>& arguments,
                                                    Handlers handlers, std::string* error) {
  std::string file = executable.find('/') == std::string::npos ? findOnPath(executable) : executable;
  if (file.empty() || ::access(file.c_str(), X_OK) != 0) {
    if (error) *error = "file " + executable + " does not exist!";
    return nullptr;
  }
  // Close-on-exec keeps these descriptors out of the children; the dup2 actions below make copies
  // on 1 and 2 without that flag, so only those reach the new program.
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return nullptr;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  // The pointers borrow from `file` and `arguments`, which outlive the spawn call; the list must
  // end with a null.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // posix_spawn returns its error code, so the message is made from rc and not from errno.
  if (rc != 0) {
    ::close(out[0]);
    ::close(err[0]);
    if (error) *error = "cannot start " + file + ": " + std::strerror(rc);
    return nullptr;
  }
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  ::fcntl(err[0], F_SETFL, O_NONBLOCK);
  return std::shared_ptr<NativeProcess>(new NativeProcess(pid, out[0], err[0], std::move(handlers)));
}

NativeProcess::NativeProcess(pid_t pid, int out, int err, Handlers handlers)
    : pid_(pid), out_(out), err_(err), handlers_(std::move(handlers)) {}

NativeProcess::~NativeProcess() {
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
  // A process that outlives its owner (an installer the program hands over
  // to) keeps running; only a finished one is reaped here.
  if (running_) ::waitpid(pid_, nullptr, WNOHANG);
}

// Hands on whatever the pipe holds now, in pieces of at most 4096 bytes that may split a line or a
// multibyte character. True means the stream is still open; at its end or on a read error, fd is
// closed and set to -1, which makes later calls do nothing.
bool NativeProcess::drain(int& fd, const std::function<void(const std::string&)>& handler) {
  if (fd < 0) return false;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (handler)
        core::guard("process output", [&] { handler(std::string(buffer, static_cast<std::size_t>(n))); });
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    ::close(fd);  // end of the stream
    fd = -1;
    return false;
  }
}

void NativeProcess::poll() {
  drain(out_, handlers_.onStdout);
  drain(err_, handlers_.onStderr);
  if (running_) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      running_ = false;
      // A normal exit gives its code, 0 to 255, so -1 cannot be mistaken for one.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else if (r < 0 && errno == ECHILD) {
      // The child was already reaped elsewhere and its status is lost; without this case running_
      // would stay true for good.
      running_ = false;
      exitCode_ = -1;
    }
  }
  // The exit is reported once the output has been read to its end.
  if (!running_ && !exitReported_) {
    // The child may have written between the first drain and its exit, and the pipe still holds
    // that text.
    drain(out_, handlers_.onStdout);
    drain(err_, handlers_.onStderr);
    // Set before the handler runs, so a poll() made from inside onExit does not report the exit
    // again.
    exitReported_ = true;
    if (handlers_.onExit) core::guard("process exit", [&] { handlers_.onExit(exitCode_); });
  }
}

void NativeProcess::terminate() {
  // Once the child is reaped the system may give its pid to another process, so the signal is sent
  // only while running_ holds.
  if (running_) ::kill(pid_, SIGTERM);
}

}  // namespace platform::runtime
