/*
 * Forwards the name to the shared resource manager with the atlas fixed, and keeps no textures
 * itself, so each call is a fresh look-up.
 */
#include "mech/command/SetMaterialProxy.h"

#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"

namespace mech {

std::shared_ptr<platform::display::Texture> SetMaterialProxy::getTexture(const std::string& materialName) const {
  return physics::RManager::getInstance().getTexture(physics::ThermalTextureStr::SET_MATERIAL_TEXTURE,
                                                     materialName);
}

}  // namespace mech
