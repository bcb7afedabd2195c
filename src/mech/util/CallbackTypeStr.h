#pragma once
// CallbackTypeStr: the registry of the interaction callback types by which
// hooks, carts, tapes and containers recognise each other in the physics
// world, and the two lists of hook types that hooks test against. Each type
// is made once per program (it lives in the Context) and never replaced; only
// its identity matters, its name is for logs.

#include <string_view>

#include "platform/phys/CbType.h"

namespace mech {

// The 43 types in registry order.
#define LB_MECH_CALLBACK_TYPES(X) \
  X(SPRING_HOOK_THING)            \
  X(SPRING_TOP_HOCK)              \
  X(SPRING_HOOK)                  \
  X(HOOK_TOP_GOU)                 \
  X(RUBBER_BAND_HOCK)             \
  X(NEW_RUBBER_HOCK)              \
  X(HOOK_BOTTOM_GOU)              \
  X(LEVER_HOOK_GOU)               \
  X(WOOD_HOOK_GOU)                \
  X(OVERFLOW_CUP_HOCK)            \
  X(LA_HOOK)                      \
  X(LITTLE_PAIL_HOCK)             \
  X(WATER_BEAKER)                 \
  X(PASECAL_TOU)                  \
  X(NT_BALL)                      \
  X(NT_BALLT1)                    \
  X(NT_BALLT2)                    \
  X(ALUMINUM_BLOCK)               \
  X(AIRTRACK_CAR)                 \
  X(PULLEY_HOOK)                  \
  X(CEIL_HOOK)                    \
  X(PLASTICPLATE_HOOK)            \
  X(PHASE_BALL)                   \
  X(PHASE_DOT)                    \
  X(HTICKER_TIMER)                \
  X(LONG_BOARD)                   \
  X(H_PAPER_TICKER)               \
  X(TICKER_CARBON)                \
  X(PULLEY_TICK_CAR)              \
  X(QXCAR_RUBBER_HOCK)            \
  X(PULLEY_TICK_HOCK)             \
  X(QX_DESK)                      \
  X(PULLEY_BOARD_HOCK)            \
  X(WEIGHT_HOCK)                  \
  X(QX_CAR)                       \
  X(QX_CAR_WHEEL)                 \
  X(V_PAPER_HOCK)                 \
  X(WOOD_PAD)                     \
  X(LONG_BOARD_HOCK)              \
  X(ONE_HOCK)                     \
  X(NAIL_CBTYPE)                  \
  X(NAIL_CBTYPE_HOCK)             \
  X(LIQUID_CONTAINER)

class CallbackTypeStr {
 public:
  using CbTypePtr = platform::phys::CbTypePtr;
  using CbTypeList = platform::phys::CbTypeList;

  // One accessor per type, e.g. CallbackTypeStr::SPRING_HOOK().
#define LB_MECH_DECLARE_TYPE(name) static const CbTypePtr& name();
  LB_MECH_CALLBACK_TYPES(LB_MECH_DECLARE_TYPE)
#undef LB_MECH_DECLARE_TYPE

  // The hooks an upper hook (a ring, a wood-block hook, a rubber-band end)
  // may hang from: SPRING_HOOK, HOOK_BOTTOM_GOU, CEIL_HOOK, LEVER_HOOK_GOU,
  // PULLEY_HOOK, RUBBER_BAND_HOCK. Read-only: take a copy to change it.
  static const CbTypeList& OPTION_TOP();
  // The twelve hook types a hook that hits all hooks listens for, from
  // NAIL_CBTYPE_HOCK to PLASTICPLATE_HOOK.
  static const CbTypeList& ALL_HOOK_ARY();

  // All 43 types in registry order.
  static const CbTypeList& all();
  // The type of that constant name ("SPRING_HOOK"), or null.
  static CbTypePtr byName(std::string_view name);
};

}  // namespace mech
