#pragma once
// CentryfugalCar: centrifugal motion shown by a picture sequence: a car
// takes a bend and the ball loose on its tray runs on straight, off the
// bend. A tap anywhere on it starts the loop, the next one stops it on its
// first picture. It runs on while the simulation is paused: it simulates
// nothing. Saved: the base record only.

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/util/TapLoop.h"
#include "platform/display/Image.h"

namespace mech {

class CentryfugalCar : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CentryfugalCar";

  static std::shared_ptr<CentryfugalCar> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CentryfugalCar"; }

  void tap() { loop_->toggle(); }
  bool isPlay() const { return loop_->isPlay(); }
  const std::shared_ptr<platform::display::MovieClip>& mc() const { return loop_->clip(); }

 protected:
  CentryfugalCar();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();

  std::shared_ptr<platform::display::Image> bg_;
  std::unique_ptr<TapLoop> loop_;
};

}  // namespace mech
