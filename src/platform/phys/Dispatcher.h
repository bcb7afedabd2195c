#pragma once
// The one handler of every pair of shapes the engine finds touching: it
// decides, per pair and step, whether and how they interact (interaction
// groups, the kind and its filter, pre-listeners, the material rule, fluids).
// Private to the adapter.

struct cpArbiter;
struct cpSpace;

namespace platform::phys {

class World;

class Dispatcher {
 public:
  static void install(World& world);

 private:
  static unsigned char begin(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char preSolve(cpArbiter* arb, cpSpace* space, void* data);
  static void postSolve(cpArbiter* arb, cpSpace* space, void* data);
  static void separate(cpArbiter* arb, cpSpace* space, void* data);
  static unsigned char decide(World& world, cpArbiter* arb);
};

}  // namespace platform::phys
