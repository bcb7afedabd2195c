#pragma once
// The kinds of interaction between two bodies, and what listeners hear.

namespace platform::phys {

// Bit flags: a listener may name several kinds.
enum class InteractionType : unsigned { None = 0, Collision = 1, Sensor = 2, Fluid = 4, Any = 7 };

constexpr unsigned bits(InteractionType t) { return static_cast<unsigned>(t); }
constexpr bool covers(InteractionType mask, InteractionType kind) { return (bits(mask) & bits(kind)) != 0; }

enum class CbEvent { Begin, Ongoing, End };

// The answer of a pre-listener for one step of contact. Pre-listeners run in
// every step of contact, so each answer holds for that step; the _ONCE forms
// mean the same and are there for callers that name them.
enum class PreFlag { Accept, Ignore, AcceptOnce, IgnoreOnce };

constexpr bool accepts(PreFlag f) { return f == PreFlag::Accept || f == PreFlag::AcceptOnce; }

}  // namespace platform::phys
