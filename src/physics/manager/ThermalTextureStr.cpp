/*
 * Keeps the one changeable atlas name in the context, so each context has its own value.
 */
#include "physics/manager/ThermalTextureStr.h"

#include "platform/core/Context.h"

namespace physics {

namespace {
struct HoseNodeSlot {
  std::string name = "hoseNode";
};
}  // namespace

std::string& ThermalTextureStr::HOSE_NODE() {
  return platform::core::Context::current().instance<HoseNodeSlot>().name;
}

}  // namespace physics
