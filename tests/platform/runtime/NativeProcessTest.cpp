/*
 * Runs real child processes and file choosers without blocking, and checks the scripted
 * replacements for a dialog and an accelerometer. The common pattern is to start something, then
 * call poll() or update() repeatedly until a callback has stored its result in a local variable.
 * Callbacks capture those locals by reference, so they are declared before the object that calls
 * them. The chooser tests replace the desktop program with a small shell script whose output or
 * exit code is known.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/runtime/DesktopFileDialog.h"
#include "platform/runtime/FakeFileDialog.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/NativeProcess.h"
#include "platform/runtime/ScriptedAccelerometer.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {

// Polls every 2 ms until done() holds or 5 s have passed. It does not report a timeout, so callers
// check the result themselves afterwards.
template <class Done>
void frames(Done done, const std::function<void()>& poll) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) {
    poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(NativeProcess, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  std::string out;
  // Neither program here exits with -2, so this value means that onExit has not run yet.
  int exitCode = -2;
  // The format "%s|%s" prints both arguments with a bar between them. A shell would expand
  // "$(...)" and split at ";", so unchanged output shows that each argument arrived whole.
  auto p = NativeProcess::start("printf", {"%s|%s", "a b", "$(echo injected); rm -rf x"},
                                {.onExit = [&](int c) { exitCode = c; },
                                 .onStdout = [&](const std::string& t) { out += t; },
                                 .onStderr = {}});
  ASSERT_TRUE(p);
  frames([&] { return exitCode != -2; }, [&] { p->poll(); });
  EXPECT_EQ(exitCode, 0);
  // Compared as soon as the exit code is known, so all output has to be handed over by the time
  // onExit has run.
  EXPECT_EQ(out, "a b|$(echo injected); rm -rf x");
}

TEST(NativeProcess, ExitCodesAndAMissingProgram) {
  int exitCode = -2;
  auto p = NativeProcess::start("false", {},
                                {.onExit = [&](int c) { exitCode = c; }, .onStdout = {}, .onStderr = {}});
  ASSERT_TRUE(p);
  frames([&] { return exitCode != -2; }, [&] { p->poll(); });
  EXPECT_EQ(exitCode, 1);

  std::string error;
  // A program that cannot be found is reported at once, by a null result and the error text, and
  // there is nothing to poll.
  EXPECT_EQ(NativeProcess::start("/no/such/installer", {"update.air"}, {}, &error), nullptr);
  EXPECT_EQ(error, "file /no/such/installer does not exist!");
}

// A stand-in chooser program: prints a path, or fails as a cancelled dialog does.
std::string chooser(const test_support::TempDir& dir, const std::string& body) {
  std::string path = (dir / "chooser").string();
  EXPECT_TRUE(Files::write(path, "#!/bin/sh\n" + body + "\n"));
  // The script is started directly as a program, so it needs the execute permission as well as its
  // "#!" line.
  chmod(path.c_str(), 0755);
  return path;
}

TEST(DesktopFileDialog, TheChoosersAnswerComesInALaterFrame) {
  test_support::TempDir dir;
  DesktopFileDialog dialog(DesktopFileDialog::Kind::Zenity, chooser(dir, "echo '/home/u/my picture.png'"));
  // The outer optional tells whether the callback ran at all, the inner one whether a path was
  // chosen. A cancelled dialog therefore gives a filled outer value holding nullopt.
  std::optional<std::optional<std::string>> got;
  dialog.browseForOpen("Choose a picture", {{"Pictures", "*.jpg;*.png;*.gif"}},
                       [&](auto& path) { got = path; });
  // A second request while the first is open is answered with none.
  std::optional<std::optional<std::string>> second;
  dialog.browseForOpen("again", {}, [&](auto& path) { second = path; });
  EXPECT_FALSE(got);
  frames([&] { return got.has_value(); }, [&] { dialog.update(); });
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "/home/u/my picture.png");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, std::nullopt);
}

TEST(DesktopFileDialog, CancellingOrHavingNoChooserGivesNone) {
  test_support::TempDir dir;
  // Kdialog runs the script, which exits with 1 as on a cancel. None is given the same script path
  // and still has to answer with no path.
  for (auto kind : {DesktopFileDialog::Kind::Kdialog, DesktopFileDialog::Kind::None}) {
    DesktopFileDialog dialog(kind, chooser(dir, "exit 1"));
    std::optional<std::optional<std::string>> got;
    dialog.browseForOpen("Choose", {{"Pictures", "*.jpg"}}, [&](auto& path) { got = path; });
    frames([&] { return got.has_value(); }, [&] { dialog.update(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, std::nullopt);
  }
}

TEST(DesktopFileDialog, FilterArgumentsForEachChooser) {
  // The bar separates description and patterns in both choosers' syntax, so one inside the
  // description becomes a space: "| x" turns into two spaces and "x". The semicolons between
  // patterns become spaces too. Zenity takes the description first, Kdialog the patterns first.
  std::vector<FileFilter> filters = {{"选择图片（*.jpg，*.png，*.gif）| x", "*.jpg;*.png;*.gif"}};
  EXPECT_EQ(
      DesktopFileDialog::arguments(DesktopFileDialog::Kind::Zenity, "Open", filters),
      (std::vector<std::string>{"--file-selection", "--title=Open",
                                "--file-filter=选择图片（*.jpg，*.png，*.gif）  x | *.jpg *.png *.gif"}));
  EXPECT_EQ(DesktopFileDialog::arguments(DesktopFileDialog::Kind::Kdialog, "Open", filters),
            (std::vector<std::string>{"--title", "Open", "--getopenfilename", ".",
                                      "*.jpg *.png *.gif|选择图片（*.jpg，*.png，*.gif）  x"}));
}

TEST(FakeFileDialog, RecordsAndAnswersOnUpdate) {
  FakeFileDialog dialog;
  dialog.answer = "/tmp/a.png";
  std::optional<std::string> got;
  dialog.browseForOpen("t", {{"d", "*.png"}}, [&](auto& p) { got = p; });
  // Even a prepared answer waits for update(), so callers meet the same delay as with the real
  // dialog.
  EXPECT_FALSE(got);
  dialog.update();
  EXPECT_EQ(got, "/tmp/a.png");
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].filters[0].extensions, "*.png");
}

TEST(ScriptedAccelerometer, HandsOutOneReadingPerFrameToTheListener) {
  ScriptedAccelerometer acc;
  acc.push({0.5, -1, 0});
  acc.push({0, 1, 0});
  acc.update();  // no listener yet: the reading waits
  EXPECT_EQ(acc.queued(), 2u);
  std::vector<double> xs;
  acc.setListener([&](const Acceleration& a) { xs.push_back(a.x); });
  acc.update();
  acc.update();
  // Two readings are spread over two frames, so this third update finds the queue empty and must
  // not repeat the last one.
  acc.update();
  EXPECT_EQ(xs, (std::vector<double>{0.5, 0}));
}

}  // namespace
}  // namespace platform::runtime
