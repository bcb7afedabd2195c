#pragma once
// SetMaterialProxy ("setMaterialProxy"): hands out the surface textures of
// the "setMaterialTexture" atlas by material name. It is registered with the
// mechanics proxies; the material commands draw their surfaces through
// MaterialUtil, so nothing in the program retrieves it today.

#include <memory>
#include <string>

#include "platform/mvc/Proxy.h"

namespace platform::display {
class Texture;
}

namespace mech {

class SetMaterialProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "setMaterialProxy";

  SetMaterialProxy() : Proxy(NAME) {}

  // The texture of that name in the "setMaterialTexture" atlas (the
  // resource manager's look-up, common atlases last); null when none has it.
  std::shared_ptr<platform::display::Texture> getTexture(const std::string& materialName) const;
};

}  // namespace mech
