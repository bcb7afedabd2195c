#pragma once
// FileDialog: lets the user pick one file to open. The answer (a native
// path, or none when the user cancels) arrives through the callback from a
// later update(), never while browse() runs, so the frame goes on meanwhile.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::runtime {

struct FileFilter {
  // Shown to the user, e.g. "Pictures (*.jpg, *.png, *.gif)".
  std::string description;
  // Patterns separated by ";", e.g. "*.jpg;*.png;*.gif".
  std::string extensions;
};

class FileDialog {
 public:
  using Callback = std::function<void(const std::optional<std::string>& path)>;
  virtual ~FileDialog() = default;
  // Asks for one file. While a dialog is open, a second request is answered
  // with none.
  virtual void browseForOpen(const std::string& title, const std::vector<FileFilter>& filters,
                             Callback done) = 0;
  // Once per frame.
  virtual void update() {}
};

}  // namespace platform::runtime
