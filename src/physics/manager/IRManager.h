#pragma once
// IRManager: the resource manager, the one owner of the program's pictures,
// bitmap fonts and sounds. Views ask for textures by atlas and texture name,
// register their own atlases, and ask for sounds by name. It tells about its
// preload through PreLoadEvents ("progress", then "loadComplete" once).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "physics/manager/Picture.h"
#include "physics/manager/PreLoadEvent.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Sound.h"

namespace platform::display {
class BitmapFont;
}

namespace physics {

class QXSound;

class IRManager {
 public:
  using Listener = std::function<void(const PreLoadEvent&)>;
  using ListenerId = std::uint64_t;

  virtual ~IRManager() = default;

  // Subscribes to "progress" or "loadComplete"; listeners run in the order
  // they subscribed.
  virtual ListenerId addEventListener(const std::string& type, Listener listener) = 0;
  virtual void removeEventListener(const std::string& type, ListenerId id) = 0;

  // Registers a bitmap font from its page picture and its descriptor (BMFont
  // XML). False when the name is taken or no texture could be made.
  virtual bool addBitmapFont(const std::string& name, const Picture& picture,
                             std::string_view descriptor) = 0;
  // Registers an atlas of the picture, described by `descriptor` (the XML of
  // TextureAtlas). False when the name is taken (the first atlas stays) or
  // nothing could be built.
  virtual bool addTextureAtlas(const std::string& name, const Picture& picture,
                               std::string_view descriptor) = 0;
  // As addTextureAtlas; then, whatever the result, the name joins the
  // common atlases, which every look-up tries last.
  virtual bool addTextureAtlasInCommon(const std::string& name, const Picture& picture,
                                       std::string_view descriptor) = 0;
  // The registered bitmap font, or null.
  virtual std::shared_ptr<platform::display::BitmapFont> getBitmapFont(const std::string& name) = 0;
  // A texture, first hit winning: the atlas's texture named exactly `name`;
  // the atlas's first texture (name order ignoring case) whose name begins
  // with `name`; the texture named exactly `name` in each common atlas in
  // the order they were added; else null.
  virtual std::shared_ptr<platform::display::Texture> getTexture(const std::string& atlas,
                                                                 const std::string& name) = 0;
  // A single picture the preload loaded, by its file name without
  // extension ("texture_atlas1"), or null.
  virtual std::shared_ptr<platform::display::Texture> getTextureByName(const std::string& name) = 0;
  // A new image of getTexture(atlas, name). A missing texture is logged as
  // "<atlas>:<name>找不到" and gives an empty image, so a view still builds.
  virtual std::shared_ptr<platform::display::Image> getImage(const std::string& atlas,
                                                             const std::string& name) = 0;
  // The atlas's textures whose names begin with `prefix`, in name order
  // ignoring case (a frame sequence "lock0000", "lock0001" ...); empty when
  // none match or the atlas is unknown.
  virtual std::vector<std::shared_ptr<platform::display::Texture>> getTextures(const std::string& atlas,
                                                                               const std::string& prefix) = 0;
  // A new wrapper of the sound stored under `name` (a sound that plays
  // nothing when none is).
  virtual std::shared_ptr<QXSound> getSound(const std::string& name) = 0;
  virtual void addSound(const std::string& name, std::shared_ptr<platform::runtime::Sound> sound) = 0;
};

}  // namespace physics
