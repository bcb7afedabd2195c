/*
 * Loads the spring pictures on demand: each texture lookup first makes sure the atlas is entered,
 * so callers need no set-up call. Images and the wire height are both built on that lookup and
 * cope with a missing picture.
 */
#include "mech/joint/SpringJointArt.h"

#include "assets/EmbeddedAssets.h"
#include "physics/manager/RManager.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace mech {

void SpringJointArt::registerAtlas() {
  auto& manager = physics::RManager::getInstance();
  // Finding this one picture counts as proof that the atlas is in.
  if (manager.getTexture(ATLAS, HOU)) return;
  auto picture = assets::EmbeddedAssets::atlasPicture(ATLAS);
  auto descriptor = assets::EmbeddedAssets::atlasDescriptor(ATLAS);
  // If either half is absent nothing is entered, and the next lookup tries again.
  if (picture && descriptor) manager.addTextureAtlas(ATLAS, physics::Picture::encoded(*picture), *descriptor);
}

std::shared_ptr<platform::display::Texture> SpringJointArt::texture(const char* name) {
  registerAtlas();
  return physics::RManager::getInstance().getTexture(ATLAS, name);
}

std::shared_ptr<platform::display::Image> SpringJointArt::piece(const char* name, const char* pivotOf) {
  auto own = texture(name);
  if (!own) return nullptr;
  auto pivot = pivotOf ? texture(pivotOf) : own;
  // An unknown pivot picture falls back to the image's own centre.
  if (!pivot) pivot = own;
  auto image = platform::display::Image::create(own);
  image->setPivotX(pivot->width() / 2);
  image->setPivotY(pivot->height() / 2);
  image->setTouchable(false);
  return image;
}

double SpringJointArt::houHeight() {
  auto hou = texture(HOU);
  return hou ? hou->height() : HOU_HEIGHT;
}

}  // namespace mech
