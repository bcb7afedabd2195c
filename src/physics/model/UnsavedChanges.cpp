/*
 * The three static calls read or set one flag kept in the current Context, so callers share it
 * without passing an object around.
 */
#include "physics/model/UnsavedChanges.h"

#include "platform/core/Context.h"

namespace physics {

namespace {
struct UnsavedState {
  bool any = false;
};
UnsavedState& state() { return platform::core::Context::current().instance<UnsavedState>(); }
}  // namespace

bool UnsavedChanges::any() { return state().any; }
void UnsavedChanges::note() { state().any = true; }
void UnsavedChanges::clear() { state().any = false; }

}  // namespace physics
