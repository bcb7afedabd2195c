#pragma once
// PNGManager: named pictures cut out of an atlas picture by its texture-atlas
// description (one element per sub-picture with name, x, y, width, height),
// for bodies shaped like a picture. A name finds the first entry whose name
// begins with it.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/render/Pixels.h"

namespace pugi {
class xml_node;
}

namespace mech {

class PNGManager {
 public:
  // The atlas picture (straight RGBA) and its description (XML text).
  PNGManager(platform::render::Pixels picture, const std::string& atlasXml);

  // A transparent bitmap of (width + addW) × (height + addH) holding the
  // region at its top-left corner; empty (0 × 0) when no entry matches or the
  // entry's numbers do not fit the picture.
  platform::render::Pixels getBitmapData(const std::string& name, double addW = 0, double addH = 0) const;
  // The same; kept for the callers that ask for a bitmap.
  platform::render::Pixels getBitmap(const std::string& name) const { return getBitmapData(name); }
  // An element as a record: its attributes as text, `nodeName`, and
  // `childArr` with its child elements; a text node gives its text.
  static platform::core::Value toObject(const pugi::xml_node& element);

  const std::vector<std::pair<std::string, platform::core::Value>>& entries() const { return entries_; }

 private:
  platform::render::Pixels picture_;
  std::vector<std::pair<std::string, platform::core::Value>> entries_;
};

}  // namespace mech
