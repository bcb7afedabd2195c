/*
 * Checks how lists of layers 1 to 4 become collision filters, and which filters then meet. Each of
 * the 15 layer sets has its own group bit, and its mask leaves out the groups of the sets it
 * shares no layer with. The helpers build filters through the body utilities, and the tests
 * compare them with each other and with the filters of walls, ropes and shapes never set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mech/util/BodyUtil.h"
#include "platform/core/Context.h"
#include "platform/phys/Body.h"
#include "platform/phys/InteractionFilter.h"
#include "platform/phys/Shape.h"

using mech::BodyUtil;
using platform::phys::Body;
using platform::phys::InteractionFilter;
using platform::phys::Shape;

namespace {
using Layers = std::vector<int>;

// The 15 non-empty subsets of {1, 2, 3, 4}.
std::vector<Layers> allLayerSets() {
  std::vector<Layers> sets;
  // Bit layer - 1 stands for a layer, so 5 (binary 0101) gives {1, 3}. Starting at 1 skips the
  // empty set.
  for (int bits = 1; bits < 16; ++bits) {
    Layers s;
    for (int layer = 1; layer <= 4; ++layer)
      if (bits & (1 << (layer - 1))) s.push_back(layer);
    sets.push_back(s);
  }
  return sets;
}

std::string text(const Layers& s) {
  std::string out = "{";
  for (int v : s) out += std::to_string(v) + (v == s.back() ? "" : ",");
  return out + "}";
}

// Uses a new shape every time, so the result depends only on the list; one that names no set gives
// a new shape's filter.
InteractionFilter filterOf(const Layers& layers) {
  auto shape = Shape::box(10, 10);
  BodyUtil::setShapeGroup(*shape, layers);
  return shape->filter();
}

bool collide(const InteractionFilter& a, const InteractionFilter& b) { return a.shouldCollide(b); }

InteractionFilter wallFilter() {
  auto wall = Body::create(platform::phys::BodyType::Kinematic);
  wall->addShape(Shape::box(100, 10));
  BodyUtil::setBodyGroupCAll(wall);
  return wall->shapes()[0]->filter();
}

// The drawing tools' rope filters: segments, rings and rubber bands, and the
// rope's connection bodies.
const InteractionFilter kRope{2, ~2u};
// Both masks leave out bit 1, the rope's own group. Ropes therefore pass through each other and
// through connectors, while connectors, in group 4, still meet one another.
const InteractionFilter kRopeConnect{4, ~2u};
}  // namespace

TEST(CollisionLayers, TwoLayerSetsCollideExactlyWhenTheyIntersect) {
  // Both loops cover all 15 sets, so each pair is tried in both orders.
  for (const Layers& a : allLayerSets()) {
    for (const Layers& b : allLayerSets()) {
      bool shared = false;
      for (int v : a)
        for (int w : b) shared |= v == w;
      EXPECT_EQ(collide(filterOf(a), filterOf(b)), shared) << text(a) << " and " << text(b);
    }
  }
}

TEST(CollisionLayers, GroupsAndMasksFollowTheTable) {
  auto bits = [](std::initializer_list<int> exps) {
    std::uint32_t m = 0;
    for (int e : exps) m |= 1u << e;
    return m;
  };
  // The left-out bits are the groups of the sets without a common layer. For {1, 2} these are {3},
  // {4} and {3, 4}, that is bits 2, 3 and 9; {1, 2, 3, 4} meets every set and leaves out none.
  struct Case {
    Layers layers;
    std::uint32_t group, maskLeavesOut;
  };
  const Case cases[] = {
      {{1}, 1, bits({1, 2, 3, 7, 8, 9, 13})},
      {{2}, 2, bits({0, 2, 3, 5, 6, 9, 12})},
      {{3}, 4, bits({0, 1, 3, 4, 6, 8, 11})},
      {{4}, 8, bits({0, 1, 2, 4, 5, 7, 10})},
      {{1, 2}, 1u << 4, bits({2, 3, 9})},
      {{1, 3}, 1u << 5, bits({1, 3, 8})},
      {{1, 4}, 1u << 6, bits({1, 2, 7})},
      {{2, 3}, 1u << 7, bits({0, 3, 6})},
      {{2, 4}, 1u << 8, bits({0, 2, 5})},
      {{3, 4}, 1u << 9, bits({0, 1, 4})},
      {{1, 2, 3}, 1u << 10, bits({3})},
      {{1, 2, 4}, 1u << 11, bits({2})},
      {{1, 3, 4}, 1u << 12, bits({1})},
      {{2, 3, 4}, 1u << 13, bits({0})},
      {{1, 2, 3, 4}, 1u << 14, 0},
  };
  for (const Case& c : cases) {
    InteractionFilter f = filterOf(c.layers);
    EXPECT_EQ(f.collisionGroup, c.group) << text(c.layers);
    EXPECT_EQ(f.collisionMask, ~c.maskLeavesOut) << text(c.layers);
  }
  InteractionFilter wall = wallFilter();
  EXPECT_EQ(wall.collisionGroup, 1u << 15);
  // A wall leaves out only its own bit, so it meets every layer set but no other wall.
  EXPECT_EQ(wall.collisionMask, ~(1u << 15));
  EXPECT_EQ(BodyUtil::s(15), 32768);
  EXPECT_EQ(BodyUtil::s(0), 1);
}

TEST(CollisionLayers, OrderRepeatsAndStrayMembers) {
  // A list names its set whatever the order; any four elements are all four layers.
  EXPECT_EQ(filterOf({3, 1}), filterOf({1, 3}));
  EXPECT_EQ(filterOf({4, 2, 1}), filterOf({1, 2, 4}));
  EXPECT_EQ(filterOf({1, 1, 2, 2}), filterOf({1, 2, 3, 4}));
  EXPECT_EQ(filterOf({9, 9, 9, 9}), filterOf({1, 2, 3, 4}));

  // Lists that name no set leave the filter as it was.
  const InteractionFilter before = filterOf({2, 4});
  const Layers unchanged[] = {{}, {0}, {5}, {-1}, {2, 2}, {1, 5}, {1, 1, 2}, {1, 2, 5}, {1, 2, 3, 4, 1}};
  for (const Layers& layers : unchanged) {
    auto shape = Shape::box(10, 10);
    // Starts from {2, 4} and not from a new shape's filter, so a reset to the default would show
    // up as a change.
    BodyUtil::setShapeGroup(*shape, {2, 4});
    BodyUtil::setShapeGroup(*shape, layers);
    EXPECT_EQ(shape->filter(), before) << text(layers);
  }
}

TEST(CollisionLayers, OnlyCollisionBitsChange) {
  auto shape = Shape::box(10, 10);
  InteractionFilter f;
  // Values that differ from one another, so a field overwritten or swapped by the call would be
  // noticed.
  f.sensorGroup = 8, f.sensorMask = 3, f.fluidGroup = 16, f.fluidMask = 5;
  shape->setFilter(f);
  BodyUtil::setShapeGroup(*shape, {2});
  EXPECT_EQ(shape->filter().sensorGroup, 8u);
  EXPECT_EQ(shape->filter().sensorMask, 3u);
  EXPECT_EQ(shape->filter().fluidGroup, 16u);
  EXPECT_EQ(shape->filter().fluidMask, 5u);
}

TEST(CollisionLayers, WallsUnsetShapesAndRopes) {
  const InteractionFilter wall = wallFilter(), unset{};  // a new shape: group 1, every mask bit
  EXPECT_FALSE(collide(wall, wall));
  for (const Layers& s : allLayerSets()) {
    InteractionFilter f = filterOf(s);
    EXPECT_TRUE(collide(wall, f)) << text(s);
    // Never set behaves as {1}.
    EXPECT_EQ(collide(unset, f), collide(filterOf({1}), f)) << text(s);

    bool has2 = false, has3 = false;
    for (int v : s) has2 |= v == 2, has3 |= v == 3;
    // The rope shares the group of {2}, so only sets containing 2 let it in, and its own mask then
    // refuses plain {2}. {2, 3} meets it; {2} and {1, 3} do not.
    EXPECT_EQ(collide(kRope, f), has2 && s.size() > 1) << "rope and " << text(s);
    EXPECT_EQ(collide(kRopeConnect, f), collide(filterOf({3}), f)) << "connector and " << text(s);
    EXPECT_EQ(collide(kRopeConnect, f), has3) << "connector and " << text(s);
  }
  EXPECT_TRUE(collide(unset, filterOf({1})));
  // Both masks must agree: the unset shape accepts every group, but the mask of {2} leaves out
  // group 1.
  EXPECT_FALSE(collide(unset, filterOf({2})));
  EXPECT_TRUE(collide(unset, wall));

  EXPECT_FALSE(collide(kRope, kRope));
  // Here an unset shape differs from {1}: its full mask lets the rope in, while the mask of {1}
  // leaves the rope's group out.
  EXPECT_TRUE(collide(kRope, unset));
  EXPECT_TRUE(collide(kRope, wall));
  EXPECT_TRUE(collide(kRopeConnect, kRopeConnect));
  EXPECT_TRUE(collide(kRopeConnect, unset));
  EXPECT_TRUE(collide(kRopeConnect, wall));
  EXPECT_FALSE(collide(kRopeConnect, kRope));
}

TEST(CollisionLayers, BodyGroupReachesTheShapesItHasNow) {
  auto body = Body::create();
  body->addShape(Shape::box(10, 10));
  body->addShape(Shape::circle(5));
  BodyUtil::setBodyGroup(body, {3, 4});
  for (const auto& shape : body->shapes()) EXPECT_EQ(shape->filter(), filterOf({3, 4}));
  // The list itself is kept on the body, apart from the filters of its shapes.
  const auto& stored = body->userData().extra["selectedArr"];
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[std::size_t(0)].toInt(), 3);
  EXPECT_EQ(stored[std::size_t(1)].toInt(), 4);

  // A shape added later keeps its own filter.
  body->addShape(Shape::circle(3, {20, 0}));
  EXPECT_EQ(body->shapes()[2]->filter(), InteractionFilter{});

  // The list is stored even when it names no set; the shapes stay as they were.
  BodyUtil::setBodyGroup(body, {});
  // After an empty list the stored value and the filters no longer match, so the stored list
  // cannot be used to tell how the shapes collide.
  EXPECT_EQ(body->userData().extra["selectedArr"].size(), 0u);
  EXPECT_EQ(body->shapes()[0]->filter(), filterOf({3, 4}));
  BodyUtil::setBodyGroup(nullptr, {1});  // no body: nothing happens
}
