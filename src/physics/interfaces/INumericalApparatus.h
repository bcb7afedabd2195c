#pragma once
// INumericalApparatus: an apparatus with preset values edited by the numeric
// panel. Its list `numerical` ({label, data} items followed by the current
// index) is read through IBenchApparatus::numerical(); these are the operations.

#include <memory>

#include "platform/core/Value.h"

namespace platform::display {
class DisplayObject;
}

namespace physics {

class INumericalApparatus {
 public:
  virtual ~INumericalApparatus() = default;
  // Applies assigned values (an array of one or two numbers).
  virtual void deassignData(const platform::core::Value& values) = 0;
  virtual bool isDamage() const { return false; }
  virtual void repairE() {}
  // Places the numeric panel relative to the shell (its x, y); null: none.
  virtual std::shared_ptr<platform::display::DisplayObject> proSet() const { return nullptr; }
  // On display while a hint shows; null: none.
  virtual std::shared_ptr<platform::display::DisplayObject> tisi() const { return nullptr; }
  // Called by the shell after a restore.
  virtual void update_res() {}
};

}  // namespace physics
