#pragma once
// TrackWall: one wall of the curved track, a thin closed band along one
// side of the tube (its outline in the track's coordinates), frictionless
// and fully elastic. It belongs to the wall group, so it never meets the
// world's walls; the track welds it to its frame and rebuilds it at every
// build (never saved on its own).

#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"

namespace mech {

class TrackWall : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.curvedTrack::TrackWall";
  static std::shared_ptr<TrackWall> create(double x, double y, std::vector<platform::phys::Vec2> outline);
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TrackWall"; }
  void init() override;

 protected:
  TrackWall(double x, double y, std::vector<platform::phys::Vec2> outline);
};

}  // namespace mech
