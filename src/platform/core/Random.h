#pragma once
// Random: the program's one source of ordinary randomness (zero errors of new
// instruments, colours, identifiers), held in the Context. It starts from a
// fixed seed, so a test or a deterministic run repeats draw for draw; the
// running program reseeds it from the OS at start. Not for secrets: tokens
// and passwords take RandomBytes.

#include <cstdint>
#include <random>

namespace platform::core {

class Random {
 public:
  // The seed a new source starts from (every Context reset makes a new one).
  static constexpr std::uint64_t kDefaultSeed = 0x6C616262656E6368;  // "labbench"

  // The Context's source.
  static Random& instance();

  void seed(std::uint64_t value) { engine_.seed(value); }
  // Reseeds from the OS: runs that should not repeat.
  void seedFromEntropy();
  // A double in [0, 1), from 53 random bits.
  double uniform01();
  // An integer in [lo, hi], both included; lo when hi < lo.
  std::int64_t uniformInt(std::int64_t lo, std::int64_t hi);

 private:
  // The engine's output is fixed by the standard, and the two draws above are
  // our own arithmetic, so a seed gives the same numbers on every platform.
  std::mt19937_64 engine_{kDefaultSeed};
};

}  // namespace platform::core
