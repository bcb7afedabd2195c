#pragma once
// UnsavedChanges: whether the bench holds changes not yet saved. Every step
// the undo history records, undoes or redoes sets it; saving, opening, a new
// or cleared bench and logging out clear it. New asks first while it is set.
// Kept in the Context, so each test starts with a bench that has none.

namespace physics {

class UnsavedChanges {
 public:
  static bool any();
  static void note();
  static void clear();
};

}  // namespace physics
