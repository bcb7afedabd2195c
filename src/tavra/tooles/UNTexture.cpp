#include "tavra/tooles/UNTexture.h"

#include "platform/display/SubTexture.h"

namespace tavra {

void UNTexture::unTexture(const std::shared_ptr<platform::display::Texture>& t, const LibraryFile::Atlas& xml,
                          std::map<std::string, LibObj::TextureObject>& o, double scale) {
  if (!t) return;
  if (!(scale > 0)) scale = 1;
  // The last region first, so that the first of two with one name stays.
  for (auto it = xml.regions.rbegin(); it != xml.regions.rend(); ++it) {
    platform::display::Rectangle pixels{it->x, it->y, it->width, it->height};
    platform::display::Rectangle units{it->x / scale, it->y / scale, it->width / scale, it->height / scale};
    o[it->name] = {platform::display::SubTexture::create(t, pixels), units, t};
  }
}

}  // namespace tavra
