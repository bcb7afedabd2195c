#pragma once
// FakeFileDialog: the test stand-in for FileDialog. It records each request
// and answers it in the next update() with `answer` (none: the user cancels).

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/FileDialog.h"

namespace platform::runtime {

class FakeFileDialog final : public FileDialog {
 public:
  struct Request {
    std::string title;
    std::vector<FileFilter> filters;
  };

  void browseForOpen(const std::string& title, const std::vector<FileFilter>& filters,
                     Callback done) override {
    requests.push_back({title, filters});
    waiting_.push_back(std::move(done));
  }
  void update() override {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting)
      if (done) done(answer);
  }

  std::optional<std::string> answer;
  std::vector<Request> requests;

 private:
  std::vector<Callback> waiting_;
};

}  // namespace platform::runtime
