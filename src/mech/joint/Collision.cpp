/*
 * Builds a new filter per call, changing just the fields that differ from the default.
 */
#include "mech/joint/Collision.h"

namespace mech {

using platform::phys::InteractionFilter;

InteractionFilter Collision::getRopeFilter() {
  InteractionFilter f;
  f.collisionGroup = ROPE;
  f.collisionMask = ~ROPE;
  return f;
}

InteractionFilter Collision::getRopeConnectFilter() {
  InteractionFilter f;
  f.collisionGroup = ROPE_CONNECT;
  // A rope's group 2 misses this mask, and one failed side is enough to stop the contact.
  f.collisionMask = ~ROPE;
  return f;
}

InteractionFilter Collision::getDefaultFilter() { return InteractionFilter{}; }

InteractionFilter Collision::getSpringHandleFilter() {
  InteractionFilter f;
  f.sensorGroup = SPRING_HANDLE;
  f.sensorMask = ~SPRING_HANDLE;
  return f;
}

}  // namespace mech
