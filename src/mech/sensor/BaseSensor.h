#pragma once
// BaseSensor: a small sensor body (12 × 12 px at (0, 0) unless told): a box
// whose body is kinematic and whose shape only detects overlaps. Sensor
// views are never written into scene snapshots.

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/body/Box.h"

namespace mech {

class BaseSensor : public Box, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.sensor::BaseSensor";
  static std::shared_ptr<BaseSensor> create(double x = 0, double y = 0, double width = 12,
                                            double height = 12);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "BaseSensor"; }

  // Builds the box's body, then makes it kinematic and its first shape a sensor.
  void init() override;
  // The first shape's sensor flag (false without a body).
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;
  bool getAllowSaveData() const override { return false; }

 protected:
  BaseSensor(double x = 0, double y = 0, double width = 12, double height = 12);
  bool isSensorItem() const override { return true; }
};

}  // namespace mech
