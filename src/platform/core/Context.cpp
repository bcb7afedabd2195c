#include "platform/core/Context.h"

namespace platform::core {

Context& Context::current() {
  static Context context;
  return context;
}

void Context::reset() {
  // Destroy in reverse creation order; a destructor may still look up an
  // older instance, so each is removed from the map only as it goes.
  while (!order_.empty()) {
    auto key = order_.back();
    order_.pop_back();
    auto it = slots_.find(key);
    if (it == slots_.end()) continue;
    std::shared_ptr<void> doomed = std::move(it->second);
    slots_.erase(it);
    doomed.reset();
  }
  slots_.clear();
  auto hooks = resetHooks_;
  for (auto& h : hooks) h();
}

}  // namespace platform::core
