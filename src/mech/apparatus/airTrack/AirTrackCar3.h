#pragma once
// AirTrackCar3: the 92-wide glider with a coupler on its right end.

#include <memory>

#include "mech/apparatus/airTrack/AirTrackCarBase.h"

namespace mech {

class AirTrackCar3 : public AirTrackCarBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.airTrack::AirTrackCar3";
  static std::shared_ptr<AirTrackCar3> create() { return std::shared_ptr<AirTrackCar3>(new AirTrackCar3()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrackCar3"; }

 protected:
  AirTrackCar3() : AirTrackCarBase(3, 92, 2) {}
};

}  // namespace mech
