#pragma once
// BaseSprite: the container every view, panel, bar and apparatus is built
// on. Its protected look-ups are the usual way to the resource manager, the
// skin table and the language table; they ask those singletons every time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "physics/manager/Picture.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "skin/IComponentSkin.h"

namespace platform::display {
class BitmapFont;
}

namespace physics {

class QXSound;

class BaseSprite : public platform::display::Sprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.base::BaseSprite";
  static std::shared_ptr<BaseSprite> create() { return std::shared_ptr<BaseSprite>(new BaseSprite()); }

  // The qualified class name of the object's own class; derived classes
  // give theirs (the skin table is keyed by it).
  virtual std::string qualifiedClassName() const { return kClassName; }
  std::string className() const override { return "BaseSprite"; }

 protected:
  BaseSprite() = default;

  // The skin object stored under qualifiedClassName(), or null.
  std::shared_ptr<skin::IComponentSkin> getSkin() const;
  bool addBitmapFont(const std::string& name, const Picture& picture, std::string_view descriptor);
  // Apparatus register their own atlases with this in their constructors; a
  // second registration of a name is refused and changes nothing.
  bool addTextureAtlas(const std::string& name, const Picture& picture, std::string_view descriptor);
  // A new image; an empty one (and a log line) when the texture is missing.
  std::shared_ptr<platform::display::Image> getImage(const std::string& atlas, const std::string& name);
  std::shared_ptr<platform::display::Texture> getTextureByName(const std::string& name);
  // A texture or null.
  std::shared_ptr<platform::display::Texture> getTexture(const std::string& atlas, const std::string& name);
  // The textures of a frame sequence, in name order.
  std::vector<std::shared_ptr<platform::display::Texture>> getTextures(const std::string& atlas,
                                                                       const std::string& prefix);
  std::shared_ptr<platform::display::BitmapFont> getBitmapFont(const std::string& name);
  // A new sound wrapper.
  std::shared_ptr<QXSound> getSound(const std::string& name);
  // The text of the language element named `key`, or "" when there is
  // none. Unlike Locale::getProperty it neither unwraps "${...}" nor falls
  // back to the key.
  std::string getLocaleString(const std::string& key) const;
  // Locale::getPropertyAsNumber.
  double getPropertyAsNumber(const std::string& key) const;
  // Sends "DEL_ONE_EQUIPMENT" with the parent (the equipment shell holding
  // this object, as a shared_ptr<DisplayObject>; no body without a parent)
  // and no type: the bench removes that shell.
  void removeAndDispose();
};

}  // namespace physics
