#pragma once
// ThrusterSensor: the small sensor view of a thruster on the bench; the
// "thruster" picture centred on its origin shows where and which way the
// thruster pushes. The tools may select, move and turn it (never drag it);
// let go over another body, it takes its thruster there.

#include <memory>

#include "mech/sensor/BaseSensor.h"

namespace mech {

class ThrusterObj;

class ThrusterSensor : public BaseSensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.sensor::ThrusterSensor";
  static constexpr const char* kPopupClassName = "cn.com.mirelo.mech.view.popup::ThrusterSensorPopup";
  static std::shared_ptr<ThrusterSensor> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ThrusterSensor"; }
  std::string getPropertySetClassName() const override { return kPopupClassName; }
  bool jointViewCanSelect() const { return true; }

  // The thruster shown (held weakly: the thruster owns its sensor).
  std::shared_ptr<ThrusterObj> thrusterVO() const { return thruster_.lock(); }
  void setThrusterVO(const std::shared_ptr<ThrusterObj>& t) { thruster_ = t; }

  // What the end of a drag or move of this view does: when the sensor stands
  // off its body, hands the thruster to the topmost non-sensor body under it
  // unless that one is static (then the next upkeep removes the thruster).
  void onMoveEnd();

 private:
  ThrusterSensor();
  std::weak_ptr<ThrusterObj> thruster_;
};

}  // namespace mech
