// The player's small shared functions.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/Sprite.h"
#include "platform/display/SubTexture.h"
#include "tavra/tooles/Util.h"

namespace {

using platform::render::Pixels;
using tavra::Util;

// The colour is written 0xRRGGBBAA. The shift 24 − 8 × c takes the top byte first, so red lands in
// byte 0 of each pixel and alpha in byte 3.
Pixels filled(int w, int h, std::uint32_t rgba) {
  Pixels p(w, h);
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c) p.rgba[i + c] = std::uint8_t(rgba >> (24 - 8 * c));
  return p;
}

TEST(UtilTest, ALargePictureIsItsPiecesFromTheLastUpToAMissingOne) {
  tavra::LibObj lib;
  auto page = platform::display::Texture::fromColor(16, 16, 0xFFFFFFFF);
  // The map has to be emplaced before a region can be put into it by name.
  lib.ts.emplace();
  for (auto name : {"a", "b", "c"})
    (*lib.ts)[name] = {platform::display::SubTexture::create(page, {0, 0, 4, 4}), {0, 0, 4, 4}, page};
  auto piece = [](const char* name, double x) {
    platform::core::Value p = platform::core::Value::object();
    p["name"] = name;
    p["x"] = x;
    p["y"] = 0;
    return p;
  };
  using platform::core::Value;
  lib.data["clipping"]["whole"] = Value::array({piece("a", 0), piece("b", 10), piece("c", 20)});
  lib.data["clipping"]["broken"] = Value::array({piece("a", 0), piece("gone", 10), piece("c", 20)});
  struct Case {
    const char* name;
    std::vector<double> xs;
  };
  // "whole" lists its pieces at 0, 10 and 20 and gives them back as 20, 10, 0. "broken" gives c at
  // 20, meets "gone" and ends there, so a at 0 is not reached. A plain region counts as one piece
  // at x 0, and an unknown name gives an empty list.
  for (const Case& c : {Case{"a", {0}}, Case{"whole", {20, 10, 0}}, Case{"broken", {20}}, Case{"nothing", {}}}) {
    auto pieces = Util::getTextureArrByName(&lib, c.name);
    std::vector<double> xs;
    for (auto& p : pieces) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs) << c.name;
  }
  EXPECT_TRUE(Util::getTextureArrByName(nullptr, "a").empty());
}

TEST(UtilTest, GeometryHelpers) {
  EXPECT_DOUBLE_EQ(Util::getDist(1, 1, 4, 5), 5);
  // The second argument is an offset from the third, not a place of its own: (2, 0) turned by a
  // quarter becomes (0, 2), and added to (10, 10) gives (10, 12).
  auto p = Util::rotationPoint(std::numbers::pi / 2, {2, 0}, {10, 10});
  EXPECT_NEAR(p.x, 10, 1e-12);
  EXPECT_NEAR(p.y, 12, 1e-12);  // clockwise on screen, y down
}

TEST(UtilTest, AFramesMatrixBecomesTheDisplaysOwnTransform) {
  using platform::display::Matrix;
  // In radians: 2.5 is about 143°, past the quarter turn of 1.571, where a cosine turns negative;
  // 0.3 is about 17°.
  double r = 2.5, q = 0.3;
  const Matrix cases[] = {
      {1, 0, 0, 1, 0, 0},
      {1, 0, 0, 1, 12, -7},
      {std::cos(q), std::sin(q), -std::sin(q), std::cos(q), 3, 4},     // turned
      {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0},     // turned past a quarter
      {2, 0, 0, 3, 0, 0},                                              // scaled
      {-1, 0, 0, 1, 5, 0},                                             // mirrored
      {1, 0, 0.5, 1, 0, 0},                                            // skewed
      {0.8, 0.6, -1.2, 0.4, -2, 9},                                    // all at once
      {0, 0, 0, 1, 0, 0},                                              // flattened to nothing
  };
  for (const Matrix& m : cases) {
    auto d = platform::display::Sprite::create();
    d->setPivotX(3);  // any pivot from before is dropped
    Util::setTransformationMatrix(*d, m);
    const Matrix& got = d->transformationMatrix();
    // All six terms are compared with a tolerance, because the sines and cosines need not come
    // back bit for bit.
    for (auto [a, b] : {std::pair{got.a, m.a}, {got.b, m.b}, {got.c, m.c}, {got.d, m.d}, {got.tx, m.tx}, {got.ty, m.ty}})
      EXPECT_NEAR(a, b, 1e-9) << m.a << " " << m.b << " " << m.c << " " << m.d;
  }
}

TEST(UtilTest, CuttingKeepsTheSmallestBoxOfVisiblePixels) {
  Pixels p(10, 8);
  // A pixel starts at byte (y × 10 + x) × 4, since the picture is 10 wide: (2, 3) starts at byte
  // 128.
  auto set = [&](int x, int y, std::uint32_t v) {
    for (int c = 0; c < 4; ++c) p.rgba[(std::size_t(y) * 10 + x) * 4 + c] = std::uint8_t(v >> (24 - 8 * c));
  };
  // No pixel has been set yet, so there is no box to cut and the result is empty.
  EXPECT_FALSE(Util::cutEmptyImage(p));
  set(2, 3, 0xFF000000);  // opaque black counts
  set(6, 5, 0x00000001);  // so does a nearly transparent pixel
  platform::display::Rectangle r;
  // The two pixels span x 2 to 6 and y 3 to 5, both ends included, which makes a box of 5 × 3. Its
  // corner in the uncut picture goes to r.
  auto cut = Util::cutEmptyImage(p, &r);
  ASSERT_TRUE(cut);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 3);
  EXPECT_EQ(cut->width, 5);
  EXPECT_EQ(cut->height, 3);
  EXPECT_EQ(cut->at(0, 0), 0xFF000000u);
}

TEST(UtilTest, ResizingScalesAndCentresOnACanvas) {
  auto red = filled(4, 2, 0xFF0000FF);
  // A null picture gives an empty result.
  EXPECT_FALSE(Util::resizeBitmap(nullptr, 2));
  auto same = Util::resizeBitmap(&red, 1);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->rgba, red.rgba);
  auto twice = Util::resizeBitmap(&red, 2.5);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->width, 10);
  EXPECT_EQ(twice->height, 5);
  EXPECT_EQ(twice->at(5, 2), 0xFF0000FFu);
  // The size is half of the canvas: {5, 3} makes 10 × 6. The point then moves the picture away
  // from the centre.
  auto centred = Util::resizeBitmap(&red, 1, Util::Size{5, 3}, platform::display::Point{1, 0});
  ASSERT_TRUE(centred);
  EXPECT_EQ(centred->width, 10);
  EXPECT_EQ(centred->height, 6);
  // x offset 5 − 2 + 1 = 4, y offset 3 − 1 = 2.
  EXPECT_EQ(centred->at(4, 2), 0xFF0000FFu);
  // The 4 × 2 picture covers x 4 to 7 and y 2 to 3, so this is its last pixel. The next two checks
  // sit just outside its left and right edges, where the canvas stays transparent.
  EXPECT_EQ(centred->at(7, 3), 0xFF0000FFu);
  EXPECT_EQ(centred->at(3, 2), 0u);
  EXPECT_EQ(centred->at(8, 2), 0u);
}

}  // namespace
