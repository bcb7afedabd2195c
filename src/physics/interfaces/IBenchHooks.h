#pragma once
// IBenchHooks: the optional calls the bench makes on apparatus of the other
// subject categories. checkCannotDragFun true: a touch on the apparatus takes
// and raises nothing. bindEquipment, when a bench drag ends: true removes and
// disposes the apparatus's shell.

namespace physics {

class IBenchHooks {
 public:
  virtual ~IBenchHooks() = default;
  virtual bool checkCannotDragFun() { return false; }
  virtual bool bindEquipment() { return false; }
};

}  // namespace physics
