/*
 * Gives derived display objects short protected calls to the program's shared services. Resource
 * requests go to RManager, texts and numbers to Locale, skins to SkinConfig, and removal goes out
 * as a notification. Nothing is cached here, so each call reflects what those singletons hold at
 * that moment, and a texture must be registered before it is asked for.
 */
#include "physics/base/BaseSprite.h"

#include "physics/data/AppStr.h"
#include "physics/manager/RManager.h"
#include "physics/media/QXSound.h"
#include "physics/model/Locale.h"
#include "physics/utils/SkinConfig.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::display::Texture;

std::shared_ptr<skin::IComponentSkin> BaseSprite::getSkin() const {
  // The name comes from a virtual method, so a derived class that does not override it shares its
  // base's skin entry.
  return SkinConfig::getInstance().getSkinByName(qualifiedClassName());
}

bool BaseSprite::addBitmapFont(const std::string& name, const Picture& picture, std::string_view descriptor) {
  return RManager::getInstance().addBitmapFont(name, picture, descriptor);
}

bool BaseSprite::addTextureAtlas(const std::string& name, const Picture& picture,
                                 std::string_view descriptor) {
  return RManager::getInstance().addTextureAtlas(name, picture, descriptor);
}

std::shared_ptr<platform::display::Image> BaseSprite::getImage(const std::string& atlas,
                                                               const std::string& name) {
  return RManager::getInstance().getImage(atlas, name);
}

std::shared_ptr<Texture> BaseSprite::getTextureByName(const std::string& name) {
  return RManager::getInstance().getTextureByName(name);
}

std::shared_ptr<Texture> BaseSprite::getTexture(const std::string& atlas, const std::string& name) {
  return RManager::getInstance().getTexture(atlas, name);
}

std::vector<std::shared_ptr<Texture>> BaseSprite::getTextures(const std::string& atlas,
                                                              const std::string& prefix) {
  return RManager::getInstance().getTextures(atlas, prefix);
}

std::shared_ptr<platform::display::BitmapFont> BaseSprite::getBitmapFont(const std::string& name) {
  return RManager::getInstance().getBitmapFont(name);
}

std::shared_ptr<QXSound> BaseSprite::getSound(const std::string& name) {
  return RManager::getInstance().getSound(name);
}

std::string BaseSprite::getLocaleString(const std::string& key) const {
  return Locale::getInstance().elementText(key);
}

double BaseSprite::getPropertyAsNumber(const std::string& key) const {
  return Locale::getInstance().getPropertyAsNumber(key);
}

void BaseSprite::removeAndDispose() {
  // The object does not detach itself; it only names its parent in the message. Without a parent
  // the body stays empty and the notification is still sent. The shared pointer in the body keeps
  // the parent alive while the notification is handled.
  platform::core::Body body;
  if (auto* shell = parent()) body = platform::core::Body(shell->shared_from_this());
  platform::mvc::Facade::current().sendNotification(AppStr::DEL_ONE_EQUIPMENT, body);
}

}  // namespace physics
