#pragma once
// LibObj: an animation library in memory. `data` is the file's object as
// read (its clips under "mcObjs", its optional "clipping", "imgScale",
// "jpgGroup" and "otherGroup"), less what moved into typed members: the
// pages, the sounds and, once loaded, the texture map `ts` of picture name →
// region. Region rectangles are in display units (page pixels / `scale`);
// region textures are views on their page, in page pixels. Clips of one
// library share its expanded key frames (layerFrames).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "tavra/movie/FrameList.h"

namespace tavra {

class LibObj {
 public:
  struct TextureObject {
    std::shared_ptr<platform::display::Texture> t;      // the region, a view on the page
    platform::display::Rectangle rect;                  // the region in display units
    std::shared_ptr<platform::display::Texture> src_t;  // the page
  };
  struct Page {
    std::string name;
    std::optional<std::string> xml;     // the atlas description, until the texture exists
    std::vector<std::uint8_t> imgBa;    // the page image carried in memory (parseLib)
    std::optional<std::string> xmlStr;  // its description, carried with imgBa
    std::shared_ptr<platform::display::Texture> t;
    bool tr = false;                    // a restore handler re-reads imagePath
    std::string imagePath;              // the full path of the page image
  };
  using SoundData = std::shared_ptr<const std::vector<std::uint8_t>>;

  // The library of a checked library object (LibraryFile::check).
  static std::shared_ptr<LibObj> fromValue(platform::core::Value library);

  platform::core::Value data;
  std::string fileName;
  double scale = 1;
  std::string path;  // the load entry's path; empty for in-memory libraries
  std::vector<Page> imgArr;
  std::optional<std::map<std::string, TextureObject>> ts;
  // Sound name → MP3 data; one shared array per sound, so that its identity
  // names the sound in the player's tables.
  std::map<std::string, SoundData> sObj;

  // The clip record `name`, or undefined.
  const platform::core::Value& clip(const std::string& name) const { return data["mcObjs"][name]; }
  // The layers' frames of the record `name`, expanded on first use.
  const std::vector<FrameList::Frames>& layerFrames(const std::string& name);

 private:
  std::map<std::string, std::vector<FrameList::Frames>> expanded_;
};

using LibPtr = std::shared_ptr<LibObj>;

}  // namespace tavra
