#pragma once
// ZhuS: the post of the rubber-band launcher board, a 20 x 51 box whose
// only shape is a sensor (it touches nothing); the board welds it on and
// hangs its bands on it. A part of the board, never saved by itself.

#include <memory>

#include "mech/body/Box.h"

namespace mech {

class ZhuS : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::ZhuS";
  static constexpr const char* kAtlas = "ZhuS";
  static std::shared_ptr<ZhuS> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "ZhuS"; }
  // The box build, then its shape a sensor.
  void init() override;

 protected:
  ZhuS();
  // Drawn by its picture alone, as sensors are.
  bool isSensorItem() const override { return true; }
};

}  // namespace mech
