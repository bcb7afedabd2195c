#pragma once
// IMechanicPropertySet: a property panel of a mechanics apparatus, which
// also knows the callout the bench mediator opened around it, so that it
// can close it.

#include <memory>

#include "physics/interfaces/IPropertySet.h"
#include "platform/display/DisplayObject.h"

namespace physics {

class IMechanicPropertySet : public IPropertySet {
 public:
  virtual std::shared_ptr<platform::display::DisplayObject> callout() const = 0;
  virtual void setCallout(std::shared_ptr<platform::display::DisplayObject> callout) = 0;
};

}  // namespace physics
