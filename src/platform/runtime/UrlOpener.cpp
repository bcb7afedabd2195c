/*
 * Judges an address by its text alone. open() calls the virtual openAllowed() only after
 * isAllowed() passes, so a subclass reached that way need not check again.
 */
#include "platform/runtime/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Log.h"

namespace platform::runtime {

bool UrlOpener::isAllowed(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (char c : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(colon + 1);
  if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool UrlOpener::open(const std::string& url) {
  if (!isAllowed(url)) {
    core::log::write("refused to open " + url + ": only http and https addresses are opened");
    return false;
  }
  return openAllowed(url);
}

bool SdlUrlOpener::openAllowed(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  core::log::write("cannot open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace platform::runtime
