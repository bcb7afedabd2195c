/*
 * Forwards library requests to the shared ZAssetManager and keeps no state of its own. Names are
 * queued first, the queue is then run with a progress callback, and clips are made from the
 * libraries the manager returns.
 */
#include "mech/util/ZClipLoader.h"

#include "tavra/movie/ZClip.h"
#include "tavra/tooles/ZAssetManager.h"

namespace mech {

void ZClipLoader::addLoad(const std::string& fileName, const std::string& resDir) {
  tavra::ZAssetManager::getInstance().addLoad(fileName, {}, {}, {}, {}, resDir);
}

void ZClipLoader::loadQueue(std::function<void(double progress)> onProgress) {
  tavra::ZAssetManager::getInstance().loadQueue(std::move(onProgress));
}

BodyUtil::ViewPtr ZClipLoader::makeClip(const std::string& library) {
  auto lib = tavra::ZAssetManager::getInstance().getLibObj(library);
  return lib ? tavra::ZClip::create(lib) : nullptr;
}

}  // namespace mech
