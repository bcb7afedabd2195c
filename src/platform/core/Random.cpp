#include "platform/core/Random.h"

#include "platform/core/Context.h"

namespace platform::core {

Random& Random::instance() { return Context::current().instance<Random>(); }

void Random::seedFromEntropy() {
  std::random_device device;
  seed((std::uint64_t(device()) << 32) ^ device());
}

double Random::uniform01() { return double(engine_() >> 11) * 0x1.0p-53; }

std::int64_t Random::uniformInt(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = std::uint64_t(hi) - std::uint64_t(lo) + 1;  // 0: the whole 64-bit range
  if (span == 0) return std::int64_t(engine_());
  // Rejects the 2^64 mod span lowest draws, so every value is equally likely.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t draw;
  do draw = engine_();
  while (draw < threshold);
  return std::int64_t(std::uint64_t(lo) + draw % span);
}

}  // namespace platform::core
