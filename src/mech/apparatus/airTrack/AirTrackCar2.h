/*
 * Hands kind 2 to the base, which selects the picture "car2"; neither couplesLeft nor couplesRight
 * lists that kind, so both answer false, and the body is 107 by 75 with its picture unshifted.
 */
#pragma once
// AirTrackCar2: the 107-wide glider with no coupler.

#include <memory>

#include "mech/apparatus/airTrack/AirTrackCarBase.h"

namespace mech {

class AirTrackCar2 : public AirTrackCarBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.airTrack::AirTrackCar2";
  static std::shared_ptr<AirTrackCar2> create() { return std::shared_ptr<AirTrackCar2>(new AirTrackCar2()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrackCar2"; }

 protected:
  AirTrackCar2() : AirTrackCarBase(2, 107, 0) {}
};

}  // namespace mech
