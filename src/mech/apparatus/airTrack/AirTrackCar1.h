/*
 * Hands kind 1 to the base, which selects the picture "car1" and makes couplesLeft and
 * couplesRight both true; a shift of 0 leaves the picture centred sideways on the 74 by 75 body.
 */
#pragma once
// AirTrackCar1: the 74-wide glider with couplers on both ends.

#include <memory>

#include "mech/apparatus/airTrack/AirTrackCarBase.h"

namespace mech {

class AirTrackCar1 : public AirTrackCarBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.airTrack::AirTrackCar1";
  static std::shared_ptr<AirTrackCar1> create() { return std::shared_ptr<AirTrackCar1>(new AirTrackCar1()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrackCar1"; }

 protected:
  AirTrackCar1() : AirTrackCarBase(1, 74, 0) {}
};

}  // namespace mech
