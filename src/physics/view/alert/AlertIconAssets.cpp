/*
 * Creates the two faces and the spinner together on the first request for one of them, and hands
 * out the same objects afterwards from one holder kept in the current context.
 */
#include "physics/view/alert/AlertIconAssets.h"

#include "physics/manager/RManager.h"
#include "physics/manager/TextureStr.h"
#include "platform/core/Context.h"

namespace physics {

struct AlertIconAssets::Pictures {
  std::shared_ptr<platform::display::Image> failure, success;
  std::shared_ptr<Loading> spinner;
};

AlertIconAssets::Pictures& AlertIconAssets::pictures() {
  auto& p = platform::core::Context::current().instance<Pictures>();
  // The spinner doubles as the "already made" mark for the whole set; it is assigned last, after
  // both faces.
  if (!p.spinner) {
    auto& resources = RManager::getInstance();
    p.failure = resources.getImage(TextureStr::TEXTURE_ATLAS1, "failure_face");
    p.success = resources.getImage(TextureStr::TEXTURE_ATLAS1, "successful_face");
    p.spinner = Loading::create();
  }
  return p;
}

std::shared_ptr<platform::display::Image> AlertIconAssets::failureFace() { return pictures().failure; }
std::shared_ptr<platform::display::Image> AlertIconAssets::successfulFace() { return pictures().success; }
std::shared_ptr<Loading> AlertIconAssets::loading() { return pictures().spinner; }

}  // namespace physics
