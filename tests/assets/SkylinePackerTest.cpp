// The skyline packer: nothing overlaps, everything lies in the page, and the
// page is as small as a simple case allows.

#include <gtest/gtest.h>

#include "assettools/SkylinePacker.h"

using namespace assettools;

namespace {

// The fixed seed makes mixedSizes(17) the first 17 entries of mixedSizes(300).
std::vector<SkylinePacker::Size> mixedSizes(int count) {
  std::vector<SkylinePacker::Size> sizes;
  unsigned v = 12345;
  for (int i = 0; i < count; ++i) {
    v = v * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so higher ones are used; adding 1 keeps a
    // side from being zero: widths run from 1 to 200, heights from 1 to 120.
    sizes.push_back({1 + static_cast<int>((v >> 8) % 200), 1 + static_cast<int>((v >> 20) % 120)});
  }
  return sizes;
}

TEST(SkylinePackerTest, PlacesEveryRectangleInsideThePageWithoutOverlap) {
  const std::vector<std::vector<SkylinePacker::Size>> cases = {
      mixedSizes(1),
      mixedSizes(17),
      mixedSizes(300),
      std::vector<SkylinePacker::Size>(50, {1, 400}),  // tall strips
      std::vector<SkylinePacker::Size>(50, {400, 1}),  // wide strips
      {{1000, 3}, {3, 1000}, {500, 500}, {1, 1}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    const auto& sizes = cases[c];
    auto result = SkylinePacker::pack(sizes, 4096);
    ASSERT_TRUE(result);
    // The loops below pair places[i] with sizes[i], so a count mismatch has to stop the test here.
    ASSERT_EQ(result->places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
      const PixelRect& a = result->places[i];
      EXPECT_EQ(a.width, sizes[i].width);
      EXPECT_EQ(a.height, sizes[i].height);
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= result->pageWidth &&
                  a.y + a.height <= result->pageHeight);
      for (size_t j = i + 1; j < sizes.size(); ++j) {
        const PixelRect& b = result->places[j];
        // Strict comparisons let neighbours touch: with a spanning x 0 to 32 and b starting at 32,
        // 32 < 32 is false.
        EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                     b.y < a.y + a.height)
            << i << " and " << j;
      }
    }
    // The same input gives the same atlas on every build.
    auto again = SkylinePacker::pack(sizes, 4096);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->places, result->places);
  }
}

TEST(SkylinePackerTest, EqualSquaresFillAnExactPage) {
  auto result = SkylinePacker::pack(std::vector<SkylinePacker::Size>(64, {32, 32}), 4096);
  ASSERT_TRUE(result);
  // 64 squares of 32 x 32 cover 65536 pixels, exactly 256 x 256, so eight rows of eight leave no
  // gap.
  EXPECT_EQ(result->pageWidth, 256);
  EXPECT_EQ(result->pageHeight, 256);
}

TEST(SkylinePackerTest, RefusesWhatCannotFitTheLargestPage) {
  EXPECT_FALSE(SkylinePacker::pack({{257, 1}}, 256));
  // A 256 page holds two rows of two such squares: a fifth has no room, while four fill it to the
  // edge.
  EXPECT_FALSE(SkylinePacker::pack(std::vector<SkylinePacker::Size>(5, {128, 128}), 256));
  EXPECT_TRUE(SkylinePacker::pack(std::vector<SkylinePacker::Size>(4, {128, 128}), 256));
}

}  // namespace
