/*
 * Passes the address to the runtime's URL opener and returns its answer unchanged.
 */
#include "physics/utils/OpenWindow.h"

#include "platform/runtime/RuntimeServices.h"

namespace physics {

bool OpenWindow::open(const std::string& url) {
  return platform::runtime::RuntimeServices::instance().urlOpener().open(url);
}

}  // namespace physics
