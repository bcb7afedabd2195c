#pragma once
// The one handler of every pair of shapes the engine finds touching: it
// decides, per pair and step, whether and how they interact (interaction
// groups, the kind and its filter, pre-listeners, the material rule, fluids).
// Private to the adapter.

struct cpArbiter;
struct cpShape;
struct cpSpace;

#include "platform/phys/CbTypeSet.h"

namespace platform::phys {

class Body;
class World;

class Dispatcher {
 public:
  static void install(World& world);
  // Whether a listener of the two option lists hears the pair (a, b): x and
  // y become the pair in the listener's order.
  static bool matchOrder(const CbTypeList& o1, const CbTypeList& o2, Body* a, Body* b, Body*& x, Body*& y);
  // Whether the shapes of two free bodies would surely collide once they
  // touch: as the handler decides, neither body held by a joint, and no
  // pre-listener of collisions to be asked about them (what it would answer
  // is not known before it is asked).
  static bool freeCollision(const cpShape* a, const cpShape* b);

 private:
  static unsigned char begin(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char preSolve(cpArbiter* arb, cpSpace* space, void* data);
  static void resistRolling(cpArbiter* arb);
  static void separate(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char decide(World& world, cpArbiter* arb);
};

}  // namespace platform::phys
