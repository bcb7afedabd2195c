#include "physics/manager/BitmapFontBridge.h"

#include "physics/logging/Printer.h"

// The display library's bitmap fonts are not part of this build yet: no
// font registers, and text fields draw with their TrueType font.
namespace physics::BitmapFontBridge {

bool has(const std::string&) { return false; }

bool add(const std::string& name, std::shared_ptr<platform::display::Texture>, std::string_view) {
  Printer::print("RManager", "bitmap fonts are not available", name);
  return false;
}

std::shared_ptr<platform::display::BitmapFont> find(const std::string&) { return nullptr; }

}  // namespace physics::BitmapFontBridge
