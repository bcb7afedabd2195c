#pragma once
// ICustomPropertySet: an apparatus that names the class of the panel that
// shows it; the bench mediator makes one panel per class name on first use
// and keeps it.

#include <string>

namespace physics {

class ICustomPropertySet {
 public:
  virtual ~ICustomPropertySet() = default;
  // The qualified class name of the panel.
  virtual std::string getPropertySetClassName() const = 0;
};

}  // namespace physics
