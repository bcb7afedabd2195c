#include <gtest/gtest.h>

#include "platform/runtime/Files.h"
#include "platform/runtime/PictureLoader.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {

// A 2 × 2 24-bit BMP: red, green on the top row, blue, white below (BMP
// stores the bottom row first, blue-green-red, rows padded to 4 bytes).
Bytes bmp2x2() {
  Bytes b = {'B', 'M', 70, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                     // file header
             40,  0,   0,  0, 2,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
             16,  0,   0,  0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
  Bytes rows = {0xff, 0, 0,    0xff, 0xff, 0xff, 0, 0,   // bottom: blue, white
                0,    0, 0xff, 0,    0xff, 0,    0, 0};  // top: red, green
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST(PictureLoader, DecodesIntoArgbRowsFromTheTopLeft) {
  auto bitmap = PictureLoader::decode(bmp2x2());
  ASSERT_TRUE(bitmap);
  ASSERT_EQ(bitmap->width, 2);
  ASSERT_EQ(bitmap->height, 2);
  EXPECT_EQ(bitmap->at(0, 0), 0xffff0000u);
  EXPECT_EQ(bitmap->at(1, 0), 0xff00ff00u);
  EXPECT_EQ(bitmap->at(0, 1), 0xff0000ffu);
  EXPECT_EQ(bitmap->at(1, 1), 0xffffffffu);
}

TEST(PictureLoader, LoadsFromAFileAddressAndRefusesWhatIsNoPicture) {
  test_support::TempDir dir;
  ASSERT_TRUE(Files::write(dir / "my pic.bmp", bmp2x2()));
  auto byUrl = PictureLoader::load(Files::fileUrl(dir / "my pic.bmp"));
  ASSERT_TRUE(byUrl);
  EXPECT_EQ(byUrl->width, 2);
  EXPECT_TRUE(PictureLoader::load((dir / "my pic.bmp").string()));

  ASSERT_TRUE(Files::write(dir / "notes.png", "not a picture at all"));
  EXPECT_FALSE(PictureLoader::load((dir / "notes.png").string()));
  EXPECT_FALSE(PictureLoader::load((dir / "missing.png").string()));
  EXPECT_FALSE(PictureLoader::decode(Bytes{}));
}

}  // namespace
}  // namespace platform::runtime
