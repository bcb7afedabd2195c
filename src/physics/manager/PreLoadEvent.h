#pragma once
// PreLoadEvent: what the resource manager tells about its preload.
// "progress": `progress` is the fraction done, 0 to 1, never decreasing;
// "loadComplete": once, after every preloaded atlas is registered.

#include <string>

namespace physics {

struct PreLoadEvent {
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* LOAD_COMPLETE = "loadComplete";

  std::string type;
  double progress = 0;
};

}  // namespace physics
