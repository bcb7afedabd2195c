/*
 * Maps font names to font files, with one default file for names that are not registered. The
 * constructor configures the default from the environment, and a later configure call replaces it
 * without touching registered names.
 */
#include "platform/display/FontTable.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/render/TextRasterizer.h"

namespace platform::display {

namespace {
const char* kBundledName = "fonts/wqy-microhei.ttc";
const char* kSystemCopy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

FontTable& FontTable::instance() { return core::Context::current().instance<FontTable>(); }

FontTable::FontTable() {
  const char* env = std::getenv("LABBENCH_APP_DIR");
  configure(env ? env : "app", "");
}

void FontTable::configure(const std::string& appDir, const std::string& settingFont) {
  namespace fs = std::filesystem;
  // With an error code, a failing file check counts as "not a file" instead of throwing.
  std::error_code ec;
  if (!settingFont.empty()) {
    if (fs::is_regular_file(settingFont, ec) && render::TextRasterizer::instance().canOpen(settingFont)) {
      defaultFile_ = settingFont;
      return;
    }
    core::log::write("font: cannot use " + settingFont + ", using the bundled font");
  }
  std::string bundled = (fs::path(appDir) / kBundledName).string();
  // Reached also when the setting's font was rejected, so defaultFile_ is assigned on either path.
  defaultFile_ = fs::is_regular_file(bundled, ec) ? bundled : kSystemCopy;
}

std::string FontTable::resolve(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? defaultFile_ : it->second;
}

}  // namespace platform::display
