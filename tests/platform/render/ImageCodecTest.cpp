/*
 * Writes small pictures to the temporary directory and decodes them again, then feeds the codec
 * input it must refuse. Refusals are reported through a false result and an error text, and the
 * error pointer may be left out. The tests remove the files they create at their end, so a fatal
 * failure midway can leave one behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/ImageCodec.h"

namespace platform::render {
namespace {

TEST(ImageCodecTest, PngRoundTripKeepsStraightPixels) {
  Pixels p(3, 2);
  // Values wrap past 255, so i = 13 stores 260 - 256 = 4.
  for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = std::uint8_t(i * 20);
  // With every alpha at 255, straight and premultiplied colours are the same, which allows an
  // exact comparison.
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
  // Dividing the alpha back out gives 100 * 255 / 128 = 199.2 and 50 * 255 / 128 = 99.6.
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

// A real picture whose header claims another size: the decoder would
// allocate what the header says, so the claim is refused before decoding.
TEST(ImageCodecTest, APictureClaimingTooManyPixelsIsRefusedByItsHeader) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto path = (dir / "lb_codec_claim.png").string();
  ASSERT_TRUE(ImageCodec::writePng(path, Pixels(4, 4)));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  ASSERT_GT(bytes.size(), 24u);
  for (std::uint32_t side : {30000u, 65535u, 20000u, 4097u}) {
    // A PNG keeps its width and height as big-endian 32-bit numbers at bytes 16 to 23. For 4097
    // both become 0, 0, 16, 1.
    for (int i = 0; i < 8; ++i) bytes[16 + i] = std::uint8_t(side >> (24 - 8 * (i % 4)));
    std::string error;
    EXPECT_FALSE(ImageCodec::decodeBytes(bytes.data(), bytes.size(), &error)) << side;
    // The header's checksum is now stale too, so the message is checked to prove that the size was
    // the reason.
    EXPECT_NE(error.find("texture limit"), std::string::npos) << side << ": " << error;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // decodeFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    error.clear();
    EXPECT_FALSE(ImageCodec::decodeFile(path, &error)) << side;
    EXPECT_NE(error.find("texture limit"), std::string::npos) << side << ": " << error;
  }
  // Only a regular file is read, and a pipe without waiting for a writer.
  const auto fifo = dir / "lb_codec_fifo.png";
  // A pipe left by an earlier run would make mkfifo fail.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  // Nothing ever writes to this pipe, so an ordinary blocking open would hang the test.
  EXPECT_FALSE(ImageCodec::decodeFile(fifo.string(), &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(fifo);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::render
