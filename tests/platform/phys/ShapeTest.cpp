/*
 * Checks which geometry a Shape refuses, and how a Shape and the Body holding it stay in step. The
 * polygon, circle and pieces factories answer bad input with null, so the tests of built outlines
 * assert a result before they use it. Edits go through the shape, yet their effect is read from
 * the body's mass, bounds and centre of mass, with no call on the body in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/phys/Body.h"
#include "platform/phys/Shape.h"

namespace platform::phys {
namespace {

TEST(Shape, RefusesInvalidGeometry) {
  struct Case {
    const char* name;
    std::vector<Vec2> verts;
  };
  // The last case has three points but only two distinct ones, so counting vertices alone would
  // let it through.
  const Case cases[] = {
      {"two points", {{0, 0}, {10, 0}}},
      {"collinear", {{0, 0}, {10, 0}, {20, 0}}},
      {"concave", {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}},
      {"not finite", {{0, 0}, {NAN, 0}, {0, 10}}},
      {"repeated to a line", {{0, 0}, {0, 0}, {10, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape::polygon(c.verts), nullptr) << c.name;
  EXPECT_EQ(Shape::circle(0), nullptr);
  EXPECT_EQ(Shape::circle(-1), nullptr);
  EXPECT_EQ(Shape::circle(INFINITY), nullptr);
  EXPECT_EQ(Shape::pieces({}), nullptr);
}

TEST(Shape, AcceptsConvexPolygonsOfAnyVertexCountAndWinding) {
  std::vector<Vec2> disc;
  for (int i = 0; i < 32; ++i) disc.push_back(Vec2{100, 0}.rotated(-2 * M_PI * i / 32));  // other winding
  auto s = Shape::polygon(disc);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->localPieces()[0].size(), 32u);
  // Thirty-two triangles of 0.5 · 100 · 100 · sin(11.25°) ≈ 975.5 each, about 31214 in all.
  EXPECT_NEAR(s->area(), 0.5 * 32 * 100 * 100 * std::sin(2 * M_PI / 32), 1e-6);
  // A square with an extra point on one side loses that point and stays a square.
  auto sq = Shape::polygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  ASSERT_NE(sq, nullptr);
  EXPECT_EQ(sq->localPieces()[0].size(), 4u);
}

TEST(Shape, PiecesActAsOneShape) {
  // An L made of two convex pieces.
  auto s = Shape::pieces({{{0, 0}, {30, 0}, {30, 80}, {0, 80}}, {{30, 50}, {80, 50}, {80, 80}, {30, 80}}},
                         Material{0, 0, 0, 2, 0});
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->area(), 30 * 80 + 50 * 30, 1e-9);
  EXPECT_NEAR(s->mass(), (30 * 80 + 50 * 30) * 2 * 0.001, 1e-12);
  auto b = Body::create();
  b->addShape(s);
  EXPECT_TRUE(s->contains({60, 60}));
  // This point is within the L's bounding box but above its foot, so testing the bounds or a hull
  // would wrongly accept it.
  EXPECT_FALSE(s->contains({60, 20}));
}

TEST(Shape, EditsInPlaceUpdateTheBodysMass) {
  auto b = Body::create();
  auto s = Shape::box(40, 100, {0, -50});  // a liquid column standing on the origin
  b->addShape(s);
  const double m0 = b->mass();
  // The edits build on one another: the column's centre goes from (0, -50) to (0, -25), then (10,
  // -25), and the quarter turn maps (x, y) to (-y, x), giving (25, 10).
  ASSERT_TRUE(s->scale(1, 0.5));  // about the origin: the bottom edge stays
  EXPECT_NEAR(b->mass(), m0 / 2, 1e-9);
  EXPECT_NEAR(b->bounds().maxY, 0, 1e-9);
  EXPECT_NEAR(b->localCOM().y, -25, 1e-9);
  ASSERT_TRUE(s->translate({10, 0}));
  EXPECT_NEAR(b->localCOM().x, 10, 1e-9);
  ASSERT_TRUE(s->rotate(M_PI / 2));
  EXPECT_NEAR(b->localCOM().x, 25, 1e-9);
  EXPECT_NEAR(b->localCOM().y, 10, 1e-9);
  EXPECT_FALSE(s->scale(0, 1));
  EXPECT_FALSE(s->translate({NAN, 0}));
  Material m = s->material();
  m.density = 2;
  s->setMaterial(m);
  // Half the area at twice the density gives the first mass again, which also shows the two
  // refused edits changed nothing.
  EXPECT_NEAR(b->mass(), m0, 1e-9);
}

TEST(Shape, BelongsToOneBodyAtATime) {
  auto a = Body::create(), b = Body::create();
  auto s = Shape::circle(5);
  EXPECT_TRUE(a->addShape(s));
  EXPECT_FALSE(b->addShape(s));
  EXPECT_TRUE(a->removeShape(s));
  EXPECT_TRUE(b->addShape(s));
  EXPECT_EQ(s->body(), b.get());
  b->clearShapes();
  EXPECT_EQ(s->body(), nullptr);
  EXPECT_TRUE(b->shapes().empty());
}

TEST(Shape, FluidSettingsRefuseBadNumbers) {
  auto s = Shape::box(10, 10);
  s->setFluidEnabled(true);
  s->setFluidDensity(1.2);
  s->setViscosity(2);
  // Good values go in first, so the checks can tell a refused number from a reset to a default.
  s->setFluidDensity(NAN);
  s->setViscosity(-1);
  EXPECT_TRUE(s->fluidEnabled());
  EXPECT_DOUBLE_EQ(s->fluidDensity(), 1.2);
  EXPECT_DOUBLE_EQ(s->viscosity(), 2);
}

}  // namespace
}  // namespace platform::phys
