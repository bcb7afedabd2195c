#pragma once
// UNTexture: slices a page texture into the named regions of its atlas
// description. Regions are neither trimmed nor rotated; when two share a
// name the first in the description counts.

#include <map>
#include <memory>
#include <string>

#include "tavra/tooles/LibObj.h"
#include "tavra/tooles/LibraryFile.h"

namespace tavra {

class UNTexture {
 public:
  // Enters every region of `xml` into `o`: its texture (a view on `t` in
  // page pixels), its rectangle in display units (page pixels / `scale`) and
  // the page.
  static void unTexture(const std::shared_ptr<platform::display::Texture>& t, const LibraryFile::Atlas& xml,
                        std::map<std::string, LibObj::TextureObject>& o, double scale);
};

}  // namespace tavra
