#pragma once
// The engine, for the adapter's own sources only: never include this from a
// public header. The private header (needed for our constraint classes and
// for reading arbiters) declares its functions without C linkage guards.

#include <chipmunk/chipmunk.h>
extern "C" {
#include <chipmunk/chipmunk_private.h>
#include <chipmunk/chipmunk_unsafe.h>
}

#include "platform/phys/Vec2.h"

static_assert(CP_VERSION_MAJOR == 7 && CP_VERSION_MINOR == 0 && CP_VERSION_RELEASE == 3,
              "the adapter reads Chipmunk 7.0.3's private structures");

namespace platform::phys::cp {

inline cpVect v(Vec2 p) { return cpv(p.x, p.y); }
inline Vec2 v(cpVect p) { return {p.x, p.y}; }

// Largest magnitude the adapter hands to the engine for a coordinate or a
// speed: far beyond any stage (2048 px wide), small enough that products of
// two such numbers stay finite.
inline constexpr double kMaxMagnitude = 1e12;

inline bool sane(double x) { return std::isfinite(x) && std::fabs(x) <= kMaxMagnitude; }
inline bool sane(Vec2 p) { return sane(p.x) && sane(p.y); }

// The engine checks a whole body whenever one of its setters is called:
// before calling one, put right any motion that a runaway setup made
// non-finite (positions stay as they are; the adapter never makes them so).
inline void sanitize(cpBody* b) {
  auto bad = [](cpVect p) { return !std::isfinite(p.x) || !std::isfinite(p.y); };
  if (bad(b->v)) b->v = cpvzero;
  if (bad(b->v_bias)) b->v_bias = cpvzero;
  if (bad(b->f)) b->f = cpvzero;
  if (!std::isfinite(b->w)) b->w = 0;
  if (!std::isfinite(b->w_bias)) b->w_bias = 0;
  if (!std::isfinite(b->t)) b->t = 0;
}

}  // namespace platform::phys::cp
