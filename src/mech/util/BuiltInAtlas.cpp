#include "mech/util/BuiltInAtlas.h"

#include "assets/EmbeddedAssets.h"
#include "physics/manager/RManager.h"

namespace mech {

bool BuiltInAtlas::ensure(const std::string& atlas, const std::string& probe) {
  auto& manager = physics::RManager::getInstance();
  if (manager.getTexture(atlas, probe)) return true;
  auto picture = assets::EmbeddedAssets::atlasPicture(atlas);
  auto descriptor = assets::EmbeddedAssets::atlasDescriptor(atlas);
  return picture && descriptor && manager.addTextureAtlas(atlas, physics::Picture::encoded(*picture), *descriptor);
}

}  // namespace mech
