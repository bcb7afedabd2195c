// Pixel probes of filters: colour matrices (the disabled, colourless look)
// and displacement maps, with the object's alpha and where it stands.

#include "StageFixture.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplacementMapFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

using FilterTest = StageFixture;

TEST_F(FilterTest, SaturationRemovedLeavesGreyOfTheSameBrightness) {
  auto holder = Sprite::create();
  holder->addChild(Quad::create(200, 200, 0xFF0000));
  auto green = Quad::create(200, 200, 0x00FF00);
  green->setX(200);
  holder->addChild(green);
  holder->setX(300);
  holder->setY(300);
  auto grey = ColorMatrixFilter::create();
  grey->adjustSaturation(-1);
  holder->setFilter(grey);
  stage().addChild(holder);
  auto faded = Quad::create(200, 200, 0x0000FF);
  faded->setX(1000);
  faded->setAlpha(0.5);
  auto same = ColorMatrixFilter::create();
  faded->setFilter(same);
  stage().addChild(faded);
  auto p = frame();
  for (int s : {16, 8, 0}) {
    EXPECT_NEAR(channel(rgb(p, 400, 400), s), 76, 2);   // red's brightness
    EXPECT_NEAR(channel(rgb(p, 600, 400), s), 150, 2);  // green's
  }
  EXPECT_EQ(rgb(p, 250, 400), 0u);  // nothing outside the object
  EXPECT_EQ(rgb(p, 850, 400), 0u);
  EXPECT_NEAR(channel(rgb(p, 1100, 100), 0), 128, 2);  // the identity keeps the colour, alpha applies once
  EXPECT_EQ(channel(rgb(p, 1100, 100), 16), 0);
  // An offset row: everything red at full strength.
  grey->setMatrix({0, 0, 0, 0, 255, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(rgb(frame(), 400, 400), 0xFF0000u);
}

TEST_F(FilterTest, DisplacementMapShiftsPixelsByItsChannel) {
  // 200 × 100: red on the left half, green on the right.
  render::Pixels px(200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      std::uint8_t* q = &px.rgba[(std::size_t(y) * 200 + x) * 4];
      q[x < 100 ? 0 : 1] = 255;
      q[3] = 255;
    }
  auto img = Image::create(Texture::fromPixels(px));
  img->setX(400);
  img->setY(200);
  stage().addChild(img);
  // Full red all over the left half of the map: (255 − 128) × 40 / 256 ≈ 19.8 units to the left.
  auto map = Texture::fromColor(100, 100, 0xFFFF0000);
  auto f = DisplacementMapFilter::create(map, {50, 0}, DisplacementMapFilter::Red,
                                         DisplacementMapFilter::Blue, 40, 0);
  img->setFilter(f);
  auto p = frame();
  EXPECT_EQ(rgb(p, 400 + 70, 250), 0xFF0000u);
  EXPECT_EQ(rgb(p, 400 + 90, 250), 0x00FF00u);   // shows the point 19.8 further right
  EXPECT_EQ(rgb(p, 400 + 30, 250), 0xFF0000u);   // left of the map: unmoved
  EXPECT_EQ(rgb(p, 400 + 170, 250), 0x00FF00u);  // the map's other side
  f->setScaleX(0);
  EXPECT_EQ(rgb(frame(), 400 + 90, 250), 0xFF0000u);
  f->setMapTexture(nullptr);
  f->setScaleX(40);
  EXPECT_EQ(rgb(frame(), 400 + 90, 250), 0xFF0000u);  // no map, no shift
}

}  // namespace
}  // namespace platform::display
