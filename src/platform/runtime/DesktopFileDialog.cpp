/*
 * Asks the user for a file through a chooser program or a terminal prompt without blocking the
 * frame. browseForOpen() only starts a request, and update() has to be called regularly to collect
 * the result and run the callback. One request runs at a time, marked by pending_; those that
 * cannot start wait in refused_ and are cancelled by the next update().
 */
#include "platform/runtime/DesktopFileDialog.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"

namespace platform::runtime {

namespace {
// Splits at ";" and drops surrounding spaces and empty parts: "*.png; *.jpg;" gives "*.png" and
// "*.jpg".
std::vector<std::string> patterns(const std::string& extensions) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  while (begin < extensions.size()) {
    std::size_t end = extensions.find(';', begin);
    if (end == std::string::npos) end = extensions.size();
    std::string p = extensions.substr(begin, end - begin);
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (!p.empty()) out.push_back(p);
    begin = end + 1;
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string s;
  for (auto& i : items) s += (s.empty() ? "" : " ") + i;
  return s;
}

// The choosers give "|" a meaning inside a filter; a description from the
// language files must not split it.
std::string plain(std::string text) {
  for (char& c : text)
    if (c == '|' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string trimmedLine(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}
}  // namespace

// Zenity is preferred when both choosers are installed. The prompt needs standard input to be a
// terminal.
DesktopFileDialog::DesktopFileDialog() {
  if (std::string z = NativeProcess::findOnPath("zenity"); !z.empty()) {
    kind_ = Kind::Zenity;
    program_ = z;
  } else if (std::string k = NativeProcess::findOnPath("kdialog"); !k.empty()) {
    kind_ = Kind::Kdialog;
    program_ = k;
  } else {
    kind_ = ::isatty(STDIN_FILENO) ? Kind::Terminal : Kind::None;
  }
}

DesktopFileDialog::DesktopFileDialog(Kind kind, std::string program)
    : kind_(kind), program_(std::move(program)) {}

// The two programs order a filter differently: zenity takes "Images | *.png *.jpg" in one option
// per filter, kdialog "*.png *.jpg|Images" with the filters on separate lines of one argument.
// Other kinds give an empty vector.
std::vector<std::string> DesktopFileDialog::arguments(Kind kind, const std::string& title,
                                                      const std::vector<FileFilter>& filters) {
  std::vector<std::string> args;
  if (kind == Kind::Zenity) {
    args = {"--file-selection", "--title=" + plain(title)};
    for (const FileFilter& f : filters)
      args.push_back("--file-filter=" + plain(f.description) + " | " + joined(patterns(f.extensions)));
  } else if (kind == Kind::Kdialog) {
    std::string filter;
    for (const FileFilter& f : filters) {
      if (!filter.empty()) filter += "\n";
      filter += joined(patterns(f.extensions)) + "|" + plain(f.description);
    }
    args = {"--title", plain(title), "--getopenfilename", ".", filter};
  }
  return args;
}

void DesktopFileDialog::browseForOpen(const std::string& title, const std::vector<FileFilter>& filters,
                                      Callback done) {
  if (pending_ || kind_ == Kind::None) {
    // Kept for update(), so that a callback does not run inside the caller's own browseForOpen().
    refused_.push_back(std::move(done));
    return;
  }
  pending_ = std::move(done);
  output_.clear();
  if (kind_ == Kind::Terminal) {
    std::string kinds;
    for (const FileFilter& f : filters) kinds += (kinds.empty() ? "" : ", ") + f.extensions;
    std::fprintf(stderr, "%s (%s), empty to cancel: ", title.c_str(), kinds.c_str());
    std::fflush(stderr);
    typed_.clear();
    waiting_ = true;
    return;
  }
  std::string error;
  process_ = NativeProcess::start(
      program_, arguments(kind_, title, filters),
      {.onExit = {}, .onStdout = [this](const std::string& t) { output_ += t; }, .onStderr = {}}, &error);
  if (!process_) {
    core::log::write("file dialog: " + error);
    refused_.push_back(std::move(pending_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the dialog might count as busy.
    pending_ = nullptr;
  }
}

// Frees pending_ before the callback runs, so the callback may open the next dialog at once. An
// empty path, such as a bare Enter at the prompt, counts as cancelled.
void DesktopFileDialog::answer(std::optional<std::string> path) {
  Callback done = std::move(pending_);
  pending_ = nullptr;
  if (path && path->empty()) path.reset();
  if (done) core::guard("file dialog", [&] { done(path); });
}

void DesktopFileDialog::update() {
  // The list is moved out first because a callback may call browseForOpen() and add to refused_;
  // such a request is answered in the next update().
  auto refused = std::move(refused_);
  refused_.clear();
  for (auto& r : refused)
    if (r) core::guard("file dialog", [&] { r(std::nullopt); });

  if (process_) {
    process_->poll();
    if (!process_->running()) {
      bool picked = process_->exitCode() == 0;
      // Released before answer(), whose callback may store a new process here.
      process_.reset();
      answer(picked ? std::optional<std::string>(trimmedLine(output_)) : std::nullopt);
    }
  } else if (waiting_) {
    // Read only what is there: the frame must not wait for the typist.
    pollfd in{STDIN_FILENO, POLLIN, 0};
    // The zero timeout makes poll() return at once, and a half-typed line stays in typed_ for the
    // next frame. POLLHUP lets a closed input reach read(), which then ends the request.
    while (::poll(&in, 1, 0) == 1 && (in.revents & (POLLIN | POLLHUP))) {
      char c;
      if (::read(STDIN_FILENO, &c, 1) != 1) {  // end of input
        waiting_ = false;
        answer(std::nullopt);
        return;
      }
      if (c == '\n') {
        // Cleared before answer(), since its callback may start a new prompt that sets it again.
        waiting_ = false;
        answer(trimmedLine(typed_));
        return;
      }
      typed_ += c;
    }
  }
}

}  // namespace platform::runtime
