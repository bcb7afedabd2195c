/*
 * Pins down the registry of callback types: its size and order, lookup by name, and the hook lists
 * drawn from it. Types are compared by pointer, because the accessors, the lookup and the lists
 * have to hand out the same objects. Each test resets the context before using the registry.
 */
#include <gtest/gtest.h>

#include <set>

#include "mech/util/CallbackTypeStr.h"
#include "platform/core/Context.h"

using mech::CallbackTypeStr;
using platform::core::Context;

namespace {
// Turns a list into names so that a failed order check prints readable text. Entries must not be
// null.
std::vector<std::string> names(const CallbackTypeStr::CbTypeList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t->name());
  return out;
}
}  // namespace

TEST(CallbackTypeStr, FortyThreeDistinctTypesInRegistryOrder) {
  Context::current().reset();
  const auto& all = CallbackTypeStr::all();
  ASSERT_EQ(all.size(), 43u);
  // Collects addresses, so an object registered twice would bring the count below 43.
  std::set<const void*> distinct;
  for (const auto& t : all) distinct.insert(t.get());
  EXPECT_EQ(distinct.size(), 43u);
  EXPECT_EQ(all.front(), CallbackTypeStr::SPRING_HOOK_THING());
  EXPECT_EQ(all[2], CallbackTypeStr::SPRING_HOOK());
  EXPECT_EQ(all[36], CallbackTypeStr::V_PAPER_HOCK());
  EXPECT_EQ(all.back(), CallbackTypeStr::LIQUID_CONTAINER());
  EXPECT_EQ(CallbackTypeStr::byName("NT_BALLT2"), CallbackTypeStr::NT_BALLT2());
  // An unknown name gives null, not a new type.
  EXPECT_EQ(CallbackTypeStr::byName("NO_SUCH_TYPE"), nullptr);
  // Made once: every use answers the same object.
  EXPECT_EQ(CallbackTypeStr::QX_CAR(), CallbackTypeStr::QX_CAR());
}

TEST(CallbackTypeStr, HookListsKeepTheirOrder) {
  Context::current().reset();
  EXPECT_EQ(names(CallbackTypeStr::OPTION_TOP()),
            (std::vector<std::string>{"SPRING_HOOK", "HOOK_BOTTOM_GOU", "CEIL_HOOK", "LEVER_HOOK_GOU",
                                      "PULLEY_HOOK", "RUBBER_BAND_HOCK"}));
  EXPECT_EQ(names(CallbackTypeStr::ALL_HOOK_ARY()),
            (std::vector<std::string>{"NAIL_CBTYPE_HOCK", "SPRING_HOOK", "HOOK_TOP_GOU", "RUBBER_BAND_HOCK",
                                      "NEW_RUBBER_HOCK", "HOOK_BOTTOM_GOU", "LEVER_HOOK_GOU", "WOOD_HOOK_GOU",
                                      "ALUMINUM_BLOCK", "PULLEY_HOOK", "CEIL_HOOK", "PLASTICPLATE_HOOK"}));
  // The lists hold the registry's own objects.
  EXPECT_EQ(CallbackTypeStr::OPTION_TOP()[0], CallbackTypeStr::SPRING_HOOK());
  EXPECT_EQ(CallbackTypeStr::ALL_HOOK_ARY()[0], CallbackTypeStr::NAIL_CBTYPE_HOCK());
}
