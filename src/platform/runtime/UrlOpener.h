#pragma once
// UrlOpener: opens a web address in the user's browser. Only http and https
// addresses are opened; anything else ("file:", "javascript:", a custom
// scheme, a text with blanks or control characters) is refused and logged.

#include <string>
#include <string_view>

namespace platform::runtime {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed to the browser.
  bool open(const std::string& url);
  static bool isAllowed(std::string_view url);

 protected:
  virtual bool openAllowed(const std::string& url) = 0;
};

// The desktop's browser, through SDL_OpenURL.
class SdlUrlOpener final : public UrlOpener {
 protected:
  bool openAllowed(const std::string& url) override;
};

}  // namespace platform::runtime
