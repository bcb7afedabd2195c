#pragma once
// DesktopFileDialog: the desktop's own file chooser, zenity or kdialog when
// one is installed (started with an argument vector, never through a shell);
// otherwise, when the program runs in a terminal, a prompt there for the
// path; otherwise every request is cancelled.

#include <memory>

#include "platform/runtime/FileDialog.h"
#include "platform/runtime/NativeProcess.h"

namespace platform::runtime {

class DesktopFileDialog final : public FileDialog {
 public:
  enum class Kind { Zenity, Kdialog, Terminal, None };

  DesktopFileDialog();
  explicit DesktopFileDialog(Kind kind, std::string program = {});

  void browseForOpen(const std::string& title, const std::vector<FileFilter>& filters,
                     Callback done) override;
  void update() override;
  Kind kind() const { return kind_; }

  // The argument vector for the chooser program (tests check it).
  static std::vector<std::string> arguments(Kind kind, const std::string& title,
                                            const std::vector<FileFilter>& filters);

 private:
  void answer(std::optional<std::string> path);

  Kind kind_;
  std::string program_;
  Callback pending_;
  std::vector<Callback> refused_;
  std::shared_ptr<NativeProcess> process_;
  std::string output_;
  std::string typed_;
  bool waiting_ = false;
};

}  // namespace platform::runtime
