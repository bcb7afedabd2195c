#pragma once
// ISensor: an item whose body may detect overlaps without colliding (hooks,
// the base sensor, joint views, reading marks ...). Sensor items get no
// material skin unless they are hooks; the tools' selection, the slice tool,
// the spring tool and the thruster command pass over them.

namespace interfaces {

class ISensor {
 public:
  virtual ~ISensor() = default;
  // True: the item's body overlaps other bodies without colliding.
  virtual bool sensorEnabled() const = 0;
  virtual void setSensorEnabled(bool on) = 0;
};

}  // namespace interfaces
