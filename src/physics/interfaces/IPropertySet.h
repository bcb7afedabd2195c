#pragma once
// IPropertySet: a property panel the bench mediator shows for an apparatus.
// A panel is a display object: its `parent`, `x` and `y` are those of
// propertyView().

#include <memory>

#include "platform/display/DisplayObject.h"

namespace physics {

class EquipmentShell;

class IPropertySet {
 public:
  virtual ~IPropertySet() = default;

  // The panel itself, whose parent holds it and whose x and y place it.
  virtual platform::display::DisplayObject& propertyView() = 0;
  // The shell whose values the panel shows; the mediator sets it before it
  // shows the panel.
  virtual std::shared_ptr<EquipmentShell> currentEquipmentShell() const = 0;
  virtual void setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> shell) = 0;
  // Width and height of the panel's background, units; the mediator uses
  // the height to decide whether the panel fits above the apparatus.
  virtual double bgW() const = 0;
  virtual double bgH() const = 0;
  // True when the panel stands above the apparatus, false when it is
  // flipped below it.
  virtual bool direction() const = 0;
  virtual void setDirection(bool above) = 0;
};

}  // namespace physics
