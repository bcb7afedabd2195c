#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/ImageCodec.h"

namespace platform::render {
namespace {

TEST(ImageCodecTest, PngRoundTripKeepsStraightPixels) {
  Pixels p(3, 2);
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = std::uint8_t(i * 20);
  for (int i = 0; i < 6; ++i) p.rgba[i * 4 + 3] = 255;
  auto path = (std::filesystem::temp_directory_path() / "lb_codec_test.png").string();
  std::string error;
  ASSERT_TRUE(ImageCodec::writePng(path, p, &error)) << error;
  auto back = ImageCodec::decodeFile(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, p.rgba);
  std::filesystem::remove(path);
}

TEST(ImageCodecTest, PremultipliedPixelsAreWrittenStraight) {
  Pixels p(1, 1);
  p.rgba = {100, 50, 0, 128};
  p.premultiplied = true;
  auto path = (std::filesystem::temp_directory_path() / "lb_codec_pm.png").string();
  ASSERT_TRUE(ImageCodec::writePng(path, p));
  auto back = ImageCodec::decodeFile(path);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->rgba[0], 199, 1);
  EXPECT_NEAR(back->rgba[1], 100, 1);
  EXPECT_EQ(back->rgba[3], 128);
  std::filesystem::remove(path);
}

TEST(ImageCodecTest, BrokenInputIsAnErrorNotACrash) {
  std::string error;
  const char junk[] = "not a picture at all";
  EXPECT_FALSE(ImageCodec::decodeBytes(junk, sizeof junk, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ImageCodec::decodeFile("/nonexistent/picture.png", &error));
  EXPECT_FALSE(ImageCodec::writePng("/tmp/x.png", Pixels(), &error));
}

}  // namespace
}  // namespace platform::render
