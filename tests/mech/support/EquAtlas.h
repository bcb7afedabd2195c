#pragma once
// An apparatus atlas of the application folder (assets/equ_assets/<name>)
// put into a fresh resource manager of the context, so that the apparatus's pictures
// have their sizes and take touches as on the bench.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "physics/manager/RManagerImpl.h"
#include "platform/core/Context.h"

namespace mechtest {

// False when the atlas is not there.
inline bool loadEquAtlas(const std::string& appDir, const std::string& name) {
  auto manager = std::make_shared<physics::RManagerImpl>();
  platform::core::Context::current().put<physics::IRManager>(manager);
  const std::string atlas = appDir + "/assets/equ_assets/" + name;
  std::ifstream in(atlas + ".xml", std::ios::binary);
  std::ostringstream xml;
  xml << in.rdbuf();
  return manager->addTextureAtlas(name, physics::Picture::file(atlas + ".png"), xml.str());
}

}  // namespace mechtest
