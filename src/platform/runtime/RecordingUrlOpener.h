#pragma once
// RecordingUrlOpener: the test stand-in for UrlOpener; it keeps every
// address it was allowed to open.

#include <string>
#include <vector>

#include "platform/runtime/UrlOpener.h"

namespace platform::runtime {

class RecordingUrlOpener final : public UrlOpener {
 public:
  std::vector<std::string> opened;

 protected:
  bool openAllowed(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace platform::runtime
