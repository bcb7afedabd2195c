/*
 * Expands one macro list into the callback types, their accessors and the full list, so the three
 * stay in step. Accessors and lookups read one Registry held by the current Context, which is why
 * the same name yields the same type object throughout.
 */
#include "mech/util/CallbackTypeStr.h"

#include "platform/core/Context.h"

namespace mech {
namespace {

using platform::phys::CbType;

struct Registry {
#define LB_MECH_MAKE_TYPE(name) const CallbackTypeStr::CbTypePtr name = CbType::create(#name);
  // These members must stay declared above the lists: members are initialised in declaration
  // order, and the lists copy these pointers.
  LB_MECH_CALLBACK_TYPES(LB_MECH_MAKE_TYPE)
#undef LB_MECH_MAKE_TYPE

  const CallbackTypeStr::CbTypeList optionTop{SPRING_HOOK,    HOOK_BOTTOM_GOU, CEIL_HOOK,
                                              LEVER_HOOK_GOU, PULLEY_HOOK,     RUBBER_BAND_HOCK};
  const CallbackTypeStr::CbTypeList allHooks{
      NAIL_CBTYPE_HOCK, SPRING_HOOK,   HOOK_TOP_GOU,   RUBBER_BAND_HOCK, NEW_RUBBER_HOCK, HOOK_BOTTOM_GOU,
      LEVER_HOOK_GOU,   WOOD_HOOK_GOU, ALUMINUM_BLOCK, PULLEY_HOOK,      CEIL_HOOK,       PLASTICPLATE_HOOK};
#define LB_MECH_LIST_TYPE(name) name,
  const CallbackTypeStr::CbTypeList all{LB_MECH_CALLBACK_TYPES(LB_MECH_LIST_TYPE)};
#undef LB_MECH_LIST_TYPE
};

const Registry& registry() { return platform::core::Context::current().instance<Registry>(); }

}  // namespace

#define LB_MECH_DEFINE_TYPE(name) \
  const CallbackTypeStr::CbTypePtr& CallbackTypeStr::name() { return registry().name; }
LB_MECH_CALLBACK_TYPES(LB_MECH_DEFINE_TYPE)
#undef LB_MECH_DEFINE_TYPE

const CallbackTypeStr::CbTypeList& CallbackTypeStr::OPTION_TOP() { return registry().optionTop; }
const CallbackTypeStr::CbTypeList& CallbackTypeStr::ALL_HOOK_ARY() { return registry().allHooks; }
const CallbackTypeStr::CbTypeList& CallbackTypeStr::all() { return registry().all; }

CallbackTypeStr::CbTypePtr CallbackTypeStr::byName(std::string_view name) {
  // A linear scan comparing the text given to each type at creation, which is its constant's name;
  // matching is exact, including case.
  for (const CbTypePtr& t : registry().all)
    if (t->name() == name) return t;
  return nullptr;
}

}  // namespace mech
