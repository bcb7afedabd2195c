#pragma once
// RManager: the way to the resource manager. The first getInstance() makes
// it and starts the preload of the application folder's assets.

#include "physics/manager/IRManager.h"

namespace physics {

class RManager {
 public:
  RManager() = delete;  // never made: only the accessor exists
  static IRManager& getInstance();
};

}  // namespace physics
