/*
 * Keeps one resource manager per context, made on first use.
 */
#include "physics/manager/RManager.h"

#include "physics/manager/RManagerImpl.h"
#include "platform/core/Context.h"

namespace physics {

IRManager& RManager::getInstance() {
  auto& ctx = platform::core::Context::current();
  if (auto* existing = ctx.find<IRManager>()) return *existing;
  auto manager = std::make_shared<RManagerImpl>();
  // Stored before the preload starts, so a nested getInstance() finds this manager.
  ctx.put<IRManager>(manager);
  manager->startPreload();
  return *manager;
}

}  // namespace physics
