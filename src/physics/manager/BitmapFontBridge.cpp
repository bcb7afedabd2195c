/*
 * Passes font look-ups and registrations on to BitmapFont's registry. Adding a font first builds
 * it from page and descriptor, and registers it only if that worked.
 */
#include "physics/manager/BitmapFontBridge.h"

#include "physics/logging/Printer.h"
#include "platform/display/BitmapFont.h"

namespace physics::BitmapFontBridge {

using platform::display::BitmapFont;

bool has(const std::string& name) { return BitmapFont::find(name) != nullptr; }

bool add(const std::string& name, std::shared_ptr<platform::display::Texture> page,
         std::string_view descriptor) {
  std::string error;
  auto font = BitmapFont::create(std::move(page), std::string(descriptor), &error);
  if (!font) {
    // A failed build is logged with the reason create() gave, and nothing is registered.
    Printer::print("add bitmap font [" + name + "] error", error);
    return false;
  }
  // A refusal by the registry also returns false, but without a log line here.
  return BitmapFont::registerFont(name, std::move(font));
}

std::shared_ptr<BitmapFont> find(const std::string& name) { return BitmapFont::find(name); }

}  // namespace physics::BitmapFontBridge
