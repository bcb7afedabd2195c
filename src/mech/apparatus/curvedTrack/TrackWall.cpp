/*
 * Builds one wall band from a position and an outline, gives it a material that loses no energy,
 * and puts its body into the wall group once the base class has made it.
 */
#include "mech/apparatus/curvedTrack/TrackWall.h"

#include "mech/model/MechInteractionGroup.h"

namespace mech {

std::shared_ptr<TrackWall> TrackWall::create(double x, double y, std::vector<platform::phys::Vec2> outline) {
  return std::shared_ptr<TrackWall>(new TrackWall(x, y, std::move(outline)));
}

TrackWall::TrackWall(double x, double y, std::vector<platform::phys::Vec2> outline) {
  setX(x);
  setY(y);
  points = std::move(outline);
  platform::phys::Material m;
  m.elasticity = 1;
  m.dynamicFriction = 0;
  m.staticFriction = 0;
  m.density = 1;
  m.rollingFriction = 0;
  _material = m;
  setAllowSlice(false);
  setAllowSaveData(false);
  setHasSkin(false);
}

void TrackWall::init() {
  const bool fresh = !_body;
  MechanicsBase::init();
  // Just a body made by this call gets the group; a repeated init leaves an existing body alone.
  if (fresh && _body) _body->setGroup(MechInteractionGroup::WALL_GROUP());
}

}  // namespace mech
