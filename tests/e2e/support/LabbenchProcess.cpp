/*
 * Runs the program as a child process on its own temporary storage folder and drives it through
 * client_. start forks, then polls for the file that gives the port and token; stop asks the child
 * to quit and reaps it; the destructor kills a child still left and deletes the folder. A pid_
 * above 0 means a child not yet reaped, which is what stop and the destructor go by.
 */
#include "LabbenchProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace labbench::e2e {

namespace {

std::string env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? v : fallback;
}

}  // namespace

LabbenchProcess::Json LabbenchProcess::undrawn(Json request) {
  // Read once, at the first command of the test process; changing the variable later has no
  // effect.
  static const bool drawEveryFrame = env("LB_E2E_DRAW", "") == "1";
  if (!drawEveryFrame && request.is_object() && !request.contains("draw")) {
    const std::string cmd = request.value("cmd", std::string());
    if (cmd == "frames" || cmd == "tap" || cmd == "drag") request["draw"] = false;
  }
  return request;
}

LabbenchProcess::~LabbenchProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (!storage_.empty()) {
    // The error_code overload keeps a failed removal from throwing out of the destructor. The
    // child is reaped first, so it no longer writes into the folder.
    std::error_code ec;
    std::filesystem::remove_all(storage_, ec);
  }
}

bool LabbenchProcess::start(const std::vector<std::string>& extraArgs, std::string* error, int timeoutMs) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "labbench-e2e-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
  std::vector<char> dir(tmpl.begin(), tmpl.end());
  dir.push_back('\0');
  if (!::mkdtemp(dir.data())) {
    if (error) *error = "no temporary folder";
    return false;
  }
  storage_ = dir.data();
  std::string binary = env("LABBENCH_BINARY", LB_DEFAULT_BINARY);
  std::vector<std::string> args = {
      binary,       "-t",     "--automation-port", "0",
      "--storage",  storage_, "--app-dir",         env("LABBENCH_APP_DIR", LB_DEFAULT_APP_DIR),
      "--frame-ms", "16.667"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());

  pid_ = ::fork();
  if (pid_ == 0) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // execv takes mutable pointers ended by a null; these point into `args`, which must stay
    // unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) {
    if (error) *error = "fork failed";
    return false;
  }

  fs::path file = fs::path(storage_) / "automation.json";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // WNOHANG returns 0 while the child runs. An early death, such as exit 127 after a failed
    // execv, is thus reported at once instead of after timeoutMs, and the reaped pid is forgotten
    // so that it is never signalled.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      if (error) *error = "the program ended before it was ready";
      return false;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A missing or half-written file parses to a discarded value, not an object, so the loop
    // simply tries again 50 ms later.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_object() && j.contains("port") && j.contains("token")) {
      port_ = j["port"].get<int>();
      token_ = j["token"].get<std::string>();
      if (!client_.connect(port_, error)) return false;
      if (!client_.authenticate(token_)) {
        if (error) *error = "the token was refused";
        return false;
      }
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (error) *error = "no automation file within the time";
  return false;
}

int LabbenchProcess::stop(int timeoutMs) {
  if (pid_ <= 0) return -1;
  // The answer is ignored, since the exit status below decides; waiting for it has its own limit
  // of 5000 ms, outside timeoutMs.
  client_.command({{"cmd", "quit"}}, 5000);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      // A child ended by a signal has no exit status and gives -1 too.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return -1;
}

std::filesystem::path LabbenchProcess::saveExperimentCopy(const std::string& title) {
  const Json reply = command({{"cmd", "notify"},
                              {"name", "SAVE_EXPERIMENT_COMMAND"},
                              {"body", {{"titleString", title}, {"contentString", ""}}}});
  if (!reply.value("ok", false)) return {};
  // The file is written by the program's writer thread after the save's
  // delay: frames go on until it stands (a loaded disk may take a while).
  std::filesystem::path saved;
  // At most 100 rounds of 10 frames, so 1000 frames, with a 50 ms pause after each round that
  // finds nothing.
  for (int tries = 0; tries < 100 && saved.empty(); ++tries) {
    command({{"cmd", "frames"}, {"n", 10}});
    for (auto& entry : std::filesystem::recursive_directory_iterator(storage_))
      if (entry.path().extension() == ".noteVO") saved = entry.path();
    if (saved.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (saved.empty()) return {};
  // The test's own pid keeps test processes running side by side apart: title "forced" in process
  // 4321 gives lb_forced_4321.noteVO. The same title saved again in one process overwrites the
  // earlier copy.
  const auto copy =
      std::filesystem::temp_directory_path() / ("lb_" + title + "_" + std::to_string(::getpid()) + ".noteVO");
  std::filesystem::copy_file(saved, copy, std::filesystem::copy_options::overwrite_existing);
  return copy;
}

}  // namespace labbench::e2e
