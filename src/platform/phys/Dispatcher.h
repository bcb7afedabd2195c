#pragma once
// The one handler of every pair of shapes the engine finds touching: it
// decides, per pair and step, whether and how they interact (interaction
// groups, the kind and its filter, pre-listeners, the material rule, fluids).
// Private to the adapter.

struct cpArbiter;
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

 private:
  static unsigned char begin(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char preSolve(cpArbiter* arb, cpSpace* space, void* data);
  static void resistRolling(cpArbiter* arb);
  static void separate(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char decide(World& world, cpArbiter* arb);
};

}  // namespace platform::phys
