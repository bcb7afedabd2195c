/*
 * Drives small worlds through a few steps and checks which shapes meet and who gets told about it.
 * Filters, groups and pre-listeners decide whether a pair interacts at all; Begin, Ongoing and End
 * listeners then report the pairs that do. The tests read the outcome either from a body's motion
 * or arbiters after the run, or from counters and vectors that listener lambdas capture by
 * reference. Types, filters and listeners have to be set before the steps that should notice them.
 * Positions are in px with y pointing down, and runs count in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/phys/PhysFixture.h"

namespace platform::phys {
namespace {

using test::addBall;
using test::addBox;
using test::addFloor;
using test::kDt;
using test::run;

// The unsigned 1 keeps bit(31) well defined; n must stay below 32.
constexpr std::uint32_t bit(int n) { return 1u << n; }
// Turns bits to leave out into a mask of all the others: allBut(8) is 0xFFFFFFF7, and allBut(0)
// leaves nothing out.
constexpr std::uint32_t allBut(std::uint32_t b) { return 0xFFFFFFFFu & ~b; }

// The lab's collision layers: each set of layers owns a group bit; its mask
// leaves out the bits of the sets it shares no layer with.
InteractionFilter layers(std::uint32_t group, std::uint32_t excluded) {
  // Only the two collision fields are set. The sensor and fluid fields keep their defaults, which
  // SensorsAndFluidsIgnoreCollisionLayers relies on.
  InteractionFilter f;
  f.collisionGroup = group;
  f.collisionMask = allBut(excluded);
  return f;
}

// A box is sent at a resting one, and whether the second box moves shows whether the two filters
// let them collide.
TEST(Interaction, CollisionLayersMeetAsGroupsAndMasksSay) {
  const InteractionFilter l1 = layers(1, 2 | 4 | 8 | bit(7) | bit(8) | bit(9) | bit(13));
  const InteractionFilter l13 = layers(bit(5), 2 | 8 | bit(8));
  const InteractionFilter l12 = layers(bit(4), 4 | 8 | bit(9));
  const InteractionFilter l34 = layers(bit(9), 1 | 2 | bit(4));
  const InteractionFilter l123 = layers(bit(10), 8);
  const InteractionFilter l4 = layers(8, 1 | 2 | 4 | bit(4) | bit(5) | bit(7) | bit(10));
  const InteractionFilter all = layers(bit(14), 0);
  const InteractionFilter wall = layers(bit(15), bit(15));
  // Expected to side with {1}: it meets l1 but not l2, whose mask leaves out bit value 1.
  const InteractionFilter fresh;  // never layered
  const InteractionFilter l2 = layers(2, 1 | 4 | 8 | bit(5) | bit(6) | bit(9) | bit(12));
  struct Case {
    const char* name;
    InteractionFilter a, b;
    bool collide;
  };
  // {1} has group 1 and {1,3} has bit 5, and neither mask leaves out the other's bit, so they
  // collide. {1,2} has bit 4 and {3,4} has bit 9, and each mask leaves out the other, so they pass
  // through. The wall's mask leaves out its own bit, which keeps walls from meeting one another
  // while {3,4} still hits them.
  const Case cases[] = {
      {"{1} and {1,3}", l1, l13, true},     {"{1,2} and {3,4}", l12, l34, false},
      {"{1,2,3} and {4}", l123, l4, false}, {"all and all", all, all, true},
      {"all and {4}", all, l4, true},       {"wall and {3,4}", wall, l34, true},
      {"wall and wall", wall, wall, false}, {"fresh and {1}", fresh, l1, true},
      {"fresh and {2}", fresh, l2, false},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no body or speed carries over to the next.
    World w;
    w.setGravity({0, 0});
    auto a = addBox(w, BodyType::Dynamic, {500, 500}, 40, 40);
    auto b = addBox(w, BodyType::Dynamic, {600, 500}, 40, 40);
    a->shapes()[0]->setFilter(c.a);
    b->shapes()[0]->setFilter(c.b);
    // The facing sides are 60 px apart, so at 300 px/s they meet after 0.2 s, well within the 30
    // steps.
    a->setVelocity({300, 0});
    run(w, 30);
    // Without gravity nothing but a push from the first box can set the second one moving, so its
    // speed alone tells whether they collided.
    EXPECT_EQ(b->velocity().x > 1, c.collide) << c.name;
  }
}

TEST(Interaction, SensorsAndFluidsIgnoreCollisionLayers) {
  World w;
  w.setGravity({0, 0});
  auto sensor = addBox(w, BodyType::Kinematic, {500, 500}, 100, 100);
  sensor->shapes()[0]->setSensorEnabled(true);
  // The collision mask leaves out both the wall's bit and 1, yet the ball at the centre must still
  // be sensed, because a sensor pair is judged by the sensor fields.
  sensor->shapes()[0]->setFilter(layers(bit(15), bit(15) | 1));
  auto fluid = addBox(w, BodyType::Kinematic, {900, 500}, 100, 100);
  fluid->shapes()[0]->setFluidEnabled(true);
  fluid->shapes()[0]->setFilter(layers(bit(15), bit(15) | 1));
  auto a = addBall(w, BodyType::Dynamic, {500, 500}, 10);
  auto b = addBall(w, BodyType::Dynamic, {900, 500}, 10);
  run(w, 1);
  ASSERT_EQ(a->arbiters().size(), 1u);
  EXPECT_TRUE(a->arbiters()[0].isSensor());
  ASSERT_EQ(b->arbiters().size(), 1u);
  EXPECT_TRUE(b->arbiters()[0].isFluid());
  // A sensor filter that does not agree keeps them apart.
  InteractionFilter f = sensor->shapes()[0]->filter();
  // Only the sensor's side changes and the ball keeps its default filter, so a refusal from one
  // side is enough to drop a pair that was already sensing.
  f.sensorMask = allBut(1);
  sensor->shapes()[0]->setFilter(f);
  run(w, 1);
  EXPECT_TRUE(a->arbiters().empty());
}

// Handles that sense everything but one another, stacked on one spot as a
// thousand springs' handles are: they never meet each other, still sense a
// body, and still answer queries, as does a shape whose filter meets nothing.
TEST(Interaction, SensorsThatExcludeEachOtherStillSenseBodiesAndAnswerQueries) {
  World w;
  w.setGravity({0, 0});
  InteractionFilter handle;
  handle.sensorGroup = bit(30);
  // Leaving out its own group bit is what keeps handles from pairing up, while bodies in other
  // sensor groups are still let in.
  handle.sensorMask = allBut(bit(30));
  std::vector<std::shared_ptr<Body>> handles;
  for (int i = 0; i < 3; ++i) {
    handles.push_back(addBox(w, BodyType::Dynamic, {500, 500}, 40, 40));
    handles.back()->shapes()[0]->setSensorEnabled(true);
    handles.back()->shapes()[0]->setFilter(handle);
  }
  auto loner = addBox(w, BodyType::Dynamic, {500, 500}, 40, 40);
  InteractionFilter nothing;
  // With all three masks at zero this solid box can agree with no one, so it neither pushes the
  // handles nor is sensed by them.
  nothing.collisionMask = nothing.sensorMask = nothing.fluidMask = 0;
  loner->shapes()[0]->setFilter(nothing);
  run(w, 1);
  for (const auto& h : handles) EXPECT_TRUE(h->arbiters().empty());
  // Three handles and the loner: the point query finds shapes whatever their filters say.
  EXPECT_EQ(w.bodiesUnderPoint({500, 500}).size(), 4u);

  auto ball = addBall(w, BodyType::Dynamic, {500, 500}, 10);
  run(w, 1);
  EXPECT_EQ(ball->arbiters().size(), 3u);  // each handle senses it; the loner meets nothing
  for (const auto& h : handles) {
    ASSERT_EQ(h->arbiters().size(), 1u);
    EXPECT_TRUE(h->arbiters()[0].isSensor());
  }
}

// Two boxes fall on two nails, and only the one carrying the car type is let through. The plain
// box is the control that shows the nails are solid.
TEST(Interaction, PreListenerIgnoreLetsACartPassThroughTheNail) {
  World w;
  addFloor(w);
  auto physicsObject = CbType::create("PHYSICS_OBJECT"), car = CbType::create("QX_CAR"),
       wheel = CbType::create("QX_CAR_WHEEL"), nail = CbType::create("NAIL_CBTYPE");
  auto nail1 = addBox(w, BodyType::Static, {400, 1000}, 200, 20);
  nail1->cbTypes().add(nail);
  auto nail2 = addBox(w, BodyType::Static, {800, 1000}, 200, 20);
  nail2->cbTypes().add(nail);
  int asked = 0;
  // Either type in the first list is enough to match: the cart carries only car, and no body here
  // carries wheel.
  w.addListener(PreListener::create(InteractionType::Any, {car, wheel}, {nail}, [&](PreCallback& cb) {
    ++asked;
    EXPECT_TRUE(cb.body1.cbTypes().has(car));  // the body of options1 comes first
    return std::optional<PreFlag>(PreFlag::Ignore);
  }));
  auto cart = addBox(w, BodyType::Dynamic, {400, 900}, 60, 40);
  cart->cbTypes().add(physicsObject);
  cart->cbTypes().add(car);
  auto box = addBox(w, BodyType::Dynamic, {800, 900}, 60, 40);
  box->cbTypes().add(physicsObject);
  run(w, 240);
  EXPECT_NEAR(cart->position().y + 20, 1436, 0.5);
  EXPECT_NEAR(box->position().y + 20, 990, 0.5);
  // The cart reaches the nail at about 530 px/s and needs 60 px (its 40 plus the nail's 20) to
  // clear it, roughly 6 steps. A count above 3 therefore shows that one Ignore does not settle the
  // matter for later steps.
  EXPECT_GT(asked, 3);  // asked in every step of contact
}

TEST(Interaction, PreListenersRunByPrecedenceAndMaySetVelocities) {
  World w;
  addFloor(w);
  auto ball = CbType::create("ball"), floorType = CbType::create("floor");
  // The floor is bodies()[0] only because it was added first; a body added before it would get the
  // floor's type instead.
  w.bodies()[0]->cbTypes().add(floorType);
  std::vector<int> order;
  w.addListener(PreListener::create(InteractionType::Collision, {ball}, {floorType}, [&](PreCallback&) {
    order.push_back(0);
    return std::optional<PreFlag>(PreFlag::Accept);
  }));
  w.addListener(PreListener::create(
      InteractionType::Collision, {ball}, {floorType},
      [&](PreCallback& cb) {
        order.push_back(5);
        cb.body1.setVelocity({0, 0});  // a rail: vertical speed 0, contact accepted below
        // An empty answer leaves the decision open, so the listener of lower precedence is still
        // asked and its Accept stands.
        return std::optional<PreFlag>();
      },
      5));
  // Each asking appends 5 and then 0, although the listener with precedence 5 was added last. Four
  // entries mean the pair was asked about at least twice.
  auto b = addBall(w, BodyType::Dynamic, {500, 1400}, 20);
  b->cbTypes().add(ball);
  run(w, 120);
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], 5);
  EXPECT_EQ(order[1], 0);
  EXPECT_NEAR(b->position().y, 1416, 0.5);
}

// The floor is in wall, which ignores, and the phase balls are in phase, which does not and is
// nested in wall. Floor and phase ball share only wall, so they pass through each other; two phase
// balls share phase first, so they collide. The plain ball has no group and meets the floor as
// usual.
TEST(Interaction, NestedGroupsIgnoreByTheClosestCommonGroup) {
  World w;
  auto wall = InteractionGroup::create(true);
  auto phase = InteractionGroup::create(false, wall);
  addFloor(w)->setGroup(wall);
  auto sunk = addBall(w, BodyType::Dynamic, {1200, 1300}, 26, Material{1, 0, 0, 7.8, 0});
  sunk->setGroup(phase);
  auto hung = addBall(w, BodyType::Static, {1600, 1000}, 26, Material{1, 0, 0, 7.8, 0});
  hung->setGroup(phase);
  auto hitter = addBall(w, BodyType::Dynamic, {1600, 800}, 26, Material{1, 0, 0, 7.8, 0});
  hitter->setGroup(phase);
  auto plain = addBall(w, BodyType::Dynamic, {300, 1300}, 26);
  bool bounced = false;
  // Stepped one at a time because the bounce has to be caught as it happens: the hitter may be
  // falling again by the last step. Negative y speed is upward.
  for (int i = 0; i < 120; ++i) {
    run(w, 1);
    bounced = bounced || hitter->velocity().y < -50;
  }
  EXPECT_GT(sunk->position().y, 1536);          // through the floor
  EXPECT_TRUE(bounced);                         // phase balls meet each other
  EXPECT_NEAR(plain->position().y, 1410, 0.5);  // an ordinary ball rests on the floor
  // A group can't become its own parent, nor can wall go inside phase, which it already contains;
  // either would close a loop in the chain of parents.
  EXPECT_FALSE(phase->setGroup(phase));
  EXPECT_FALSE(wall->setGroup(phase));
}

TEST(Interaction, SensorBeginOngoingAndEndCounts) {
  World w;
  auto hook = CbType::create("SPRING_HOOK"), obj = CbType::create("PHYSICS_OBJECT");
  auto sensor = addBox(w, BodyType::Static, {1900, 900}, 120, 40);
  sensor->shapes()[0]->setSensorEnabled(true);
  sensor->cbTypes().add(hook);
  auto faller = addBox(w, BodyType::Dynamic, {1900, 700}, 20, 20);
  faller->cbTypes().add(obj);
  int begins = 0, ongoing = 0, ends = 0;
  auto count = [&](int& n) {
    // Capturing n by reference binds to the counter passed to count, not to count's own parameter,
    // so the lambda stays valid after count returns.
    return [&n, &hook](InteractionCallback& cb) {
      EXPECT_TRUE(cb.body1.cbTypes().has(hook));
      ++n;
    };
  };
  w.addListener(
      InteractionListener::create(CbEvent::Begin, InteractionType::Sensor, {hook}, {obj}, count(begins)));
  w.addListener(
      InteractionListener::create(CbEvent::Ongoing, InteractionType::Sensor, {hook}, {obj}, count(ongoing)));
  w.addListener(
      InteractionListener::create(CbEvent::End, InteractionType::Sensor, {hook}, {obj}, count(ends)));
  // A collision listener on the same types hears nothing: the pair only senses.
  int collisions = 0;
  w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {hook}, {obj},
                                            count(collisions)));
  // The faller overlaps the sensor from 170 px to 230 px of its fall, about 0.41 s to 0.48 s, or
  // some 4 steps. That leaves room for more than two Ongoing calls, and the run lasts long enough
  // for End.
  run(w, 60);
  EXPECT_EQ(begins, 1);
  EXPECT_GT(ongoing, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(collisions, 0);
  EXPECT_GT(faller->position().y, 1000);
}

// Both balls start at the same height, so their Begin events fall in one step and the first
// callback's changes happen while the second event is still due.
TEST(Interaction, ListenersMayChangeTheWorldAndRemovalWaitsForDeliveryToEnd) {
  World w;
  auto floor = addFloor(w);
  auto t = CbType::create("ball"), f = CbType::create("floor");
  floor->cbTypes().add(f);
  auto a = addBall(w, BodyType::Dynamic, {300, 1400}, 10);
  auto b = addBall(w, BodyType::Dynamic, {600, 1400}, 10);
  a->cbTypes().add(t);
  b->cbTypes().add(t);
  std::vector<Body*> heard;
  std::shared_ptr<InteractionListener> first;
  first = InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {t}, {f},
                                      [&](InteractionCallback& cb) {
                                        heard.push_back(&cb.body1);
                                        // Runs once for each ball, and both calls must return
                                        // true: a body whose removal is pending still counts as
                                        // being in the world.
                                        EXPECT_TRUE(cb.world->removeBody(a));
                                        EXPECT_TRUE(cb.world->removeBody(b));
                                        EXPECT_EQ(a->world(), cb.world);  // still there
                                        EXPECT_FALSE(cb.arbiters().empty());
                                        cb.world->addBody(Body::create());
                                      });
  w.addListener(first);
  int second = 0;
  w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {t}, {f},
                                            [&](InteractionCallback& cb) {
                                              ++second;
                                              // Removing a listener during delivery must not cost
                                              // it events of the same step: first is still
                                              // expected to hear both pairs.
                                              cb.world->removeListener(first);
                                            }));
  run(w, 60);
  EXPECT_EQ(heard.size(), 2u);  // both pairs began in the same step
  EXPECT_EQ(second, 2);
  EXPECT_EQ(w.bodies().size(), 3u);  // the floor and the two empty bodies
  EXPECT_EQ(a->world(), nullptr);
}

// If Begin were delivered before the contact was solved, the impulse summed here would be zero.
TEST(Interaction, TotalContactImpulseIsReadyWhenBeginIsHeard) {
  World w;
  w.setGravity({0, 0});
  auto t = CbType::create("PHASE_BALL");
  auto a = addBall(w, BodyType::Dynamic, {500, 500}, 26, Material{1, 0, 0, 7.8, 0});
  auto b = addBall(w, BodyType::Dynamic, {600, 500}, 26, Material{1, 0, 0, 7.8, 0});
  a->cbTypes().add(t);
  b->cbTypes().add(t);
  a->setVelocity({300, 0});
  double impulse = 0;
  w.addListener(InteractionListener::create(CbEvent::Begin, InteractionType::Collision, {t}, {t},
                                            [&](InteractionCallback& cb) {
                                              for (const Arbiter& arb : cb.arbiters())
                                                impulse += arb.totalImpulseOn(&cb.body1).length();
                                            }));
  run(w, 30);
  const double m = a->mass();
  // The moving ball gives up all its 300 px/s, so the impulse is m · 300. The 2 % margin also
  // rules out hearing the pair twice, which would double the sum.
  EXPECT_NEAR(impulse, m * 300, m * 300 * 0.02);  // equal elastic balls swap speeds
  EXPECT_NEAR(b->velocity().x, 300, 6);
}

TEST(Interaction, ARemovedBodyLeavesItsArbitersBehind) {
  World w;
  addFloor(w);
  auto a = addBox(w, BodyType::Dynamic, {500, 1400}, 40, 40);
  run(w, 60);
  EXPECT_FALSE(a->arbiters().empty());
  w.removeBody(a);
  // Checked before any further step: removal itself has to clear the arbiters.
  EXPECT_TRUE(a->arbiters().empty());
  run(w, 1);
  // The same body can be added again and, still lying at the floor, regains its contact within two
  // steps.
  EXPECT_TRUE(w.addBody(a));
  run(w, 2);
  EXPECT_FALSE(a->arbiters().empty());
}

}  // namespace
}  // namespace platform::phys
