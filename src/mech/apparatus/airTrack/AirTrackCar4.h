#pragma once
// AirTrackCar4: the 92-wide glider with a coupler on its left end.

#include <memory>

#include "mech/apparatus/airTrack/AirTrackCarBase.h"

namespace mech {

class AirTrackCar4 : public AirTrackCarBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.airTrack::AirTrackCar4";
  static std::shared_ptr<AirTrackCar4> create() { return std::shared_ptr<AirTrackCar4>(new AirTrackCar4()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AirTrackCar4"; }

 protected:
  AirTrackCar4() : AirTrackCarBase(4, 92, -2) {}
};

}  // namespace mech
