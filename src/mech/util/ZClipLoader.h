#pragma once
// ZClipLoader: the animation player behind the body utilities' library
// requests: libraries load through the player's loader and cache, and each
// request gets a new clip of its library's "root" record.

#include <functional>
#include <string>

#include "mech/util/BodyUtil.h"

namespace mech {

class ZClipLoader : public BodyUtil::AnimationLoader {
 public:
  void addLoad(const std::string& fileName, const std::string& resDir) override;
  void loadQueue(std::function<void(double progress)> onProgress) override;
  // Null when the library did not load.
  BodyUtil::ViewPtr makeClip(const std::string& library) override;
};

}  // namespace mech
