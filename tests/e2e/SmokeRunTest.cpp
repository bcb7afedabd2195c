// The program runs headless for a fixed number of deterministic frames,
// writes its screenshot and exits 0.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/ImageCodec.h"

namespace {

// An unset variable gives the fallback, but one set to an empty string is returned as it is.
std::string env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// The line goes through the shell, so `args` is split and unquoted there: callers put their own
// single quotes round paths. Both output streams are discarded, leaving the exit code as the only
// result.
int runProgram(const std::string& args) {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                    env("LABBENCH_BINARY", LB_DEFAULT_BINARY) + "' --app-dir '" +
                    env("LABBENCH_APP_DIR", LB_DEFAULT_APP_DIR) + "' " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // `system` returns a wait status, not the exit code: an exit with 2 arrives as 512 on Linux and
  // is unpacked to 2 here. An abnormal end, or a shell that could not be started, becomes -1,
  // which matches no expected status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SmokeRunTest, DeterministicFramesEndWithTheScreenshot) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::path(::testing::TempDir()) / ("lb_smoke_run_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path a = dir / "a.png", b = dir / "b.png";
  fs::path storage = dir / "storage";
  fs::create_directories(storage);
  // Sixty steps of 16.667 ms make about one second of program time. Both runs get the same storage
  // directory, so the second starts with whatever the first left there.
  ASSERT_EQ(runProgram("--smoke --frames 60 --frame-ms 16.667 --storage '" + storage.string() + "' --screenshot '" +
                       a.string() + "'"),
            0);
  ASSERT_EQ(runProgram("--smoke --frames 60 --frame-ms 16.667 --storage '" + storage.string() + "' --screenshot '" +
                       b.string() + "'"),
            0);
  auto first = platform::render::ImageCodec::decodeFile(a.string());
  auto second = platform::render::ImageCodec::decodeFile(b.string());
  // Both decodes must have succeeded before the results are dereferenced below.
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->width, 1024);  // the headless window
  EXPECT_EQ(first->height, 768);
  EXPECT_EQ(first->rgba, second->rgba);  // same input, same frame
  fs::remove_all(dir);
}

TEST(SmokeRunTest, WindowSwitchAndVersion) {
  namespace fs = std::filesystem;
  fs::path shot = fs::path(::testing::TempDir()) / ("lb_smoke_window_" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(runProgram("--frames 2 --frame-ms 10 --window 640x480 --screenshot '" + shot.string() + "'"), 0);
  auto p = platform::render::ImageCodec::decodeFile(shot.string());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 640);
  EXPECT_EQ(p->height, 480);
  fs::remove(shot);
  EXPECT_EQ(runProgram("--version"), 0);
}

TEST(SmokeRunTest, HelpListsTheSwitchesAndAWrongSwitchIsAnError) {
  // Exit 2 before any window opens: the frames would otherwise run.
  struct Case {
    const char* args;
    int status;
  } cases[] = {
      {"--help", 0},
      {"--frobnicate --frames 2 --frame-ms 10", 2},
      {"-x --frames 2 --frame-ms 10", 2},
      {"--frames many", 2},
      {"-p -odd-name.noteVO --frames 2 --frame-ms 10", 0},  // a value, not a switch
  };
  for (const auto& c : cases) EXPECT_EQ(runProgram(c.args), c.status) << c.args;
  // Run directly, since `runProgram` throws the output away; the pipe carries standard output
  // only, so the help has to be printed there.
  std::string cmd = "'" + env("LABBENCH_BINARY", LB_DEFAULT_BINARY) + "' --help";
  FILE* out = popen(cmd.c_str(), "r");
  ASSERT_TRUE(out);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  pclose(out);
  // The added space demands the whole switch name: "--frame-ms " does not count as "--frames ".
  for (const char* sw : {"--storage", "--set", "--window", "--frames", "-p", "-t", "-af"})
    EXPECT_NE(text.find(std::string(sw) + " "), std::string::npos) << sw;
}

}  // namespace
