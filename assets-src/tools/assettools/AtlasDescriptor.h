#pragma once
// AtlasDescriptor: the XML that names the regions of an atlas picture, in the
// form the program's texture atlases read:
//   <TextureAtlas imagePath="common_atlas.png">
//     <SubTexture name="thruster" x="0" y="0" width="90" height="40"
//                 frameX="-3" frameY="-1" frameWidth="96" frameHeight="42"/>
//   </TextureAtlas>
// x, y, width, height: the stored (trimmed) pixels in the picture. The frame,
// present only when transparent borders were trimmed, is the full picture's
// rectangle relative to the stored pixels: frameX and frameY are minus the
// trimmed left and top borders, frameWidth and frameHeight the full size.

#include <optional>
#include <string>
#include <vector>

#include "assettools/RgbaImage.h"

namespace assettools {

struct AtlasRegion {
  std::string name;
  PixelRect rect;        // the stored pixels in the atlas picture
  bool trimmed = false;  // whether the frame below is written
  PixelRect frame;       // x, y ≤ 0: minus the trimmed borders; the full width and height
  bool operator==(const AtlasRegion&) const = default;
};

class AtlasDescriptor {
 public:
  // The descriptor's XML text for the picture file `imagePath`; regions in the order given.
  static std::string toXml(const std::string& imagePath, const std::vector<AtlasRegion>& regions);
  // The regions of a descriptor, in document order; nullopt (and the reason) when the
  // text is not a TextureAtlas document.
  static std::optional<std::vector<AtlasRegion>> parse(const std::string& xml, std::string* error = nullptr);
  // The full picture of one region, rebuilt from the atlas picture: the stored
  // pixels at their place in the frame, transparent elsewhere.
  static RgbaImage extract(const RgbaImage& atlas, const AtlasRegion& region);
};

}  // namespace assettools
