#pragma once
// TickerCarbon: the carbon disc of the vertical ticker timer, a sensor
// circle of radius 30 welded to the timer; its centre is the stamping
// point. Not draggable, never saved (the timer rebuilds it).

#include <memory>

#include "interfaces/ISensor.h"
#include "mech/body/Circle.h"

namespace mech {

class VTickerTimer;

class TickerCarbon : public Circle, public interfaces::ISensor {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.vTickerTimer::TickerCarbon";
  static constexpr double kRadius = 30;

  static std::shared_ptr<TickerCarbon> create(const std::shared_ptr<VTickerTimer>& root);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TickerCarbon"; }

  void init() override;
  bool sensorEnabled() const override;
  void setSensorEnabled(bool on) override;

  std::shared_ptr<VTickerTimer> thisRoot() const { return root_.lock(); }

 protected:
  TickerCarbon();
  bool isSensorItem() const override { return true; }

 private:
  std::weak_ptr<VTickerTimer> root_;
};

}  // namespace mech
