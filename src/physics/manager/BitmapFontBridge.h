#pragma once
// BitmapFontBridge: the resource manager's way to the display library's
// registry of bitmap fonts, kept in one place so that the manager does not
// depend on how the registry is reached.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Texture.h"

namespace platform::display {
class BitmapFont;
}

namespace physics::BitmapFontBridge {

// A font of that name is registered.
bool has(const std::string& name);
// Makes a font of `page` described by the BMFont XML `descriptor` and
// registers it under `name`; false when that fails.
bool add(const std::string& name, std::shared_ptr<platform::display::Texture> page,
         std::string_view descriptor);
// The registered font, or null.
std::shared_ptr<platform::display::BitmapFont> find(const std::string& name);

}  // namespace physics::BitmapFontBridge
